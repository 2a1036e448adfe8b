#pragma once

#include "platform/Errors.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Reads whitespace-separated integers from a text file or from bytes in memory.
// Any byte of code 32 or less separates; the end of the input reads as 0. A failed
// read is remembered and raised by the next Check, and later reads do nothing.
class TTextFile {
public:
    // The numbers of a file must end within this many bytes, far more than any
    // position needs; a read that needs more fails, refusing the file as an invalid
    // position, so that a huge file is not read to its end.
    static constexpr std::size_t ReadLimit = std::size_t{64} * 1024;

    // Raises the input/output error of a file that cannot be opened.
    static TTextFile Open(const std::string& FileName);
    static TTextFile FromBytes(std::string_view Bytes);

    int32_t ReadInteger();
    void Check();
    void Close();

private:
    struct FileCloser {
        void operator()(std::FILE* File) const { std::fclose(File); }
    };

    TTextFile() = default;
    int NextByte();
    int32_t Refuse();

    std::string Name;
    std::unique_ptr<std::FILE, FileCloser> File;
    std::string_view Bytes;
    std::size_t Offset = 0;
    std::size_t Taken = 0;
    bool RanOut = false;
    std::optional<EInOutError> Pending;
};
