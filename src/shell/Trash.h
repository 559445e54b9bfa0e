#pragma once
// The desktop trash, laid out as freedesktop.org desktops share it, on every local volume. Qt 6.4's
// QFile::moveToTrash reports success into ./files/ when the data folder is missing and leaves
// its info file behind when the move fails, so the program keeps its own.

#include <QString>

namespace brinvale {

// The user's home trash: $XDG_DATA_HOME/Trash, by default ~/.local/share/Trash.
QString HomeTrashFolder();

// Moves a file, a folder with its contents, or a link itself into the trash of its own volume:
// `homeTrash` when the item lies on the same volume, otherwise the volume's top folder's
// .Trash/UID (when that .Trash is a real folder with the sticky bit) or .Trash-UID (made when
// missing). The info file that says where the item came from is written first and removed again
// when the move fails. Never deletes anything. False with `error` set on failure; `trashedAs`
// receives the item's path inside the trash.
bool MoveToTrashFolder(const QString& path, const QString& homeTrash, QString* error = nullptr,
                       QString* trashedAs = nullptr);

}  // namespace brinvale
