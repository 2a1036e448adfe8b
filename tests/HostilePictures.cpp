/*
 * Puts BMP files together in memory and lists them by name, once for files that must be refused
 * and once for odd ones that may load. Most entries take TBmp's defaults, a plain 2 × 2 picture of
 * 24 bits, and change the fields that matter. TBmp::Bytes then lays out file header, info header,
 * palette and pixels, and works out the sizes and offsets that were not given. Other entries are
 * cut from the shipped board.bmp, which must therefore be in the data folder.
 */
#include "tests/HostilePictures.h"

#include "platform/BmpCheck.h"
#include "tests/Fixtures.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

constexpr uint32_t LargestHeaderSize = 124;

// Writes the lowest byte first, as BMP files store numbers: 0x1234 in two bytes gives 34 12. Bits
// beyond the given bytes are dropped. A negative size arrives in two's complement, so -2 in four
// bytes gives fe ff ff ff.
std::string Little(uint32_t Value, int Bytes) {
    std::string Result;
    for (int I = 0; I < Bytes; ++I)
        Result += static_cast<char>(Value >> (8 * I) & 0xff);
    return Result;
}

std::string Board() {
    return ReadBytes(std::string(ZARIVET_DATA_DIR) + "/board.bmp");
}

// A 2 × 2 picture of 4-bit run lengths with the black and red palette.
std::string RunLengths4(const std::string& Pixels) {
    // Compression 2 means 4-bit run lengths and goes with a depth of 4. A run's second byte holds
    // two colour indexes, one in each half, which its pixels take in turn.
    return TBmp{
        .BitCount = 4, .Compression = 2, .ColoursUsed = 2, .Palette = BlackRed, .Pixels = Pixels}
        .Bytes();
}

// Red, green and blue masks of 16-bit pixels (5-6-5), or any masks given.
std::string Masks(uint32_t Red, uint32_t Green, uint32_t Blue) {
    // In 5-6-5 the masks are 0xf800 for the top five bits, 0x7e0 for the middle six and 0x1f for
    // the lowest five. Callers pass the result as Palette, because the masks stand between the
    // header and the pixels.
    return Little(Red, 4) + Little(Green, 4) + Little(Blue, 4);
}

// The widest row we use for pictures of the largest size allowed.
constexpr int32_t WideRow = 512;
// The division rounds down, so this many rows of 512 pixels stay within MaxBitmapPixels and one
// more row exceeds it.
constexpr int32_t TallestAllowed = static_cast<int32_t>(MaxBitmapPixels / WideRow);

} // namespace

// The length is given because the text holds zero bytes and would otherwise end at the first. An
// entry is blue, green, red and a spare byte, so 00 00 ff 00 is red.
const std::string BlackRed = std::string("\0\0\0\0\0\0\xff\0", 8);

std::string TBmp::Bytes() const {
    std::string Info = Little(HeaderSize, 4);
    // The 12-byte header has 16-bit sizes and ends after the depth, so Compression and ColoursUsed
    // are not written for it.
    if (HeaderSize == 12) {
        Info += Little(Width, 2) + Little(Height, 2) + Little(Planes, 2) + Little(BitCount, 2);
    } else {
        // These fields make 40 bytes with the size in front. The resize below leaves 40 as it is,
        // adds 84 zeros for 124, and writes 124 bytes for 0xffffffff while the size field keeps
        // its claim.
        Info += Little(Width, 4) + Little(Height, 4) + Little(Planes, 2) + Little(BitCount, 2);
        Info += Little(Compression, 4) + Little(0, 4) + Little(2835, 4) + Little(2835, 4);
        Info += Little(ColoursUsed, 4) + Little(0, 4);
        // A header that claims more than any real one is written at the largest size.
        Info.resize(std::min(HeaderSize, LargestHeaderSize), '\0');
    }
    // Widened to 64 bits first, because the absolute value of INT32_MIN does not fit in 32. A
    // negative height means that rows run from the top down.
    const auto Columns = static_cast<std::size_t>(std::abs(int64_t{Width}));
    const auto Rows = static_cast<std::size_t>(std::abs(int64_t{Height}));
    // Rows are padded to whole groups of 4 bytes: 2 pixels of 24 bits are 48 bits, and (48 + 31) /
    // 32 * 4 gives 8 bytes. Entries with huge sizes set Pixels themselves, since 100000 × 100000
    // would ask for 30 GB of zeros here.
    const std::string Data =
        Pixels ? *Pixels : std::string((Columns * BitCount + 31) / 32 * 4 * Rows, '\0');
    // The file header takes 14 bytes, so the default picture has its pixels at 14 + 40 = 54.
    const uint32_t Offset = 14 + Info.size() + Palette.size();
    // The file size written here is the true one, even when PixelOffset or the info header lies. A
    // wrong size field is thus never why a built file is refused.
    return Magic + Little(Offset + Data.size(), 4) + Little(0, 4) +
           Little(PixelOffset.value_or(Offset), 4) + Info + Palette + Data;
}

