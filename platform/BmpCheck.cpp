/*
 * Judges a BMP from its bytes alone, without decoding it. BmpIsSafeToDecode first makes sure that
 * the headers are present, then reads either header layout into one TInfoHeader, checks size,
 * depth and palette, and asks PixelStart where the pixels begin. Run-length pixels are then walked
 * by RunsStayInside, while for other pictures the row size tells whether all rows are there. The
 * number readers check no bounds themselves, so the order of these checks matters.
 */
#include "platform/BmpCheck.h"

#include <algorithm>

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t PixelOffsetAt = 10;
constexpr std::size_t InfoAt = FileHeaderSize;

constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;
constexpr uint32_t Os2HeaderSize = 64;
constexpr uint32_t V4HeaderSize = 108;
constexpr uint32_t V5HeaderSize = 124;

constexpr uint32_t Uncompressed = 0;
constexpr uint32_t RunLength8 = 1;
constexpr uint32_t RunLength4 = 2;
constexpr uint32_t BitFields = 3;

constexpr uint32_t MaskBytes = 12;
constexpr uint32_t LargestPaletteDepth = 8;

// Low byte first: 28 00 in hex gives 40. The caller must know that At + 1 lies inside Bytes. The
// cast keeps bytes above 127 from turning negative.
uint32_t Unsigned16(std::string_view Bytes, std::size_t At) {
    return static_cast<uint8_t>(Bytes[At]) | static_cast<uint8_t>(Bytes[At + 1]) << 8;
}

uint32_t Unsigned32(std::string_view Bytes, std::size_t At) {
    return Unsigned16(Bytes, At) | Unsigned16(Bytes, At + 2) << 16;
}

int32_t Signed32(std::string_view Bytes, std::size_t At) {
    return static_cast<int32_t>(Unsigned32(Bytes, At));
}

struct TInfoHeader {
    uint32_t Size = 0;
    // 64 bits wide, so that negating the lowest 32-bit height or multiplying both sizes cannot
    // overflow.
    int64_t Width = 0;
    int64_t Height = 0;
    uint32_t Planes = 0;
    uint32_t BitCount = 0;
    uint32_t Compression = Uncompressed;
    uint32_t ColoursUsed = 0;
};

// A core header has 16-bit sizes and no compression or colour count, so those fields keep their
// defaults. Size bytes from InfoAt on must be present.
TInfoHeader ReadInfoHeader(std::string_view Bytes, uint32_t Size) {
    TInfoHeader Info;
    Info.Size = Size;
    if (Size == CoreHeaderSize) {
        Info.Width = Unsigned16(Bytes, InfoAt + 4);
        Info.Height = Unsigned16(Bytes, InfoAt + 6);
        Info.Planes = Unsigned16(Bytes, InfoAt + 8);
        Info.BitCount = Unsigned16(Bytes, InfoAt + 10);
        return Info;
    }
    Info.Width = Signed32(Bytes, InfoAt + 4);
    Info.Height = Signed32(Bytes, InfoAt + 8);
    Info.Planes = Unsigned16(Bytes, InfoAt + 12);
    Info.BitCount = Unsigned16(Bytes, InfoAt + 14);
    Info.Compression = Unsigned32(Bytes, InfoAt + 16);
    Info.ColoursUsed = Unsigned32(Bytes, InfoAt + 32);
    return Info;
}

bool KnownHeaderSize(uint32_t Size) {
    return Size == CoreHeaderSize || Size == InfoHeaderSize || Size == Os2HeaderSize ||
           Size == V4HeaderSize || Size == V5HeaderSize;
}

bool SupportedEncoding(const TInfoHeader& Info) {
    switch (Info.Compression) {
    case Uncompressed:
        return Info.BitCount == 1 || Info.BitCount == 4 || Info.BitCount == 8 ||
               Info.BitCount == 16 || Info.BitCount == 24 || Info.BitCount == 32;
    case RunLength8:
        return Info.BitCount == 8 && Info.Height > 0;
    case RunLength4:
        return Info.BitCount == 4 && Info.Height > 0;
    case BitFields:
        return Info.BitCount == 16 || Info.BitCount == 32;
    default:
        return false;
    }
}

