#pragma once
// Library names: one folder name under the library root, whatever way the name arrived.

#include <QString>
#include <QStringList>

namespace brinvale {

// True when `name`, trimmed of blanks, can be a library: not empty, not "." or "..", no leading
// ".", no "/", "\" or control characters. Such a name never leads outside the library root.
bool IsValidLibraryName(const QString& name);

// The library root as the program keeps it: absolute, clean (no "//", "." or ".."), ending in
// exactly one "/". A stored "/home/a/libs", "/home/a//libs/" or "/home/a/x/../libs" all give
// "/home/a/libs/". The empty text (no root yet) stays empty.
QString NormalLibraryRoot(const QString& root);

// The one join of a library root and a library name: the library's folder, ending in "/"; the
// empty text when the root is empty or the name is no valid library name without blanks around
// it. Every library and board path is built from it, so none leads outside the root.
QString LibraryFolderPath(const QString& root, const QString& name);

// A file directly in a library folder ("007.txt", "LIN.txt"); the empty text without a folder,
// so a missing library never turns into a path relative to the current folder.
QString LibraryFilePath(const QString& libraryFolder, const QString& fileName);

// The typing filter of the library list: true when the typed character is refused (a beep and
// nothing entered). `textEmpty` tells whether the list's text is empty before the key.
bool IsRefusedLibraryKey(QChar c, bool textEmpty);

// Library names in the order the list shows them: ignoring letter case, then by exact text.
QStringList SortedLibraryNames(QStringList names);

// The board number of a board file name "001.txt" .. "999.txt"; 0 for any other name.
int BoardNumberOfFileName(const QString& fileName);

// The file name of board n: three digits with leading zeros and ".txt".
QString BoardFileName(int board);

}  // namespace brinvale