// Pixels is a list of byte pairs, a count and a colour index. A count of 0 starts a code: 00 00
// ends the row, 00 01 ends the picture, 00 02 jumps by the next two bytes, and 00 with 3 or more
// announces that many literal pixels. So 02 01 00 00 02 00 00 01 is a red row and then a black
// one.
std::string RunLengths(const std::string& Pixels) {
    return TBmp{
        .BitCount = 8, .Compression = 1, .ColoursUsed = 2, .Palette = BlackRed, .Pixels = Pixels}
        .Bytes();
}

std::string PngBytes() {
    QImage Picture(4, 4, QImage::Format_RGB32);
    Picture.fill(Qt::red);
    // The picture is written to memory, so the test needs no file on disk.
    QBuffer Device;
    Device.open(QIODevice::WriteOnly);
    Picture.save(&Device, "PNG");
    return Device.data().toStdString();
}

std::vector<TPictureFile> InvalidBitmaps() {
    // The first 14 bytes are the whole file header, and the first 30 add only 16 bytes of the info
    // header.
    const std::string Shipped = Board();
    // Some entries aim at arithmetic: 65536 × 65537 pixels wrap round to 65536 in 32 bits and
    // would pass for a small picture. The file larger than any picture has MaxBitmapFileBytes of
    // pixels plus 54 bytes of headers. In the run lengths, ff 01 asks for 255 pixels in a row of
    // 2. Strings with zero bytes are given their length, which must be kept in step when the bytes
    // change.
    return {
        {"empty", ""},
        {"text", "this is not a picture\n"},
        {"png renamed", PngBytes()},
        {"file header only", Shipped.substr(0, 14)},
        {"info header cut", Shipped.substr(0, 30)},
        {"version 5 header cut", TBmp{.HeaderSize = 124}.Bytes().substr(0, 60)},
        {"pixels cut", Shipped.substr(0, Shipped.size() / 2)},
        {"last byte missing", Shipped.substr(0, Shipped.size() - 1)},
        {"pixel offset past the end", TBmp{.PixelOffset = 0xfffffff0}.Bytes()},
        {"larger than any picture", TBmp{.Pixels = std::string(MaxBitmapFileBytes, '\0')}.Bytes()},
        {"wrong magic", TBmp{.Magic = "MB"}.Bytes()},
        {"unknown header size", TBmp{.HeaderSize = 44}.Bytes()},
        {"header of 4 GiB", TBmp{.HeaderSize = 0xffffffff}.Bytes()},
        {"zero width", TBmp{.Width = 0}.Bytes()},
        {"zero height", TBmp{.Height = 0}.Bytes()},
        {"negative width", TBmp{.Width = -2}.Bytes()},
        {"lowest height", TBmp{.Height = INT32_MIN, .Pixels = std::string(64, '\0')}.Bytes()},
        {"huge", TBmp{.Width = 100000, .Height = 100000, .Pixels = std::string(64, '\0')}.Bytes()},
        {"pixel count past 32 bits",
         TBmp{.Width = 65536, .Height = 65537, .Pixels = std::string(64, '\0')}.Bytes()},
        {"just too many pixels",
         TBmp{.Width = WideRow, .Height = TallestAllowed + 1, .BitCount = 1, .Palette = BlackRed}
             .Bytes()},
        {"two planes", TBmp{.Planes = 2}.Bytes()},
        {"depth 7", TBmp{.BitCount = 7}.Bytes()},
        {"depth 0", TBmp{.BitCount = 0}.Bytes()},
        {"depth 64", TBmp{.BitCount = 64, .Pixels = std::string(64, '\0')}.Bytes()},
        {"unknown compression", TBmp{.Compression = 9}.Bytes()},
        {"run lengths on 24 bits", TBmp{.Compression = 1}.Bytes()},
        {"bit fields on 24 bits",
         TBmp{.Compression = 3, .Palette = Masks(0xf800, 0x7e0, 0x1f)}.Bytes()},
        {"oversize palette",
         TBmp{.BitCount = 8, .ColoursUsed = 100000, .Palette = std::string(1024, '\0')}.Bytes()},
        {"palette larger than its table",
         TBmp{.BitCount = 1, .ColoursUsed = 3, .Palette = std::string(12, '\0')}.Bytes()},
        {"palette cut",
         TBmp{.BitCount = 8, .Palette = std::string(40, '\0'), .Pixels = std::string(2, '\0')}
             .Bytes()},
        {"top-down run lengths", TBmp{.Height = -2,
                                      .BitCount = 8,
                                      .Compression = 1,
                                      .ColoursUsed = 2,
                                      .Palette = BlackRed,
                                      .Pixels = std::string("\x02\x01\x00\x01", 4)}
                                     .Bytes()},
        {"run too long", RunLengths(std::string("\xff\x01\x00\x01", 4))},
        {"literal too long",
         RunLengths(std::string("\x00\x08\x01\x01\x01\x01\x01\x01\x01\x01\x00\x01", 12))},
        {"literal cut", RunLengths(std::string("\x00\x08\x01\x01", 4))},
        {"jump past the end", RunLengths(std::string("\x00\x02\x05\x05\x01\x01\x00\x01", 8))},
        {"jump cut", RunLengths(std::string("\x00\x02\x01", 3))},
        {"too many rows",
         RunLengths(std::string("\x02\x01\x00\x00\x02\x01\x00\x00\x02\x01\x00\x01", 12))},
        {"run lengths cut", RunLengths(std::string("\x02\x01\x00", 3))},
        {"4-bit run too long", RunLengths4(std::string("\x05\x11\x00\x01", 4))},
        {"4-bit literal too long", RunLengths4(std::string("\x00\x06\x11\x11\x11\x00\x00\x01", 8))},
    };
}