// Where the pixels begin: after the headers, masks and palette, or later when
// the file header says so.
uint64_t PixelStart(std::string_view Bytes, const TInfoHeader& Info) {
    uint64_t End = FileHeaderSize + Info.Size;
    // V4 and V5 headers hold the masks inside their own size, so they add nothing here.
    if (Info.Compression == BitFields && Info.Size == InfoHeaderSize)
        End += MaskBytes;
    if (Info.BitCount <= LargestPaletteDepth) {
        // A count of 0 means a full palette: 8 bits give 256 colours of 4 bytes, so after a
        // 40-byte header the pixels start at 14 + 40 + 1024 = 1078 or later.
        const uint64_t Colours = Info.ColoursUsed ? Info.ColoursUsed : 1u << Info.BitCount;
        End += Colours * (Info.Size == CoreHeaderSize ? 3 : 4);
    }
    return std::max<uint64_t>(End, Unsigned32(Bytes, PixelOffsetAt));
}

// Walks run-length pixels: every run, literal and jump must stay inside the
// picture, and the stream must end with its end mark or after the last row.
bool RunsStayInside(std::string_view Stream, int64_t Width, int64_t Rows, bool FourBits) {
    constexpr uint8_t Escape = 0;
    constexpr uint8_t EndOfLine = 0;
    constexpr uint8_t EndOfBitmap = 1;
    constexpr uint8_t Jump = 2;
    int64_t X = 0;
    int64_t Y = 0;
    std::size_t At = 0;
    auto Byte = [&](std::size_t Index) { return static_cast<uint8_t>(Stream[Index]); };
    while (At + 2 <= Stream.size()) {
        const uint8_t Count = Byte(At);
        const uint8_t Value = Byte(At + 1);
        At += 2;
        if (Count != Escape) {
            // X may reach Width but not pass it: at width 5, runs of 3 and 2 fill the row and one
            // more pixel is refused. A full row does not move Y by itself.
            X += Count;
            if (Y >= Rows || X > Width)
                return false;
        } else if (Value == EndOfLine) {
            X = 0;
            // Y may equal Rows, because the last row may have its own end mark; a run, literal or
            // jump after that is refused.
            if (++Y > Rows)
                return false;
        } else if (Value == EndOfBitmap) {
            return true;
        } else if (Value == Jump) {
            if (At + 2 > Stream.size())
                return false;
            X += Byte(At);
            Y += Byte(At + 1);
            At += 2;
            if (Y >= Rows || X > Width)
                return false;
        } else {
            // Literals are padded to an even number of bytes: 5 pixels of 4 bits take 3 bytes and
            // move At by 4.
            const std::size_t Bytes = FourBits ? (Value + 1u) / 2 : Value;
            At += (Bytes + 1) / 2 * 2;
            X += Value;
            if (At > Stream.size() || Y >= Rows || X > Width)
                return false;
        }
    }
    return Y == Rows;
}

} // namespace

bool BmpIsSafeToDecode(std::string_view Bytes) {
    if (Bytes.size() < FileHeaderSize + 4 || Bytes.size() > MaxBitmapFileBytes ||
        Bytes.substr(0, 2) != "BM")
        return false;
    const uint32_t Size = Unsigned32(Bytes, InfoAt);
    if (!KnownHeaderSize(Size) || Bytes.size() < FileHeaderSize + Size)
        return false;
    const TInfoHeader Info = ReadInfoHeader(Bytes, Size);
    const int64_t Rows = Info.Height < 0 ? -Info.Height : Info.Height;
    // The limit itself passes: 512 by 512 is exactly 262144 pixels.
    if (Info.Width <= 0 || Rows == 0 || Info.Width * Rows > MaxBitmapPixels)
        return false;
    if (Info.Planes != 1 || !SupportedEncoding(Info))
        return false;
    if (Info.BitCount <= LargestPaletteDepth && Info.ColoursUsed > 1u << Info.BitCount)
        return false;
    const uint64_t Start = PixelStart(Bytes, Info);
    // Tested before substr below, which throws when the start lies past the end.
    if (Start >= Bytes.size())
        return false;
    if (Info.Compression == RunLength8 || Info.Compression == RunLength4)
        return RunsStayInside(Bytes.substr(Start), Info.Width, Rows,
                              Info.Compression == RunLength4);
    // Rows fill whole groups of 4 bytes: 5 pixels of 24 bits are 120 bits, rounded up to 16 bytes.
    const uint64_t RowBytes = (static_cast<uint64_t>(Info.Width) * Info.BitCount + 31) / 32 * 4;
    return Start + RowBytes * static_cast<uint64_t>(Rows) <= Bytes.size();
}
