#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// Every failure travels as an error that carries the text the user is shown.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
    std::string Message() const { return what(); }
};

// A failed file operation, with its error number and, where known, the file and the
// system's reason. The message is the text the box shows, which names no file in the
// cases it always had; the file is told beside it (TellFile).
class EInOutError : public Exception {
public:
    EInOutError(const std::string& Message, int ErrorCode, std::string FileName = {},
                std::string Reason = {})
        : Exception(Message), ErrorCode(ErrorCode), FileName(std::move(FileName)),
          Reason(std::move(Reason)) {}
    int ErrorCode;
    std::string FileName;
    std::string Reason;
};

// A picture file that cannot be opened.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A picture file that is not a valid bitmap.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// The error number of a number that does not read as an integer.
inline constexpr int InvalidNumericInputCode = 106;

// The error for a failed system call on FileName, from its errno.
EInOutError InOutErrorFromErrno(int SystemError, const std::string& FileName);

// The line that names the file of a failed file operation beside the box's text,
// with the system's reason, for example
// zarivet: "/home/eva/.local/share/zarivet/quicksave.poz": File access denied (Permission denied)
// Empty when Error is no such failure or knows no file.
std::string TellFile(const std::exception& Error);
