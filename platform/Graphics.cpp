/*
 * Reads BMP files into shared 32-bit pictures and copies them, clipped, into a drawing surface.
 * Loading reads the file into memory, has the bytes checked, decodes them by a direct copy or
 * through Qt, and splits the picture into runs, the horizontal stretches to be drawn.
 * TCanvas::Draw relies on runs and picture belonging together, so both are replaced in one go.
 * Pictures and surface share Format_RGB32, which lets Draw move pixels with memcpy.
 */
#include "platform/Graphics.h"

#include "platform/BmpCheck.h"
#include "platform/Errors.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const InvalidBitmapMessage = "Bitmap image is not valid";

// Falls back to the name as given when no absolute path can be had, so that an error message can
// still be built.
std::string AbsolutePath(const std::string& FileName) {
    std::error_code Error;
    const std::filesystem::path Path = std::filesystem::absolute(FileName, Error);
    return Error ? FileName : Path.lexically_normal().string();
}

// Takes the error number by value, because building the message makes calls that may change errno.
[[noreturn]] void RaiseCannotOpen(const std::string& FileName, int SystemError) {
    throw EFOpenError("Cannot open file \"" + AbsolutePath(FileName) + "\". " +
                      std::strerror(SystemError));
}

// Closes the descriptor on every way out, exceptions included. Copying is deleted because two
// owners would close the same number twice.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int Descriptor) : Descriptor(Descriptor) {}
    ~TFileDescriptor() { ::close(Descriptor); }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int Get() const { return Descriptor; }

private:
    int Descriptor;
};

// The whole file, refused unread when it cannot be a picture of a sane size.
// Non-blocking, so a pipe of that name cannot hang the program.
QByteArray ReadPictureFile(const std::string& FileName) {
    const int Descriptor = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (Descriptor < 0)
        RaiseCannotOpen(FileName, errno);
    const TFileDescriptor File(Descriptor);
    struct stat Status {};
    if (::fstat(File.Get(), &Status) != 0)
        RaiseCannotOpen(FileName, errno);
    // Opening a directory for reading succeeds, so it is turned away here with the system's own
    // text for it.
    if (S_ISDIR(Status.st_mode))
        RaiseCannotOpen(FileName, EISDIR);
    // The type is tested first, as the size means something only for a regular file. The limit
    // also bounds the allocation below; a file of exactly MaxBitmapFileBytes passes.
    if (!S_ISREG(Status.st_mode) || static_cast<uint64_t>(Status.st_size) > MaxBitmapFileBytes)
        throw EInvalidGraphic(InvalidBitmapMessage);
    QByteArray Bytes(static_cast<qsizetype>(Status.st_size), Qt::Uninitialized);
    qsizetype Done = 0;
    // A read may return less than asked: if the first of 1000 bytes yields 600, the next asks for
    // 400 at offset 600. A file that shrank meanwhile ends the loop early, and truncate drops the
    // unfilled tail.
    while (Done < Bytes.size()) {
        const ssize_t Count = ::read(File.Get(), Bytes.data() + Done, Bytes.size() - Done);
        if (Count < 0 && errno == EINTR)
            continue;
        if (Count < 0)
            RaiseCannotOpen(FileName, errno);
        if (Count == 0)
            break;
        Done += Count;
    }
    Bytes.truncate(Done);
    return Bytes;
}

// Starts from the highest byte: 36 10 (hex) with Count 2 gives 0x10, then 0x1036. The cast to
// uint8_t keeps bytes from 0x80 up from being sign-extended. At + Count must lie within Bytes.
uint32_t LittleEndianAt(const QByteArray& Bytes, qsizetype At, int Count) {
    uint32_t Value = 0;
    for (int Byte = Count - 1; Byte >= 0; --Byte)
        Value = Value << 8 | static_cast<uint8_t>(Bytes[At + Byte]);
    return Value;
}

