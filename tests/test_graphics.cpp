/*
 * Checks which BMP files TBitmap loads or refuses, how TCanvas puts pictures on its surface, and
 * whether the shipped pictures fit the numbers in Layout. The load tests write bytes into a
 * WorkFolder and read them back by relative name, comparing messages, known pixels or Qt's own
 * decoding. The drawing tests copy the surface, draw once and compare it with Composed, a plain
 * pixel loop that serves as the model of a correct draw. The last tests read the shipped files as
 * data and measure their headers, colours and shapes.
 */
#include "game/Layout.h"
#include "platform/BmpCheck.h"
#include "platform/Errors.h"
#include "platform/Graphics.h"
#include "tests/Fixtures.h"
#include "tests/HostilePictures.h"

#include <QImage>
#include <climits>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string NotValid = "Bitmap image is not valid";

// Turns a thrown Exception into its message so that a test can compare text. When nothing is
// thrown the result is "no error", so a test can also ask that there was some error. An exception
// of another type passes through and fails the test.
std::string ErrorOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const Exception& Error) {
        return Error.Message();
    }
    return "no error";
}

std::string ShippedBytes(const std::string& Name) {
    return ReadBytes(std::string(ZARIVET_DATA_DIR) + "/" + Name);
}

// The flag is set before the file is read, so a picture asked for as transparent also shows that
// loading leaves the flag alone. A refused file leaves here as an exception and no bitmap is
// returned.
TBitmap Loaded(const std::string& Path, bool Transparent = false) {
    TBitmap Bitmap;
    Bitmap.SetTransparent(Transparent);
    Bitmap.LoadFromFile(Path);
    return Bitmap;
}

TBitmap Shipped(const std::string& Name, bool Transparent = false) {
    return Loaded(std::string(ZARIVET_DATA_DIR) + "/" + Name, Transparent);
}

// What drawing Picture at (X, Y) over Before must give, pixel by pixel.
QImage Composed(QImage Before, int X, int Y, const QImage& Picture, bool Transparent) {
    // The transparent colour is the bottom left pixel; QImage counts rows from the top, hence
    // Height - 1. Picture must have at least one pixel, because an empty one has no such place.
    const QRgb Key = Picture.pixel(0, Picture.height() - 1);
    for (int Row = 0; Row < Before.height(); ++Row)
        for (int Column = 0; Column < Before.width(); ++Column) {
            // Worked out in 64 bits because the tests pass INT_MIN and INT_MAX: Column 0 less
            // INT_MIN is 2147483648, one more than an int holds. The range check below comes
            // before the casts back to int, so these cannot lose anything.
            const int64_t Px = int64_t{Column} - X;
            const int64_t Py = int64_t{Row} - Y;
            if (Px < 0 || Py < 0 || Px >= Picture.width() || Py >= Picture.height())
                continue;
            const QRgb Colour = Picture.pixel(static_cast<int>(Px), static_cast<int>(Py));
            if (!Transparent || Colour != Key)
                Before.setPixel(Column, Row, Colour);
        }
    // Before came in by value and QImage detaches on its first write, so the caller's picture
    // stays as it was and can be used again.
    return Before;
}

TEST(BitmapLoad, UnopenableFilesNameTheAbsolutePathAndTheSystemText) {
    WorkFolder Folder;
    ::mkdir("folder.bmp", 0755);
    ::mkdir("sub", 0755);
    Folder.Write("plain", "x");
    // Taken once the WorkFolder exists, since the expected messages name absolute paths inside it.
    // The cases cover a missing file, a path whose "sub/.." must be gone from the message, a
    // folder in place of a file, and a plain file used as a folder. A path that is already
    // absolute must come back unchanged.
    const std::string Here = std::filesystem::current_path().string();
    // clang-format off
    const struct {
        std::string FileName;
        std::string Message;
    } Cases[] = {
        {"board.bmp",              "Cannot open file \"" + Here + "/board.bmp\". No such file or directory"},
        {"sub/../board.bmp",       "Cannot open file \"" + Here + "/board.bmp\". No such file or directory"},
        {"folder.bmp",             "Cannot open file \"" + Here + "/folder.bmp\". Is a directory"},
        {"plain/board.bmp",        "Cannot open file \"" + Here + "/plain/board.bmp\". Not a directory"},
        {Here + "/none/board.bmp", "Cannot open file \"" + Here + "/none/board.bmp\". No such file or directory"},
    };
    // clang-format on
    for (const auto& Case : Cases) {
        TBitmap Bitmap;
        try {
            Bitmap.LoadFromFile(Case.FileName);
            ADD_FAILURE() << Case.FileName << " loaded";
        } catch (const EFOpenError& Error) {
            // Only EFOpenError is caught, so an error of another type fails the test even if its
            // text is right.
            EXPECT_EQ(Error.Message(), Case.Message);
        }
    }
}

