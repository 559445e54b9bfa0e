#pragma once
// Run-time errors: a number, a description and the source line of the statement that failed.
// Raised with RaiseError, caught by the guard around each handler and shown by ReportError.

#include <QString>

#include <functional>
#include <source_location>
#include <stdexcept>

namespace brinvale {

namespace Err {
constexpr int InvalidCall = 5;       // "Invalid procedure call or argument"
constexpr int Overflow = 6;          // "Overflow"
constexpr int Subscript = 9;         // "Subscript out of range"
constexpr int DivisionByZero = 11;   // "Division by zero"
constexpr int TypeMismatch = 13;     // "Type mismatch"
constexpr int FileNotFound = 53;     // "File not found"
constexpr int DeviceIO = 57;         // "Device I/O error"
constexpr int DiskFull = 61;         // "Disk full"
constexpr int PermissionDenied = 70; // "Permission denied"
constexpr int PathFileAccess = 75;   // "Path/File access error"
constexpr int PathNotFound = 76;     // "Path not found"
constexpr int InvalidPropertyValue = 380;  // "Invalid property value"
constexpr int TimeOut = 35761;       // "Timeout"
}  // namespace Err

// The usual description of an error number ("Application-defined or object-defined error" else).
QString ErrorDescription(int number);

class BrinvaleError : public std::runtime_error {
public:
    BrinvaleError(int number, QString description, std::source_location where);
    int number() const { return number_; }
    const QString& description() const { return description_; }
    int line() const { return int(where_.line()); }
    const std::source_location& where() const { return where_; }

private:
    int number_;
    QString description_;
    std::source_location where_;
};

[[noreturn]] void RaiseError(int number, const QString& description = {},
                             std::source_location where = std::source_location::current());

class Prompter;
class Desktop;

// The one error reporter: shows the five-line message and asks whether to go on.
// No ends the program at once through Desktop::EndNow (settings are already on disk).
class ErrorReporter {
public:
    ErrorReporter(Prompter& prompter, Desktop& desktop) : prompter_(prompter), desktop_(desktop) {}

    // The five lines joined by CR LF.
    static QString MessageText(const QString& name, const QString& description, int number, int line);

    void ReportError(const QString& name, const BrinvaleError& error);
    void ReportError(const QString& name, int number, const QString& description, int line);

    // Runs one step; a failure inside it is reported under `name` and the step is abandoned.
    // Returns true when the step ran to its end.
    bool guarded(const QString& name, const std::function<void()>& step);

private:
    Prompter& prompter_;
    Desktop& desktop_;
    // Set once No was answered. The real end never returns; a stand-in that ends by throwing must
    // not have its throw reported again by an enclosing guard.
    bool ending_ = false;
};

}  // namespace brinvale
