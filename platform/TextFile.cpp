/*
 * Reads separated 32-bit integers from a file or from bytes in memory, both through NextByte.
 * ReadInteger skips separators, feeds the bytes of one number to IntegerToken and returns its
 * value. When that fails it stores the error in Pending and returns 0, as do the reads after it,
 * until Check throws the error and clears it. A caller can so read a run of numbers and check
 * once. Open and Close throw at once instead.
 */
#include "platform/TextFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lies outside the byte values 0 to 255. IsSeparator would accept it, so the loops test for the
// end of input first.
constexpr int EndOfInput = -1;
constexpr int LastSeparator = 32;

bool IsSeparator(int Byte) {
    return Byte <= LastSeparator;
}

// Parses an optional sign and decimal digits within the 32-bit signed range.
class IntegerToken {
public:
    void Add(int Byte) {
        ++Length;
        // A sign counts only as the first byte: "-5" is a number, "5-" is not, and "-" alone fails
        // in Value for want of digits.
        if (Length == 1 && (Byte == '+' || Byte == '-')) {
            Negative = Byte == '-';
            return;
        }
        if (Byte < '0' || Byte > '9') {
            Valid = false;
            return;
        }
        HasDigits = true;
        Magnitude = Magnitude * 10 + (Byte - '0');
        if (Magnitude > Limit)
            Magnitude = Limit + 1; // clamp: out of range either way
    }
    std::optional<int32_t> Value() const {
        if (!Valid || !HasDigits)
            return std::nullopt;
        const int64_t Signed = Negative ? -Magnitude : Magnitude;
        if (Signed < INT32_MIN || Signed > INT32_MAX)
            return std::nullopt;
        return static_cast<int32_t>(Signed);
    }

private:
    // One above INT32_MAX, because -2147483648 is valid and has the magnitude 2147483648; Value
    // refuses the same magnitude without the minus. Clamping to Limit + 1 keeps the next
    // multiplication by 10 far inside 64 bits, however many digits follow.
    static constexpr int64_t Limit = static_cast<int64_t>(INT32_MAX) + 1;
    std::size_t Length = 0;
    bool Negative = false;
    bool HasDigits = false;
    bool Valid = true;
    int64_t Magnitude = 0;
};

[[noreturn]] void RaiseFromErrno(const std::string& FileName) {
    throw InOutErrorFromErrno(errno, FileName);
}

} // namespace

// Only a regular file is read: a pipe would wait for a writer and a device might
// never end. Opening does not block, so that a pipe cannot hang the game either.
TTextFile TTextFile::Open(const std::string& FileName) {
    const int Descriptor = ::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (Descriptor < 0)
        RaiseFromErrno(FileName);
    struct stat Status {};
    int Refusal = 0;
    if (::fstat(Descriptor, &Status) != 0)
        Refusal = errno;
    else if (S_ISDIR(Status.st_mode))
        Refusal = EISDIR;
    else if (!S_ISREG(Status.st_mode))
        Refusal = EINVAL;
    TTextFile Result;
    Result.Name = FileName;
    if (Refusal == 0)
        Result.File.reset(::fdopen(Descriptor, "rb"));
    if (!Result.File) {
        // Saved first, because close may change errno.
        const int Error = Refusal != 0 ? Refusal : errno;
        ::close(Descriptor);
        throw InOutErrorFromErrno(Error, FileName);
    }
    return Result;
}

// Keeps a view, not a copy: the bytes must outlive the reading. ReadLimit does not apply to them.
TTextFile TTextFile::FromBytes(std::string_view Bytes) {
    TTextFile Result;
    Result.Bytes = Bytes;
    return Result;
}

int TTextFile::NextByte() {
    if (!File)
        return Offset < Bytes.size() ? static_cast<unsigned char>(Bytes[Offset++]) : EndOfInput;
    // One byte beyond the limit is taken, to see whether the number before it ends.
    if (Taken > ReadLimit) {
        // With a limit of 65536, byte 65537 is still delivered and the call after it ends here. A
        // number that ends on byte 65536 with a separator behind it therefore reads normally.
        RanOut = true;
        return EndOfInput;
    }
    const int Byte = std::getc(File.get());
    // getc returns EOF for a failure as well as for the end, and only ferror tells them apart. The
    // first error is kept.
    if (Byte == EOF && std::ferror(File.get()) && !Pending)
        Pending = InOutErrorFromErrno(errno, Name);
    if (Byte == EOF)
        return EndOfInput;
    ++Taken;
    return Byte;
}

// RanOut stays set, so after Check has cleared this error the next ReadInteger is refused again.
int32_t TTextFile::Refuse() {
    Pending =
        EInOutError("Invalid position in \"" + Name + "\": its numbers run beyond the first " +
                        std::to_string(ReadLimit) + " bytes",
                    EINVAL, Name);
    return 0;
}

int32_t TTextFile::ReadInteger() {
    if (Pending)
        return 0;
    int Byte = NextByte();
    while (Byte != EndOfInput && IsSeparator(Byte))
        Byte = NextByte();
    // Tested before the end of input, which would otherwise turn a file cut off at the limit into
    // zeros.
    if (RanOut)
        return Refuse();
    if (Byte == EndOfInput)
        return 0;
    IntegerToken Token;
    while (Byte != EndOfInput && !IsSeparator(Byte)) {
        Token.Add(Byte);
        Byte = NextByte();
    }
    if (RanOut)
        return Refuse();
    // A read error ends the token as the end of input does, so the digits so far may be only part
    // of a number and are not used.
    if (Pending)
        return 0;
    if (const auto Value = Token.Value())
        return *Value;
    Pending = EInOutError("Invalid numeric input", InvalidNumericInputCode, Name);
    return 0;
}

void TTextFile::Check() {
    if (Pending) {
        // Copied out before the reset, so that the error is thrown once and reading can go on
        // afterwards.
        EInOutError Error = *Pending;
        Pending.reset();
        throw Error;
    }
}

void TTextFile::Close() {
    // release gives up the stream before fclose, which must not run twice on it, even when it
    // fails. A second Close does nothing.
    if (File && std::fclose(File.release()) != 0)
        RaiseFromErrno(Name);
}
