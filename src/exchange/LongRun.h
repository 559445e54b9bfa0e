#pragma once
// Long runs over many boards (imports, exports, generation): the texts of the progress panel and
// the export run's range and incomplete-board messages. The panel itself is the main window's
// (StartProgress, ProgressStep, EndProgress in frmMain.h).

#include "shell/SafeFile.h"

#include <QList>
#include <QString>

namespace brinvale {

// "Exporting board " and 7: what the progress label shows for one board.
QString ProgressCaption(const QString& verb, int board);

// The boards from..to whose board file is missing from the library folder, ascending.
QList<int> MissingBoards(const QString& libraryFolder, int from, int to);

// "3 hands are missing in the specified range", listing the boards (":", a line break, "Hands 5,
// 7, 9") when fewer than 20 are missing.
QString MissingBoardsMessage(const QList<int>& missing);

// Why an export may not write `path`, or an empty text when it may: "<path> is read only",
// "<path> is a link: choose another name", "<path> is not a file: choose another name".
QString ExportTargetRefused(const QString& path);

// What the user is told when the export's file could not be written for another reason than a
// full disk: a link or read-only file put there meanwhile, or else that it could not be written.
QString ExportNotWrittenMessage(const QString& path, FileWrite result);

// "1 hand is incomplete" / "4 hands are incomplete", listing the boards (":-", a line break, then
// each number followed by a blank) when fewer than 10 are incomplete. `incomplete` is ascending.
QString IncompleteBoardsMessage(const QList<int>& incomplete);

}  // namespace brinvale
