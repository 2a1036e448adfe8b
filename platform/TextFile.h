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

    std::string Name;
    std::unique_ptr<std::FILE, FileCloser> File;
    std::string_view Bytes;
    std::size_t Offset = 0;
    std::optional<EInOutError> Pending;
};
