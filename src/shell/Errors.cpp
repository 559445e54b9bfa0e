/*
 * Carries a run-time failure from the statement that raised it to a question on the screen.
 * RaiseError throws a BrinvaleError, guarded catches it around a step, and ReportError shows the
 * message. Answering No ends the program through the desktop; otherwise guarded returns false and
 * its caller goes on without the step.
 */
#include "shell/Errors.h"

#include "shell/Desktop.h"
#include "shell/Prompter.h"

namespace brinvale {

QString ErrorDescription(int number) {
    switch (number) {
    case Err::InvalidCall: return "Invalid procedure call or argument";
    case Err::Overflow: return "Overflow";
    case 7: return "Out of memory";
    case Err::Subscript: return "Subscript out of range";
    case Err::DivisionByZero: return "Division by zero";
    case Err::TypeMismatch: return "Type mismatch";
    case 52: return "Bad file name or number";
    case Err::FileNotFound: return "File not found";
    case 55: return "File already open";
    case Err::DeviceIO: return "Device I/O error";
    case 58: return "File already exists";
    case Err::DiskFull: return "Disk full";
    case 62: return "Input past end of file";
    case Err::PermissionDenied: return "Permission denied";
    case Err::PathFileAccess: return "Path/File access error";
    case Err::PathNotFound: return "Path not found";
    case 91: return "Object variable or With block variable not set";
    case Err::InvalidPropertyValue: return "Invalid property value";
    case Err::TimeOut: return "Timeout";
    // Numbers not listed above, 99 for example, share this text.
    default: return "Application-defined or object-defined error";
    }
}

// The base class is initialised before the members, so the text is copied into it before
// `description` is moved from.
BrinvaleError::BrinvaleError(int number, QString description, std::source_location where)
    : std::runtime_error(description.toStdString()),
      number_(number),
      description_(std::move(description)),
      where_(where) {}

void RaiseError(int number, const QString& description, std::source_location where) {
    // An empty description selects the usual text for the number. `where` defaults to the place of
    // the call, so the reported line is the caller's.
    throw BrinvaleError(number, description.isEmpty() ? ErrorDescription(number) : description, where);
}

QString ErrorReporter::MessageText(const QString& name, const QString& description, int number,
                                   int line) {
    return name + "\r\n" + description + "\r\n" + "Error no. " + QString::number(number) + "\r\n" +
           "Line " + QString::number(line) + "\r\n" + "Do you wish to try to continue?";
}

void ErrorReporter::ReportError(const QString& name, int number, const QString& description,
                                int line) {
    const Answer a = prompter_.Message(MessageText(name, description, number, line), Buttons::YesNo);
    if (a == Answer::No) {
        // Nothing is saved: settings are written as they change, so they are on disk already.
        ending_ = true;
        desktop_.EndNow(1);
    }
}

void ErrorReporter::ReportError(const QString& name, const BrinvaleError& error) {
    ReportError(name, error.number(), error.description(), error.line());
}

// The specific handlers must stand before std::exception, from which both of their types derive.
bool ErrorReporter::guarded(const QString& name, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const BrinvaleError& e) {
        // Rethrows the same exception; enclosing guards of this reporter see the same flag and
        // pass it on too.
        if (ending_) throw;
        ReportError(name, e);
    } catch (const std::bad_alloc&) {
        if (ending_) throw;
        // Exceptions other than BrinvaleError carry no source line, so 0 is shown.
        ReportError(name, 7, ErrorDescription(7), 0);
    } catch (const std::exception& e) {
        if (ending_) throw;
        ReportError(name, Err::InvalidCall, QString::fromUtf8(e.what()), 0);
    } catch (...) {
        if (ending_) throw;
        ReportError(name, Err::InvalidCall, ErrorDescription(Err::InvalidCall), 0);
    }
    return false;
}

}  // namespace brinvale