std::vector<TPictureFile> OddBitmaps() {
    // Every other pixel in the key colour: the most runs a checker picture can have.
    const std::string Stripes(WideRow / 8 * TallestAllowed, '\x55');
    // The indexes past the palette, such as ff and c8, meet a table of two entries, where only 0
    // and 1 exist. Pixel offsets of 0 and 2 point back into the headers, so header bytes would be
    // read as pixels. The stripes need no row padding, as 512 pixels of 1 bit are 64 bytes, a
    // multiple of 4.
    return {
        {"one pixel", TBmp{.Width = 1, .Height = 1}.Bytes()},
        {"largest allowed",
         TBmp{.Width = WideRow, .Height = TallestAllowed, .BitCount = 1, .Palette = BlackRed}
             .Bytes()},
        {"largest allowed in stripes", TBmp{.Width = WideRow,
                                            .Height = TallestAllowed,
                                            .BitCount = 1,
                                            .Palette = BlackRed,
                                            .Pixels = Stripes}
                                           .Bytes()},
        {"largest allowed in 32 bits",
         TBmp{.Width = WideRow, .Height = TallestAllowed, .BitCount = 32}.Bytes()},
        {"top down", TBmp{.Height = -2}.Bytes()},
        {"core header", TBmp{.HeaderSize = 12}.Bytes()},
        {"version 2 header of OS/2", TBmp{.HeaderSize = 64}.Bytes()},
        {"version 4 header", TBmp{.HeaderSize = 108}.Bytes()},
        {"version 5 header", TBmp{.HeaderSize = 124}.Bytes()},
        {"16 bits", TBmp{.BitCount = 16}.Bytes()},
        {"16-bit bit fields",
         TBmp{.BitCount = 16, .Compression = 3, .Palette = Masks(0xf800, 0x7e0, 0x1f)}.Bytes()},
        {"bit fields of all ones",
         TBmp{.BitCount = 32, .Compression = 3, .Palette = Masks(~0u, ~0u, ~0u)}.Bytes()},
        {"bit fields of nothing",
         TBmp{.BitCount = 16, .Compression = 3, .Palette = Masks(0, 0, 0)}.Bytes()},
        {"colours used on 24 bits", TBmp{.ColoursUsed = 0xffffffff}.Bytes()},
        {"pixel offset in the headers", TBmp{.PixelOffset = 0}.Bytes()},
        {"pixel offset in the file header", TBmp{.PixelOffset = 2}.Bytes()},
        {"indexes past the palette", TBmp{.BitCount = 8,
                                          .ColoursUsed = 2,
                                          .Palette = BlackRed,
                                          .Pixels = std::string("\xff\xc8\0\0\x07\x02\0\0", 8)}
                                         .Bytes()},
        {"4-bit indexes past the palette", TBmp{.BitCount = 4,
                                                .ColoursUsed = 2,
                                                .Palette = BlackRed,
                                                .Pixels = std::string("\xff\0\0\0\xf2\0\0\0", 8)}
                                               .Bytes()},
        {"run lengths", RunLengths(std::string("\x02\x01\x00\x00\x02\x00\x00\x01", 8))},
        {"run lengths ending early", RunLengths(std::string("\x02\x01\x00\x01", 4))},
        {"run-length indexes past the palette",
         RunLengths(std::string("\x02\xfe\x00\x00\x00\x02\xc8\xff\x00\x01", 10))},
        {"4-bit run lengths", RunLengths4(std::string("\x02\x01\x00\x00\x02\x10\x00\x01", 8))},
    };
}
