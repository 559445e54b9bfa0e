#pragma once
// Library names: one folder name under the library root, whatever way the name arrived.

#include <QString>
#include <QStringList>

namespace brinvale {

// True when `name`, trimmed of blanks, can be a library: not empty, not "." or "..", no leading
// ".", no "/", "\" or control characters. Such a name never leads outside the library root.
bool IsValidLibraryName(const QString& name);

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
