#pragma once
// Shell functions the program needs of the desktop; faked in tests.

#include <QString>
#include <QStringList>

namespace brinvale {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool OpenUrl(const QString& urlOrPath) = 0;
    virtual bool StartProgram(const QString& path, const QStringList& args = {}) = 0;
    // Moves a file or folder to the trash; false (with `error` set) when that failed. Never
    // deletes for good instead.
    virtual bool MoveToTrash(const QString& path, QString* error = nullptr) = 0;
    // Ends the program at once: no window is closed, nothing is saved.
    [[noreturn]] virtual void EndNow(int code) = 0;
};

// The real desktop: QDesktopServices, QProcess, the freedesktop trash (Trash.h), _exit.
class SystemDesktop : public Desktop {
public:
    bool OpenUrl(const QString& urlOrPath) override;
    bool StartProgram(const QString& path, const QStringList& args = {}) override;
    bool MoveToTrash(const QString& path, QString* error = nullptr) override;
    [[noreturn]] void EndNow(int code) override;
};

}  // namespace brinvale
