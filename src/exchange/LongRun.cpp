/*
 * Builds the texts shown around runs over many boards and checks whether an export may write to
 * its target. MissingBoards supplies the list that MissingBoardsMessage words, and
 * ExportNotWrittenMessage reuses ExportTargetRefused to explain a failed write.
 */
#include "exchange/LongRun.h"

#include "shell/BoardFile.h"

#include <QFileInfo>
#include <QStringList>


namespace brinvale {

QString ProgressCaption(const QString& verb, int board) { return verb + QString::number(board); }

// Looks on disk at every call; a range with `from` above `to` gives an empty list.
QList<int> MissingBoards(const QString& libraryFolder, int from, int to) {
    QList<int> missing;
    for (int b = from; b <= to; ++b)
        if (!FileExists(BoardFilePath(libraryFolder, b))) missing << b;
    return missing;
}

QString MissingBoardsMessage(const QList<int>& missing) {
    // " hands are" also for a single board: the message has always read that way.
    QString text = QString::number(missing.size()) + " hands are missing in the specified range";
    // 19 boards are still listed; from 20 on only the count is shown.
    if (missing.size() < 20) {
        QStringList list;
        for (int b : missing) list << QString::number(b);
        text += ":\r\nHands " + list.join(", ");
    }
    return text;
}

QString ExportTargetRefused(const QString& path) {
    const QFileInfo target(path);
    // Must come before the exists() test, which follows links: a link to a missing file would
    // otherwise pass as a free name.
    if (target.isSymLink()) return path + " is a link: choose another name";
    if (!target.exists()) return {};
    if (!IsRegularFile(path)) return path + " is not a file: choose another name";
    if (IsReadOnlyFile(path)) return path + " is read only";
    return {};
}

QString ExportNotWrittenMessage(const QString& path, FileWrite result) {
    // The target is examined again because it may have changed since the first check; if nothing
    // is refused now, the general message is used.
    if (result == FileWrite::NotRegular || IsReadOnlyFile(path)) {
        const QString refused = ExportTargetRefused(path);
        if (!refused.isEmpty()) return refused;
    }
    return CannotWriteMessage(path);
}

QString IncompleteBoardsMessage(const QList<int>& incomplete) {
    const auto n = incomplete.size();
    QString text = QString::number(n) + (n == 1 ? " hand is" : " hands are") + " incomplete";
    if (n < 10) {
        text += ":-\r\n";
        for (int b : incomplete) text += QString::number(b) + " ";
    }
    return text;
}

}  // namespace brinvale
