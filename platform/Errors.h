#pragma once

#include <stdexcept>
#include <string>

// Every failure travels as an error that carries the text the user is shown.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
    std::string Message() const { return what(); }
};

// A failed file operation, with its error number.
class EInOutError : public Exception {
public:
    EInOutError(const std::string& Message, int ErrorCode)
        : Exception(Message), ErrorCode(ErrorCode) {}
    int ErrorCode;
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