TEST(BitmapLoad, UnreadableFileIsPermissionDenied) {
    WorkFolder Folder;
    Folder.Write("board.bmp", ShippedBytes("board.bmp"));
    ::chmod("board.bmp", 0);
    const std::string Expected = "Cannot open file \"" + std::filesystem::current_path().string() +
                                 "/board.bmp\". Permission denied";
    // Root may read any file, so the refusal is checked as an ordinary user.
    const int Status = InChild([&] {
        // Each way to fail has its own result: 3 when root could not be given up, 2 for a wrong
        // message, 1 when the file loaded after all. As root, setuid changes the saved id too, so
        // the process could not become root again for later tests.
        if (geteuid() == 0 && setuid(65534) != 0)
            return 3;
        try {
            TBitmap().LoadFromFile("board.bmp");
        } catch (const EFOpenError& Error) {
            return Error.Message() == Expected ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(Status, 0);
}

TEST(BitmapLoad, AnythingButAValidBmpIsNotValid) {
    WorkFolder Folder;
    for (const auto& [Name, Bytes] : InvalidBitmaps()) {
        Folder.Write("board.bmp", Bytes);
        EXPECT_EQ(ErrorOf([] { TBitmap().LoadFromFile("board.bmp"); }), NotValid) << Name;
    }
    // A pipe would block a reader that waits for a writer.
    ::mkfifo("pipe.bmp", 0644);
    EXPECT_EQ(ErrorOf([] { TBitmap().LoadFromFile("pipe.bmp"); }), NotValid);
}

// The refusal comes before anything is decoded or allocated.
TEST(BitmapLoad, HostileFilesAreRefusedBeforeDecoding) {
    // Asks the check directly, with the same samples the loader had to refuse above. The two
    // acceptances that follow matter as much: a check that refused everything would pass this
    // loop.
    for (const auto& [Name, Bytes] : InvalidBitmaps())
        EXPECT_FALSE(BmpIsSafeToDecode(Bytes)) << Name;
    EXPECT_TRUE(BmpIsSafeToDecode(ShippedBytes("board.bmp")));
    // The division rounds down, so 512 * Tallest is never above MaxBitmapPixels, and a picture
    // this large must still be accepted. At 1 bit a row of 512 pixels takes 64 bytes, where 24
    // bits would need 1536.
    const auto Tallest = static_cast<int32_t>(MaxBitmapPixels / 512);
    EXPECT_TRUE(BmpIsSafeToDecode(
        TBmp{.Width = 512, .Height = Tallest, .BitCount = 1, .Palette = BlackRed}.Bytes()));
}

TEST(BitmapLoad, ValidVariantsLoadWithTheirPixels) {
    WorkFolder Folder;
    // Bottom row red then green, top row blue then white (rows are stored bottom up).
    const std::string Rows24 = std::string("\0\0\xff\0\xff\0\0\0\xff\0\0\xff\xff\xff\0\0", 16);
    // Both strings are 16 bytes long. Two pixels of 24 bits take 6 bytes and are padded to 8,
    // since BMP rows end on a multiple of four; two of 32 bits fill 8 exactly. The length is
    // passed because the strings hold zero bytes, and the first would otherwise end them.
    const std::string Rows32 = std::string("\0\0\xff\0\0\xff\0\0\xff\0\0\0\xff\xff\xff\0", 16);
    const QRgb Red = qRgb(255, 0, 0), Blue = qRgb(0, 0, 255), Black = qRgb(0, 0, 0);
    // clang-format off
    const struct {
        const char* Name;
        std::string Bytes;
        // One pixel from each row is enough to notice a picture loaded upside down. A negative
        // height in a BMP means that the first stored row is the top one, so with -2 the same
        // Rows24 gives red above blue.
        QRgb TopLeft;
        QRgb BottomLeft;
    } Cases[] = {
        {"24 bits",            TBmp{.Pixels = Rows24}.Bytes(),                                                                                                                      Blue,  Red},
        {"24 bits top down",   TBmp{.Height = -2, .Pixels = Rows24}.Bytes(),                                                                                                        Red,   Blue},
        {"32 bits",            TBmp{.BitCount = 32, .Pixels = Rows32}.Bytes(),                                                                                                      Blue,  Red},
        {"core header",        TBmp{.HeaderSize = 12, .Pixels = Rows24}.Bytes(),                                                                                                    Blue,  Red},
        {"version 5 header",   TBmp{.HeaderSize = 124, .Pixels = Rows24}.Bytes(),                                                                                                   Blue,  Red},
        {"1 bit",              TBmp{.BitCount = 1, .Palette = BlackRed, .Pixels = std::string("\x80\0\0\0\0\0\0\0", 8)} .Bytes(),                                                   Black, Red},
        {"8 bits",             TBmp{.BitCount = 8, .ColoursUsed = 2, .Palette = BlackRed, .Pixels = std::string("\x01\0\0\0\0\x01\0\0", 8)} .Bytes(),                               Black, Red},
        {"8 bits run lengths", TBmp{.BitCount = 8, .Compression = 1, .ColoursUsed = 2, .Palette = BlackRed, .Pixels = std::string("\x02\x01\x00\x00\x02\x00\x00\x01", 8)} .Bytes(), Black, Red},
    };
    // clang-format on
    for (const auto& Case : Cases) {
        Folder.Write("picture.bmp", Case.Bytes);
        try {
            const TBitmap Bitmap = Loaded("picture.bmp");
            EXPECT_EQ(Bitmap.Width(), 2) << Case.Name;
            // The top down case, whose header says -2, must report 2 as well.
            EXPECT_EQ(Bitmap.Height(), 2) << Case.Name;
            EXPECT_EQ(Bitmap.Image().pixel(0, 0), Case.TopLeft) << Case.Name;
            EXPECT_EQ(Bitmap.Image().pixel(0, 1), Case.BottomLeft) << Case.Name;
        } catch (const Exception& Error) {
            ADD_FAILURE() << Case.Name << ": " << Error.Message();
        }
    }
}

// The pictures the game ships are 24-bit, uncompressed and stored bottom up: such a file
// loads pixel for pixel as Qt's own reader decodes it, whatever its padding, its offset
// to the pixels and the bytes around them.
TEST(BitmapLoad, PlainTwentyFourBitPicturesLoadAsQtDecodesThem) {
    WorkFolder Folder;
    // Bytes that differ from pixel to pixel and row to row, padding included.
    auto Pixels = [](int Width, int Height) {
        std::string Bytes;
        // Rounds three bytes a pixel up to a multiple of four: width 3 gives 9 and becomes 12,
        // width 4 gives 12 and stays 12.
        const int RowBytes = (Width * 3 + 3) / 4 * 4;
        // The cast keeps the low eight bits. As 37 is odd, neighbouring bytes differ, and 11 more
        // for each row shifts the pattern: with 12 bytes to a row, the first row starts with 0 and
        // the second with 12 * 37 + 11 = 455, kept as 199. A loader that slips by a byte or a row
        // therefore shows.
        for (int Index = 0; Index < RowBytes * Height; ++Index)
            Bytes.push_back(static_cast<char>(Index * 37 + Index / RowBytes * 11));
        return Bytes;
    };
    // Filler between the headers and the pixels: 14 bytes of file header and 40 of info header
    // make 54, so the pixels start at 54 + 6. A loader that ignored the offset would take these
    // bytes for the first two pixels.
    const std::string Gap(6, '\x5a');
    // clang-format off
    const struct {
        const char* Name;
        std::string Bytes;
    } Cases[] = {
        {"no padding",                      TBmp{.Width = 4, .Height = 3, .Pixels = Pixels(4, 3)}.Bytes()},
        {"three bytes of padding",          TBmp{.Width = 1, .Height = 2, .Pixels = Pixels(1, 2)}.Bytes()},
        {"two bytes of padding",            TBmp{.Width = 2, .Height = 3, .Pixels = Pixels(2, 3)}.Bytes()},
        {"one byte of padding",             TBmp{.Width = 5, .Height = 1, .Pixels = Pixels(5, 1)}.Bytes()},
        {"pixels after a gap",              TBmp{.Width = 3, .Height = 2, .Pixels = Gap + Pixels(3, 2), .PixelOffset = 54 + 6}.Bytes()},
        {"an offset inside the headers",    TBmp{.Width = 3, .Height = 2, .Pixels = Pixels(3, 2), .PixelOffset = 20}.Bytes()},
        {"no offset",                       TBmp{.Width = 3, .Height = 2, .Pixels = Pixels(3, 2), .PixelOffset = 0}.Bytes()},
        {"colours named but unused",        TBmp{.Width = 3, .Height = 2, .ColoursUsed = 2, .Pixels = Pixels(3, 2)}.Bytes()},
        {"bytes after the last row",        TBmp{.Width = 3, .Height = 2, .Pixels = Pixels(3, 3)}.Bytes()},
        {"the board",                       ShippedBytes("board.bmp")},
        {"the white checker",               ShippedBytes("biely.bmp")},
        {"the black checker",               ShippedBytes("cierny.bmp")},
    };
    // clang-format on
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Folder.Write("picture.bmp", Case.Bytes);
        QImage ByQt;
        // Qt's result is the expected value, so without it there is nothing to compare and the
        // test stops here.
        ASSERT_TRUE(ByQt.loadFromData(reinterpret_cast<const uchar*>(Case.Bytes.data()),
                                      static_cast<int>(Case.Bytes.size()), "BMP"));
        try {
            const TBitmap Bitmap = Loaded("picture.bmp");
            EXPECT_EQ(Bitmap.Image().format(), QImage::Format_RGB32);
            // QImages of different formats are never equal, so Qt's picture is first brought to
            // the format the loader must give.
            EXPECT_TRUE(Bitmap.Image() == ByQt.convertToFormat(QImage::Format_RGB32));
        } catch (const Exception& Error) {
            ADD_FAILURE() << Error.Message();
        }
    }
}

TEST(BitmapLoad, FailedLoadKeepsThePreviousPicture) {
    WorkFolder Folder;
    Folder.CopyData();
    Folder.Write("broken.bmp", ShippedBytes("biely.bmp").substr(0, 100));
    ::mkdir("folder.bmp", 0755);
    TBitmap Checker = Loaded("biely.bmp", true);
    // A deep copy, so that a failed load writing into the old pixels could not change the
    // reference along with them.
    const QImage Before = Checker.Image().copy();
    for (const char* Name : {"broken.bmp", "missing.bmp", "folder.bmp"}) {
        EXPECT_NE(ErrorOf([&] { Checker.LoadFromFile(Name); }), "no error") << Name;
        EXPECT_EQ(Checker.Image(), Before) << Name;
        EXPECT_TRUE(Checker.Transparent());
    }
    // The picture must also still draw as before, key colour included, which comparing its pixels
    // alone would not show. The surface is copied first because the test assumes nothing about how
    // a new canvas is filled.
    TCanvas Canvas(30, 30);
    const QImage Empty = Canvas.Surface().copy();
    Canvas.Draw(4, 4, Checker);
    EXPECT_EQ(Canvas.Surface(), Composed(Empty, 4, 4, Before, true));
}

TEST(CanvasDraw, CheckersShowTheBoardAroundTheirDisc) {
    using namespace Layout;
    const TBitmap Board = Shipped("board.bmp");
    const int X = PointX(1) - PictureOffset;
    const int Y = PointCheckerY(0) - PictureOffset;
    for (const char* Name : {"biely.bmp", "cierny.bmp"})
        for (const bool MarkedBeforeLoading : {true, false}) {
            // Both orders are tried: the flag set before the file is read, and set only on a
            // bitmap already loaded as opaque. They must draw alike.
            TBitmap Checker = Shipped(Name, MarkedBeforeLoading);
            Checker.SetTransparent(true);
            TCanvas Canvas(BoardWidth, BoardHeight);
            Canvas.Draw(0, 0, Board);
            EXPECT_EQ(Canvas.Surface(), Board.Image());
            Canvas.Draw(X, Y, Checker);
            const QImage& Surface = Canvas.Surface();
            EXPECT_EQ(Surface, Composed(Board.Image(), X, Y, Checker.Image(), true)) << Name;
            // Having been drawn PictureOffset to the left and above, the checker has its own pixel
            // (PictureOffset, PictureOffset) on the point's column. Its corner lies outside the
            // disc, so there the board must show through.
            EXPECT_EQ(Surface.pixel(PointX(1), PointCheckerY(0)),
                      Checker.Image().pixel(PictureOffset, PictureOffset));
            EXPECT_EQ(Surface.pixel(X, Y), Board.Image().pixel(X, Y));
        }
}

TEST(CanvasDraw, OpaqueBitmapCoversItsWholeRectangle) {
    TBitmap Checker = Shipped("biely.bmp", true);
    // The bitmap was loaded as transparent, so the change must take effect without loading again.
    // The corner pixel, which has the key colour, is then painted too.
    Checker.SetTransparent(false);
    TCanvas Canvas(40, 40);
    const QImage Empty = Canvas.Surface().copy();
    Canvas.Draw(9, 9, Checker);
    EXPECT_EQ(Canvas.Surface(), Composed(Empty, 9, 9, Checker.Image(), false));
    EXPECT_EQ(Canvas.Surface().pixel(9, 9), Checker.Image().pixel(0, 0));
}

TEST(CanvasDraw, DrawingIsClippedToTheSurface) {
    const TBitmap Board = Shipped("board.bmp");
    const TBitmap Checker = Shipped("cierny.bmp", true);
    // clang-format off
    const struct {
        const TBitmap& Bitmap;
        // The surface is 30 by 20, so X = 30 is the first column beyond it, while 20 leaves ten
        // columns to draw on. At INT_MAX, adding the picture's width in an int would overflow.
        int X;
        int Y;
    } Cases[] = {
        {Checker, -11,     -11},
        {Checker, 20,      10},
        {Checker, -21,     3},
        {Checker, -22,     0},
        {Checker, 30,      0},
        {Checker, 3,       -21},
        {Checker, 0,       19},
        {Checker, -26,     -26},
        {Checker, INT_MAX, INT_MAX},
        {Checker, INT_MIN, INT_MIN},
        {Checker, INT_MIN, 0},
        {Board,   -100,    -50},
        {Board,   25,      15},
    };
    // clang-format on
    for (const auto& Case : Cases) {
        TCanvas Canvas(30, 20);
        const QImage Before = Canvas.Surface().copy();
        Canvas.Draw(Case.X, Case.Y, Case.Bitmap);
        EXPECT_EQ(Canvas.Surface(),
                  Composed(Before, Case.X, Case.Y, Case.Bitmap.Image(), Case.Bitmap.Transparent()))
            << Case.X << ", " << Case.Y;
    }
}

TEST(CanvasDraw, OpaquePictureAsWideAsTheSurfaceIsClippedAtTopAndBottom) {
    const TBitmap Board = Shipped("board.bmp");
    const TBitmap Checker = Shipped("biely.bmp");
    TCanvas Canvas(Layout::BoardWidth, Layout::BoardHeight);
    for (const int Y : {0, -50, 100, 194, 195, -194, -195, INT_MAX, INT_MIN}) {
        // The canvas is kept for the whole loop, so the checker puts back something the board must
        // cover or leave alone, and Before is taken anew each time. The board fills whole rows
        // from X = 0, so only the top and bottom are cut.
        Canvas.Draw(5, 7, Checker);
        const QImage Before = Canvas.Surface().copy();
        Canvas.Draw(0, Y, Board);
        EXPECT_EQ(Canvas.Surface(), Composed(Before, 0, Y, Board.Image(), false)) << Y;
    }
}

TEST(CanvasDraw, EveryDrawReportsAChange) {
    const TBitmap Board = Shipped("board.bmp");
    TCanvas Canvas(Layout::BoardWidth, Layout::BoardHeight);
    int Changes = 0;
    Canvas.OnChange = [&] { ++Changes; };
    EXPECT_EQ(Canvas.Surface().size(), QSize(Layout::BoardWidth, Layout::BoardHeight));
    EXPECT_EQ(Changes, 0);
    Canvas.Draw(0, 0, Board);
    // A draw that leaves no trace on the surface still counts as a change. The count is compared
    // before the empty bitmap is drawn, so the test leaves open whether that one reports.
    Canvas.Draw(-1000, -1000, Board);
    EXPECT_EQ(Changes, 2);
    Canvas.Draw(0, 0, TBitmap());
    EXPECT_EQ(Canvas.Surface(), Board.Image());

    // A canvas without any area has a null image for its surface, and drawing on it must simply do
    // nothing.
    TCanvas Nothing(0, 0);
    Nothing.Draw(0, 0, Board);
    EXPECT_TRUE(Nothing.Surface().isNull());
}

TEST(ShippedPictures, AreUncompressed24BitOfTheirSizes) {
    // clang-format off
    const struct {
        const char* Name;
        int Width;
        int Height;
    } Cases[] = {
        {"board.bmp",  Layout::BoardWidth,  Layout::BoardHeight},
        {"biely.bmp",  Layout::CheckerSize, Layout::CheckerSize},
        {"cierny.bmp", Layout::CheckerSize, Layout::CheckerSize},
    };
    // clang-format on
    for (const auto& Case : Cases) {
        const std::string Bytes = ShippedBytes(Case.Name);
        // Must stop the test when it fails: substr throws if it starts beyond the end of the
        // string.
        ASSERT_GT(Bytes.size(), 54u) << Case.Name;
        // In a BMP the bits per pixel are two bytes at offset 28, low byte first, so 0x18 and 0
        // mean 24. The four bytes at offset 30 are the compression, where 0 means none.
        EXPECT_EQ(Bytes.substr(28, 2), std::string("\x18\0", 2)) << Case.Name;
        EXPECT_EQ(Bytes.substr(30, 4), std::string(4, '\0')) << Case.Name;
        const TBitmap Bitmap = Shipped(Case.Name);
        EXPECT_EQ(Bitmap.Width(), Case.Width) << Case.Name;
        EXPECT_EQ(Bitmap.Height(), Case.Height) << Case.Name;
    }
}

double Luminance(QRgb Colour) {
    // The weights add up to 1, so the result runs from 0 for black to 255 for white.
    return 0.299 * qRed(Colour) + 0.587 * qGreen(Colour) + 0.114 * qBlue(Colour);
}

// How far Colour leans from grey towards the key's hue, in the key's own units.
double TowardsKey(QRgb Colour, QRgb Key) {
    // Taking each colour's mean away leaves only its hue, and the dot product measures how much of
    // that lies along the key's. Any grey gives 0 and the key itself 1; with a key of (255, 0,
    // 255), the darker (128, 0, 128) gives about 0.5. A hue opposite to the key gives a negative
    // number. The key must not be grey, or the divisor is 0.
    const double Grey = (qRed(Colour) + qGreen(Colour) + qBlue(Colour)) / 3.0;
    const double KeyGrey = (qRed(Key) + qGreen(Key) + qBlue(Key)) / 3.0;
    const double Kr = qRed(Key) - KeyGrey, Kg = qGreen(Key) - KeyGrey, Kb = qBlue(Key) - KeyGrey;
    const double Dot =
        (qRed(Colour) - Grey) * Kr + (qGreen(Colour) - Grey) * Kg + (qBlue(Colour) - Grey) * Kb;
    return Dot / (Kr * Kr + Kg * Kg + Kb * Kb);
}

TEST(ShippedPictures, CheckersAreWholeDiscsOnAKeyWithoutFringe) {
    const double Centre = Layout::CheckerSize / 2.0;
    double MeanLuminance[2] = {};
    int Index = 0;
    for (const char* Name : {"biely.bmp", "cierny.bmp"}) {
        const QImage Picture = Shipped(Name).Image();
        const QRgb Key = Picture.pixel(0, Picture.height() - 1);
        EXPECT_GT(std::max({qRed(Key), qGreen(Key), qBlue(Key)}) -
                      std::min({qRed(Key), qGreen(Key), qBlue(Key)}),
                  128)
            << Name << ": the key must be a vivid colour no checker uses";
        int DiscPixels = 0;
        for (int Y = 0; Y < Picture.height(); ++Y)
            for (int X = 0; X < Picture.width(); ++X) {
                const QRgb Colour = Picture.pixel(X, Y);
                // Measured from the middle of the pixel, hence the 0.5, to the middle of the
                // picture.
                const double Distance = std::hypot(X + 0.5 - Centre, Y + 0.5 - Centre);
                // Up to 1.5 pixels from the edge every pixel must belong to the checker. In the
                // ring beyond that either is allowed, so the rim may be stepped, but nothing
                // except the key may lie outside the full radius.
                if (Distance <= Centre - 1.5) {
                    EXPECT_NE(Colour, Key) << Name << " has a hole at " << X << ", " << Y;
                }
                if (Colour == Key)
                    continue;
                EXPECT_LE(Distance, Centre) << Name << " spills at " << X << ", " << Y;
                // A rim smoothed against the key would leave a coloured fringe on the board,
                // because drawing leaves out only pixels exactly equal to the key. A grey mixed
                // half and half with the key scores 0.5, well over the limit.
                EXPECT_LT(TowardsKey(Colour, Key), 0.15)
                    << Name << " blends into the key at " << X << ", " << Y;
                MeanLuminance[Index] += Luminance(Colour);
                ++DiscPixels;
            }
        // Index moves on only after the division, so white's mean is in 0 and black's in 1,
        // following the order of the names. Were no pixel counted, 0 / 0 would give NaN and the
        // comparison below would fail.
        MeanLuminance[Index++] /= DiscPixels;
    }
    EXPECT_GT(MeanLuminance[0] - MeanLuminance[1], 120) << "white and black must contrast";
}

TEST(ShippedPictures, BoardPointsStandAtTheirColumns) {
    using namespace Layout;
    const QImage Board = Shipped("board.bmp").Image();
    const int Y = StackBaseY + 8; // low on the points, where they are widest
    // Straight distance between two colours in red, green and blue, from 0 to about 442 between
    // black and white.
    auto Distance = [](QRgb A, QRgb B) {
        return std::hypot(qRed(A) - qRed(B), qGreen(A) - qGreen(B), qBlue(A) - qBlue(B));
    };
    for (int Point = 1; Point <= 24; ++Point) {
        const QRgb OnPoint = Board.pixel(PointX(Point), Y);
        // A checker on this point would start at PointX - PictureOffset, so this looks one pixel
        // to the left of it, where the point's colour must already have ended.
        EXPECT_GT(Distance(OnPoint, Board.pixel(PointX(Point) - PictureOffset - 1, Y)), 60)
            << "left of point " << Point;
        EXPECT_GT(Distance(OnPoint, Board.pixel(PointX(Point) + PictureOffset, Y)), 60)
            << "right of point " << Point;
        // Points alternate between two colours, so each must match the next but one exactly. The
        // last pair is 22 and 24.
        if (Point + 2 <= 24) {
            EXPECT_EQ(OnPoint, Board.pixel(PointX(Point + 2), Y)) << "point " << Point;
        }
    }
}

TEST(ShippedPictures, DiceLabelSitsOnOneQuietColour) {
    using namespace Layout;
    const QImage Board = Shipped("board.bmp").Image();
    // The corner pixel sets the colour for the whole 72 by 14 area. The match is exact, so even a
    // faint texture or shading under the label fails.
    const QRgb Panel = Board.pixel(DiceLabelX, DiceLabelY);
    for (int Y = DiceLabelY; Y < DiceLabelY + 14; ++Y)
        for (int X = DiceLabelX; X < DiceLabelX + 72; ++X)
            EXPECT_EQ(Board.pixel(X, Y), Panel) << X << ", " << Y;
}

} // namespace
