#pragma once
// Whole-file reads and writes of the program's own files (board files, LIN.txt, KOPXML.xml,
// export files). They take only regular files: a link, a device, a pipe or a folder is refused,
// so a library holding "001.txt -> ~/.bashrc" or a link to /dev/zero can neither be written
// through nor read without end. Both functions are safe to call from several threads at once.

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <vector>

namespace brinvale {

// Hand-record files the user imports (PBN, DLM, USEBIO XML) are far smaller than this.
constexpr qint64 MaxHandRecordFileBytes = qint64(256) << 20;

enum class FileRead {
    Read,
    Missing,     // nothing of that name
    NotRegular,  // a link, device, pipe, socket or folder
    TooLarge,    // more than maxBytes bytes
    Failed,      // opened but not read (permission, I/O error)
};

// Whether the last component of the path may be a link. Library files never are; a file the
// user picked in a file dialog may be a link to a regular file elsewhere.
enum class Links { Refuse, Follow };

// Reads the whole file into `out`. The limit counts the bytes actually read, never the size the
// file reports (a device reports 0). Opening never blocks, not even on a named pipe.
FileRead ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray& out,
                       Links links = Links::Refuse);

enum class FileWrite {
    Written,
    NotRegular,  // the path is a link, device, pipe, socket or folder: left as it is
    Failed,      // `error` holds errno (EACCES when the folder may not be written)
};

// Writes `bytes` as the whole new content of `path`, atomically and durably: a new file of a
// fresh name in the same folder (created exclusively, never through a link) is written, synced
// and renamed over the old one, and the folder is synced. The old file stays whole until the new
// one is complete; an existing file keeps its permission bits. The caller decides beforehand
// whether a read-only file may be replaced.
FileWrite WriteWholeFile(const QString& path, const QByteArray& bytes, int* error = nullptr);

// The error of a write that found no room: the disk, or the user's share of it, is full.
inline bool IsDiskFullError(int error) { return error == ENOSPC || error == EDQUOT; }

// Several files written as WriteWholeFile writes each, with the same guarantees, but sharing the
// syncs: all are written, then synced one after another (the disk commits them together), then
// renamed, then each folder is synced once. One result per file, in order; paths are distinct.
struct FileToWrite {
    QString path;
    QByteArray bytes;
    int mode = -1;  // the permission bits the file takes; -1: the old file's, or the usual ones
};
struct FileWriteResult {
    FileWrite result = FileWrite::Failed;
    int error = 0;  // errno when Failed
};
// Now: the folders are synced before the call returns. Later: they are left to the caller, who
// shares one sync of a folder among the renames of many calls (SyncFolder); until then a rename
// may be lost on a power cut, so nothing written that way is reported as saved before it.
enum class FolderSync { Now, Later };
std::vector<FileWriteResult> WriteWholeFiles(const std::vector<FileToWrite>& files,
                                             FolderSync folders = FolderSync::Now);
// Makes every rename made in `folder` so far durable.
void SyncFolder(const QString& folder);

// True when `path` names a regular file that is not a link.
bool IsRegularFile(const QString& path);

// What a path names as far as telling a replaced file from the one read before goes: a write
// renames a new file in, so the inode changes with every save, and the size and modification
// time catch a file rewritten in place. The link itself, never what it points to.
struct FileStamp {
    bool present = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const QString& path);

// The file whose write uses the temporary name `name` (".007.txt.k3x9q2.tmp" for "007.txt"), or
// the empty text when `name` is no temporary name of these writes.
QString TemporaryTarget(const QString& name);

}  // namespace brinvale
