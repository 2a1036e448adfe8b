#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A BMP file put together field by field, so that each field can be made hostile.
struct TBmp {
    std::string Magic = "BM";
    uint32_t HeaderSize = 40;
    int32_t Width = 2;
    int32_t Height = 2;
    uint16_t Planes = 1;
    uint16_t BitCount = 24;
    uint32_t Compression = 0;
    uint32_t ColoursUsed = 0;
    std::string Palette{};                 // bit-field masks too, which come first
    std::optional<std::string> Pixels{};   // whole rows of zeros when not given
    std::optional<uint32_t> PixelOffset{}; // right after the palette when not given

    std::string Bytes() const;
};

// Two palette entries, black and red.
extern const std::string BlackRed;

// A 2 × 2 picture of 8-bit run lengths with the black and red palette.
std::string RunLengths(const std::string& Pixels);

// A small red picture in PNG format.
std::string PngBytes();

// A named file for a picture's place.
struct TPictureFile {
    std::string Name;
    std::string Bytes;
};

// Files that are no BMP the program may draw: cut, lying, oversized or of a
// format or encoding it does not take. Each must be refused as not valid.
std::vector<TPictureFile> InvalidBitmaps();

// Odd but honest BMP files: the smallest, the largest allowed, every depth and
// encoding taken, headers of other versions. Each may load or be refused, safely.
std::vector<TPictureFile> OddBitmaps();
