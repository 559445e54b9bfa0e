/*
 * Checks library names and builds library and board file paths from them. LibraryFolderPath joins
 * a normalised root and a checked name, and LibraryFilePath adds a file name to such a folder. A
 * refusal is an empty text, which LibraryFilePath passes on.
 */
#include "shell/LibraryNames.h"

#include <QDir>

#include <algorithm>

namespace brinvale {

namespace {
bool IsControl(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control;
}
}  // namespace

bool IsValidLibraryName(const QString& name) {
    // Control characters are looked for before trimming, which would hide a trailing CR.
    for (QChar c : name)
        if (c == '/' || c == '\\' || IsControl(c)) return false;
    const QString t = name.trimmed();
    return !t.isEmpty() && !t.startsWith('.');  // also "." and ".."
}

QString NormalLibraryRoot(const QString& root) {
    if (root.trimmed().isEmpty()) return {};
    QString clean = QDir::cleanPath(QDir(root).absolutePath());
    if (!clean.endsWith('/')) clean += '/';
    return clean;
}

QString LibraryFolderPath(const QString& root, const QString& name) {
    const QString r = NormalLibraryRoot(root);
    if (r.isEmpty() || !IsValidLibraryName(name) || name != name.trimmed()) return {};
    return r + name + "/";
}

QString LibraryFilePath(const QString& libraryFolder, const QString& fileName) {
    if (libraryFolder.isEmpty()) return {};
    return libraryFolder.endsWith('/') ? libraryFolder + fileName : libraryFolder + "/" + fileName;
}

// Stricter than IsValidLibraryName: a folder named "A.B" is a valid library, though its "." cannot
// be typed.
bool IsRefusedLibraryKey(QChar c, bool textEmpty) {
    static const QString refused = "/:*?\"<>|.\\";
    if (refused.contains(c) || IsControl(c)) return true;
    return c == ' ' && textEmpty;
}

QStringList SortedLibraryNames(QStringList names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // The exact comparison gives "Club" and "club" a fixed order, as std::sort does not keep
        // the order of equal names.
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

int BoardNumberOfFileName(const QString& fileName) {
    if (fileName.size() != 7 || !fileName.endsWith(".txt")) return 0;
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const QChar c = fileName.at(i);
        if (c < '0' || c > '9') return 0;
        // "012.txt" runs 0, 1, 12. "000.txt" also gives 0, the value for no board.
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

QString BoardFileName(int board) {
    // Three is a minimum width: 7 gives "007.txt", but 1000 gives "1000.txt", which
    // BoardNumberOfFileName reads as 0.
    return QString("%1.txt").arg(board, 3, 10, QChar('0'));
}

}  // namespace brinvale