// The pictures the game ships (24 bits a pixel, uncompressed, rows from the bottom, the
// plain header) are copied into place directly: Qt's reader takes several times as
// long, most of what the start-up spends on its pictures. Called on a file found safe
// to decode, which holds all of its rows; anything else is left to Qt.
std::optional<QImage> DecodePlainRgb24(const QByteArray& Bytes) {
    // Offsets in the file header and the 40-byte info header that follows it.
    constexpr qsizetype PixelOffsetAt = 10;
    constexpr qsizetype InfoAt = 14;
    constexpr uint32_t InfoSize = 40;
    constexpr qsizetype WidthAt = InfoAt + 4;
    constexpr qsizetype HeightAt = InfoAt + 8;
    constexpr qsizetype BitCountAt = InfoAt + 14;
    constexpr qsizetype CompressionAt = InfoAt + 16;
    constexpr uint32_t BitsAPixel = 24;
    constexpr uint32_t Uncompressed = 0;
    if (LittleEndianAt(Bytes, InfoAt, 4) != InfoSize ||
        LittleEndianAt(Bytes, BitCountAt, 2) != BitsAPixel ||
        LittleEndianAt(Bytes, CompressionAt, 4) != Uncompressed)
        return std::nullopt;
    const auto Width = static_cast<int32_t>(LittleEndianAt(Bytes, WidthAt, 4));
    const auto Height = static_cast<int32_t>(LittleEndianAt(Bytes, HeightAt, 4));
    // A negative height marks rows stored from the top, which the copy below does not handle.
    if (Height <= 0)
        return std::nullopt;
    // An offset that points into the headers is raised to their end: 0 becomes 54.
    const qsizetype Start =
        std::max<qsizetype>(InfoAt + InfoSize, LittleEndianAt(Bytes, PixelOffsetAt, 4));
    // Rows are padded to whole 32-bit words.
    const qsizetype RowBytes = (qsizetype{Width} * BitsAPixel + 31) / 32 * 4;
    QImage Picture(Width, Height, QImage::Format_RGB32);
    for (int Row = 0; Row < Height; ++Row) {
        // The file's last row is the picture's first: with Height 3, Row 0 is read at Start + 2 *
        // RowBytes. A Width of 5 makes RowBytes 16, 15 bytes of colour and one of padding.
        const auto* From = reinterpret_cast<const uint8_t*>(Bytes.constData()) + Start +
                           RowBytes * (Height - 1 - Row);
        auto* To = reinterpret_cast<QRgb*>(Picture.scanLine(Row));
        // The file stores blue, green, red. qRgb sets the alpha to 255, so RunsOf can compare
        // pixels as whole words.
        for (int Column = 0; Column < Width; ++Column, From += 3)
            To[Column] = qRgb(From[2], From[1], From[0]);
    }
    return Picture;
}

