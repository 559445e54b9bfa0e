#pragma once
// Whole-library work on disk: copying library folders, finding the libraries of a folder, the
// texts of the import reports, and moving a library or board file to the trash.

#include <QString>
#include <QStringList>

namespace brinvale {

class Desktop;
class Prompter;

// The outcome of a folder copy: empty `error` when every entry arrived. `diskFull` names the
// first file the disk had no room for; the copy tried nothing more after it.
struct CopyResult {
    CopyResult() = default;
    CopyResult(QString why, QString full = {}) : error(std::move(why)), diskFull(std::move(full)) {}
    bool ok() const { return error.isEmpty(); }
    QString error;
    QString diskFull;
};

// Copies the folder `source` to the path `destination`, which becomes the copy. A new
// destination is made as a hidden folder beside it and renamed into place once complete; a copy
// that fails removes that folder again, so nothing stands under the destination's name unless
// the whole copy does. Into an existing folder the copy merges: same-named files are replaced,
// other files stay. A replaced file is written beside the old one and renamed over it, so the
// old one lasts until the new one is complete; a file whose owner write permission is off is
// never replaced. Symbolic links are skipped: neither a link nor what it points to is copied.
// The two folders must not lie one inside the other (that would copy a folder into itself
// without end); such a copy does nothing.
CopyResult CopyFolder(const QString& source, const QString& destination);

// After a copy: true when every entry arrived. A full disk is told in its plain message (and
// gives false); any other failure is raised as a run-time error naming its cause.
bool CopySucceeded(Prompter& prompter, const CopyResult& result);

// Copies every library folder of `root` into `destination` under its own name, merging into
// same-named folders there. A library that fails does not stop the others, but a full disk does.
CopyResult CopyLibraries(const QString& root, const QString& destination);

// Removes the hidden folders of copies that never finished (the program was ended half way) from
// `root`; a copy still under way in another window keeps its folder. The number removed.
int RemoveUnfinishedCopies(const QString& root);

// Removes from a library folder the temporary files that writes of its board and results files
// left behind when they were interrupted, once they are older than `olderThanSeconds` (a write
// of another window under way is never touched). Nothing else is looked at. The number removed.
int RemoveLeftoverTemporaryFiles(const QString& folder, qint64 olderThanSeconds = 600);

// `folder` and `name` joined by one "/".
QString JoinPath(const QString& folder, const QString& name);

// Copies one file over another in the same careful way (read-only destination refused).
CopyResult CopyBoardFile(const QString& source, const QString& destination);

// True when `folder` holds a file whose name is three characters and ".txt" (board files, and
// the results file "LIN.txt").
bool HoldsBoards(const QString& folder);

// True when `folder` holds an entry (file or folder) called exactly `name`.
bool HasEntry(const QString& folder, const QString& name);

// The library folders of `folder`: sub-folders whose names are valid library names without
// blanks around them (a leading "." hides a folder), in the order the library list shows them.
QStringList LibraryFolders(const QString& folder);

// The folder of a library without its final "/" (LibraryFolderPath), or the empty text when
// `name` is no valid library name (so a name can never reach outside the root).
QString LibraryPath(const QString& root, const QString& name);

// Makes the folder of a library (one level) unless it is there already. The empty text on
// success, otherwise the cause in words: a file of that name in the way, no permission, ...
QString MakeLibraryFolder(const QString& folder);

// The message when a library folder cannot be made.
QString CannotCreateLibraryMessage(const QString& folder, const QString& cause);

// The parent of the library root: where the folder chooser of the library commands starts.
QString ParentOfRoot(const QString& root);

// The last component of a chosen folder's path ("" for the root "/").
QString LastComponent(const QString& path);

// Import of a set of libraries: the candidates of a chosen folder split into clashes with the
// entries of the root and those to copy.
struct ImportSetPlan {
    QStringList copy;
    int nSame = 0;
};
ImportSetPlan PlanImportSet(const QString& chosen, const QString& root);

// The question before the copy (nCopy > 0) or the message that ends the command (nCopy == 0).
QString ImportSetQuestion(const ImportSetPlan& plan, const QString& chosen);

// The report after the copy.
QString ImportSetReport(int nEmpty, int nCopied);

// Moves a folder (with its contents) or a file to the trash without a question. 0 on success;
// 2 when there is nothing at `path`; 1 when the trash could not take it (nothing is then deleted
// for good). `error` receives the reason of a failure.
int DeleteToRecycleBin(Desktop& desktop, const QString& path, QString* error = nullptr);

// Board copy and paste: the paste question, with or without cards on the board shown.
QString PasteQuestion(bool cardsPlaced, int BoardNo, int CopiedBoardNo,
                      const QString& CopiedBoardLibrary, const QString& LibraryName);

}  // namespace brinvale
