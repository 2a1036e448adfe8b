/*
 * Loads BMP files into pictures and copies them onto an in-memory surface. A file is read whole,
 * checked, decoded and converted to 32-bit pixels, and RunsOf then lists the stretches of each row
 * that are to be drawn. TCanvas::Draw copies these pixels, clipped to the surface, and calls
 * OnChange. Runs must match both Picture and IsTransparent, so LoadFromFile and SetTransparent
 * compute them anew. The surface is made by the first call that needs it and keeps its size.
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
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const InvalidBitmapMessage = "Bitmap image is not valid";

std::string AbsolutePath(const std::string& FileName) {
    std::error_code Error;
    const std::filesystem::path Path = std::filesystem::absolute(FileName, Error);
    return Error ? FileName : Path.lexically_normal().string();
}

[[noreturn]] void RaiseCannotOpen(const std::string& FileName, int SystemError) {
    throw EFOpenError("Cannot open file \"" + AbsolutePath(FileName) + "\". " +
                      std::strerror(SystemError));
}

// Owns an open descriptor and closes it on each way out of ReadPictureFile, raised errors
// included; a copy would close the same number twice.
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
    // Opening a folder for reading succeeds on Linux, so it is caught here and reported with the
    // system's own text, not as a bad picture.
    if (S_ISDIR(Status.st_mode))
        RaiseCannotOpen(FileName, EISDIR);
    if (!S_ISREG(Status.st_mode) || static_cast<uint64_t>(Status.st_size) > MaxBitmapFileBytes)
        throw EInvalidGraphic(InvalidBitmapMessage);
    QByteArray Bytes(static_cast<qsizetype>(Status.st_size), Qt::Uninitialized);
    qsizetype Done = 0;
    // read may return fewer bytes than asked or be interrupted by a signal, so it is repeated. A
    // file that shrank meanwhile ends the loop early, and the unfilled tail is cut off below.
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

QImage DecodeBmp(const QByteArray& Bytes) {
    if (!BmpIsSafeToDecode(std::string_view(Bytes.constData(), Bytes.size())))
        throw EInvalidGraphic(InvalidBitmapMessage);
    QBuffer Device;
    Device.setData(Bytes);
    Device.open(QIODevice::ReadOnly);
    QImageReader Reader(&Device, "bmp");
    Reader.setAutoDetectImageFormat(false);
    Reader.setDecideFormatFromContent(false);
    const QImage Decoded = Reader.read();
    if (Decoded.isNull())
        throw EInvalidGraphic(InvalidBitmapMessage);
    // One pixel format for every picture, so drawing is a plain copy of runs.
    return Decoded.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TBitmap::TBitmap() : Picture(std::make_shared<const QImage>()) {}

int TBitmap::Width() const {
    return Picture->width();
}

int TBitmap::Height() const {
    return Picture->height();
}

void TBitmap::LoadFromFile(const std::string& FileName) {
    // What can fail comes before the members change, so a failed load leaves the old picture with
    // its own runs.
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
        while (Column < Image.width()) {
            // A row K K A B K C, K being the key colour, gives the runs {Left 2, Length 2} and
            // {Left 5, Length 1}; a row of K alone gives none.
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
    // A surface without area stays null, which Draw checks for before it touches pixels.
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
    Surface();
    if (!Picture->isNull() && !Bitmap.Runs.empty()) {
        // bits() first gives the canvas its own pixels if a copied QImage still shares them, so
        // that copy keeps its content.
        uchar* const Bits = Picture->bits();
        const qsizetype Stride = Picture->bytesPerLine();
        const uchar* const SourceBits = Bitmap.Picture->constBits();
        const qsizetype SourceStride = Bitmap.Picture->bytesPerLine();
        // Equal strides are required because the block copy takes any row padding along and steps
        // through both pictures alike.
        if (!Bitmap.IsTransparent && X == 0 && Bitmap.Width() == SurfaceWidth &&
            SourceStride == Stride) {
            // With Y = -10, a height of 400 and a surface of 300 rows, rows 0 to 299 are filled
            // from source row 10 on. The sum is taken in 64 bits, as it could overflow an int.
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
                const int64_t Start = int64_t{X} + Run.Left;
                const int64_t Left = std::max<int64_t>(Start, 0);
                const int64_t Right = std::min<int64_t>(Start + Run.Length, SurfaceWidth);
                if (Left >= Right)
                    continue;
                const auto* Source =
                    reinterpret_cast<const QRgb*>(SourceBits + Run.Row * SourceStride);
                auto* Target = reinterpret_cast<QRgb*>(Bits + Row * Stride);
                // Pixels cut off at the left edge are skipped in the source too. With X = -3, a
                // run of Left 1 and Length 5 starts at -2: Left becomes 0, Right 3, and three
                // pixels are copied from source column 3.
                std::memcpy(Target + Left, Source + (Run.Left + (Left - Start)),
                            static_cast<std::size_t>(Right - Left) * sizeof(QRgb));
            }
        }
    }
    if (OnChange)
        OnChange();
}
