#pragma once
// Shell functions the program needs of the desktop; faked in tests.

#include <QString>
#include <QStringList>

#include <functional>

namespace brinvale {

class Desktop {
public:
    virtual ~Desktop() = default;
    // Hands a document or an address to the desktop's program for it. False when nothing could
    // be asked to open it; `notOpened` runs later, on the window's thread, when the desktop
    // reports that no program opened it (the window is never held up waiting for that).
    virtual bool OpenUrl(const QString& urlOrPath, std::function<void()> notOpened = {}) = 0;
    virtual bool StartProgram(const QString& path, const QStringList& args = {}) = 0;
    // Moves a file or folder to the trash; false (with `error` set) when that failed. Never
    // deletes for good instead.
    virtual bool MoveToTrash(const QString& path, QString* error = nullptr) = 0;
    // Ends the program at once: no window is closed, nothing is saved.
    [[noreturn]] virtual void EndNow(int code) = 0;
};

// The real desktop: xdg-open, QProcess, the freedesktop trash (Trash.h), _exit.
class SystemDesktop : public Desktop {
public:
    bool OpenUrl(const QString& urlOrPath, std::function<void()> notOpened = {}) override;
    bool StartProgram(const QString& path, const QStringList& args = {}) override;
    bool MoveToTrash(const QString& path, QString* error = nullptr) override;
    [[noreturn]] void EndNow(int code) override;
};

}  // namespace brinvale
