#pragma once
// What /proc tells of this process and the processes it started: the solver process, its
// memory, and the libraries mapped here. Shared by the tests and the benchmarks.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/types.h>
#include <unistd.h>

#include <vector>

namespace brinvale::test {

// The processes this one started that are still there, of the program file name `name` (any
// when empty).
inline std::vector<pid_t> ChildProcesses(const QString& name = {}) {
    std::vector<pid_t> out;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (!number) continue;
        QFile f("/proc/" + entry + "/stat");
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray stat = f.readAll();
        // "pid (name) state ppid ...": the name may hold blanks, so it ends at the last ")".
        const qsizetype open = stat.indexOf('('), close = stat.lastIndexOf(')');
        if (open < 0 || close < open) continue;
        const QList<QByteArray> rest = stat.mid(close + 2).split(' ');
        if (rest.size() < 2 || rest[1].toInt() != getpid()) continue;
        if (name.isEmpty() || QString::fromLocal8Bit(stat.mid(open + 1, close - open - 1)) == name)
            out.push_back(pid);
    }
    return out;
}

// A field of /proc/<pid>/status in MB ("VmRSS:" resident now, "VmHWM:" its peak); 0 when gone.
inline double StatusMB(pid_t pid, const char* field) {
    QFile f(QString("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).simplified().split(' ')[0].toDouble() / 1024.0;
    return 0;
}

// A library whose file name contains `name` is mapped into this process.
inline bool LibraryLoaded(const char* name) {
    QFile f("/proc/self/maps");
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(name);
}

}  // namespace brinvale::test