QImage DecodeBmp(const QByteArray& Bytes) {
    // Must come before DecodePlainRgb24, which reads header fields and rows without testing bounds
    // itself.
    if (!BmpIsSafeToDecode(std::string_view(Bytes.constData(), Bytes.size())))
        throw EInvalidGraphic(InvalidBitmapMessage);
    if (std::optional<QImage> Plain = DecodePlainRgb24(Bytes))
        return *std::move(Plain);
    QBuffer Device;
    Device.setData(Bytes);
    Device.open(QIODevice::ReadOnly);
    QImageReader Reader(&Device, "bmp");
    // With both kinds of detection off, the bytes go to the BMP reader whatever they look like.
    Reader.setAutoDetectImageFormat(false);
    Reader.setDecideFormatFromContent(false);
    const QImage Decoded = Reader.read();
    if (Decoded.isNull())
        throw EInvalidGraphic(InvalidBitmapMessage);
    // One pixel format for every picture, so drawing is a plain copy of runs.
    return Decoded.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// An empty image rather than a null pointer, so Width and Height give 0 before the first load.
TBitmap::TBitmap() : Picture(std::make_shared<const QImage>()) {}

int TBitmap::Width() const {
    return Picture->width();
}

int TBitmap::Height() const {
    return Picture->height();
}

// Works on locals first: if reading or decoding throws, the old picture and runs stay. The runs
// are taken before Loaded is moved from.
void TBitmap::LoadFromFile(const std::string& FileName) {
    QImage Loaded = DecodeBmp(ReadPictureFile(FileName));
    std::vector<TRun> LoadedRuns = RunsOf(Loaded, IsTransparent);
    Picture = std::make_shared<const QImage>(std::move(Loaded));
    Runs.swap(LoadedRuns);
}

void TBitmap::SetTransparent(bool Value) {
    if (Value == IsTransparent)
        return;
    Runs = RunsOf(*Picture, Value);
    IsTransparent = Value;
}

// Runs come out by row, then from left to right, and none is empty. The cast below needs 32-bit
// pixels.
std::vector<TBitmap::TRun> TBitmap::RunsOf(const QImage& Image, bool Transparent) {
    std::vector<TRun> Result;
    if (Image.isNull())
        return Result;
    if (!Transparent) {
        for (int Row = 0; Row < Image.height(); ++Row)
            Result.push_back({Row, 0, Image.width()});
        return Result;
    }
    const QRgb Key = Image.pixel(0, Image.height() - 1);
    for (int Row = 0; Row < Image.height(); ++Row) {
        const auto* Line = reinterpret_cast<const QRgb*>(Image.constScanLine(Row));
        int Column = 0;
        // With key K, the row K K A B K C gives the runs (Left 2, Length 2) and (Left 5, Length
        // 1). A row ending in K leaves Column equal to Left, and nothing is added.
        while (Column < Image.width()) {
            while (Column < Image.width() && Line[Column] == Key)
                ++Column;
            const int Left = Column;
            while (Column < Image.width() && Line[Column] != Key)
                ++Column;
            if (Column > Left)
                Result.push_back({Row, Left, Column - Left});
        }
    }
    return Result;
}

TCanvas::TCanvas(int Width, int Height)
    : SurfaceWidth(Width), SurfaceHeight(Height), Picture(std::make_unique<QImage>()) {}

TCanvas::~TCanvas() = default;

const QImage& TCanvas::Surface() {
    // A zero or negative side leaves the picture null, which Draw tests for.
    if (Picture->isNull() && SurfaceWidth > 0 && SurfaceHeight > 0) {
        *Picture = QImage(SurfaceWidth, SurfaceHeight, QImage::Format_RGB32);
        Picture->fill(Qt::white);
    }
    return *Picture;
}

// The board and every checker are drawn again on each pointer move, so drawing
// copies the precomputed runs straight into the surface, without a painter. An
// opaque picture as wide as the surface, drawn at its left edge (the board), fills
// whole rows: one block copy.
void TCanvas::Draw(int X, int Y, const TBitmap& Bitmap) {
    // Called for its effect: the picture must exist before its bits are taken.
    Surface();
    if (!Picture->isNull() && !Bitmap.Runs.empty()) {
        uchar* const Bits = Picture->bits();
        const qsizetype Stride = Picture->bytesPerLine();
        const uchar* const SourceBits = Bitmap.Picture->constBits();
        const qsizetype SourceStride = Bitmap.Picture->bytesPerLine();
        if (!Bitmap.IsTransparent && X == 0 && Bitmap.Width() == SurfaceWidth &&
            SourceStride == Stride) {
            // With Y -10, a picture 30 high and a surface 100 high, Top is 0 and Bottom 20: 20
            // rows are copied, from source row 10. The sums are 64-bit so that an extreme Y cannot
            // overflow.
            const int64_t Top = std::max<int64_t>(Y, 0);
            const int64_t Bottom = std::min<int64_t>(int64_t{Y} + Bitmap.Height(), SurfaceHeight);
            if (Top < Bottom)
                std::memcpy(Bits + Top * Stride, SourceBits + (Top - Y) * SourceStride,
                            static_cast<std::size_t>((Bottom - Top) * Stride));
        } else {
            for (const TBitmap::TRun& Run : Bitmap.Runs) {
                const int64_t Row = int64_t{Y} + Run.Row;
                if (Row < 0 || Row >= SurfaceHeight)
                    continue;
                // With X -3 and a run at Left 1 of Length 5, Start is -2, Left 0 and Right 3:
                // three pixels are copied, from source column 3.
                const int64_t Start = int64_t{X} + Run.Left;
                const int64_t Left = std::max<int64_t>(Start, 0);
                const int64_t Right = std::min<int64_t>(Start + Run.Length, SurfaceWidth);
                if (Left >= Right)
                    continue;
                const auto* Source =
                    reinterpret_cast<const QRgb*>(SourceBits + Run.Row * SourceStride);
                auto* Target = reinterpret_cast<QRgb*>(Bits + Row * Stride);
                std::memcpy(Target + Left, Source + (Run.Left + (Left - Start)),
                            static_cast<std::size_t>(Right - Left) * sizeof(QRgb));
            }
        }
    }
    // Runs after the copying, and also when nothing was copied.
    if (OnChange)
        OnChange();
}
