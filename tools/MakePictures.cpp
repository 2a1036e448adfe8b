// Draws the program's three pictures from the board geometry in game/Layout.h:
// board.bmp (the board), biely.bmp and cierny.bmp (the white and the black
// checker), all 24-bit BMP. To regenerate them after changing this file or the
// geometry, from the top of the source tree:
//
//     cmake --build build/dev --target zarivet_pictures
//     build/dev/tools/zarivet_pictures data
//
// and commit the three files. The output depends only on this code and Qt's
// rasteriser; the digits are drawn from a pixel font below, not a system font.

#include "game/Layout.h"
#include "tools/CheckerColours.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

using namespace Layout;

// Board colours.
const QColor WoodDark(0x4a, 0x2c, 0x18);
const QColor WoodLight(0x7a, 0x4b, 0x2a);
const QColor Groove(0x2e, 0x1b, 0x0e);
const QColor FieldHome(0xd4, 0xbb, 0x8c);
const QColor FieldOuter(0xea, 0xdc, 0xb8);
const QColor PointRed(0xa8, 0x3a, 0x2c);
const QColor PointGreen(0x2f, 0x5e, 0x4a);
const QColor Brass(0xc9, 0xa2, 0x4e);
const QColor NumberLight(0xf2, 0xe6, 0xc8);
const QColor TrayFloor(0x2a, 0x4a, 0x3b);
const QColor LabelPanel(0xef, 0xef, 0xef);

// Checker colours: the key stands for "no pixel" and must never occur in a disc.
const QColor Key(0xff, 0x00, 0xff);

// Regions of the board, all derived from the checkers' places.
const int CheckerLeft = -PictureOffset;               // a checker's left edge from its X
const int CheckerRight = CheckerSize - PictureOffset; // one past its right edge
const int FieldLeft = PointX(1) + CheckerLeft - 3;    // the playing field around the points
const int FieldRight = PointX(24) + CheckerRight + 3;
const int FieldBottom = StackBaseY + CheckerRight + 2;
const int FieldTop = BarRowY + CheckerRight + 8;
const int PointTipY = PointCheckerY(4) + 2;
const int NumberTop = FieldBottom + 4;
const int BarTrayTop = BarRowY + CheckerLeft - 3;
const int BarTrayBottom = BarRowY + CheckerRight + 3;
const int TrayDepth = 15; // checkers a tray must hold
const int OffTrayTop = OffTrayCheckerY(TrayDepth - 1) + CheckerLeft - 4;
const int DicePanelLeft = DiceLabelX - 7;
const int DicePanelTop = DiceLabelY - 6;
const int DicePanelWidth = 88;
const int DicePanelHeight = 26;

// The board divides into quarters after points 6, 12 and 18.
constexpr int QuarterSize = 6;
int GapAfterPoint(int Point) {
    return PointX(Point) + CheckerRight;
}

// 5 × 7 digits.
const std::array<std::array<const char*, 7>, 10> Digits{{
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"####.", "....#", "....#", ".###.", "....#", "....#", "####."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
}};
constexpr int DigitWidth = 5;
constexpr int DigitHeight = 7;

// A small deterministic hash for the wood's grain.
double Noise(int X, int Y) {
    uint32_t Value = static_cast<uint32_t>(X) * 374761393u + static_cast<uint32_t>(Y) * 668265263u;
    Value = (Value ^ (Value >> 13)) * 1274126177u;
    return ((Value ^ (Value >> 16)) & 0xffff) / 65535.0;
}

void PaintWood(QImage& Board) {
    for (int Y = 0; Y < Board.height(); ++Y)
        for (int X = 0; X < Board.width(); ++X) {
            const double Grain =
                0.5 + 0.5 * std::sin(Y * 0.9 + std::sin(X * 0.021 + Y * 0.13) * 2.5);
            const double T = 0.35 + 0.35 * Grain + 0.12 * Noise(X / 7, Y);
            Board.setPixelColor(X, Y, Mix(WoodDark, WoodLight, T));
        }
}

// A sunken rectangle: dark floor, shadow above and left, light lip below and right.
void PaintRecess(QPainter& Painter, const QRect& Area, const QColor& Floor) {
    Painter.fillRect(Area, Floor);
    Painter.fillRect(QRect(Area.left(), Area.top(), Area.width(), 1), Groove.darker(140));
    Painter.fillRect(QRect(Area.left(), Area.top(), 1, Area.height()), Groove.darker(140));
    Painter.fillRect(QRect(Area.left(), Area.bottom() + 1, Area.width() + 1, 1),
                     WoodLight.lighter(125));
    Painter.fillRect(QRect(Area.right() + 1, Area.top(), 1, Area.height() + 1),
                     WoodLight.lighter(125));
}

void PaintField(QPainter& Painter) {
    const QRect Field(FieldLeft, FieldTop, FieldRight - FieldLeft, FieldBottom - FieldTop);
    PaintRecess(Painter, Field, FieldOuter);
    // Home boards in a deeper tone, so the four quarters read at a glance.
    const QRect BlackHome(FieldLeft, FieldTop, GapAfterPoint(QuarterSize) - FieldLeft,
                          FieldBottom - FieldTop);
    const QRect WhiteHome(GapAfterPoint(3 * QuarterSize) + 1, FieldTop,
                          FieldRight - GapAfterPoint(3 * QuarterSize) - 1, FieldBottom - FieldTop);
    Painter.fillRect(BlackHome.adjusted(1, 1, 0, 0), FieldHome);
    Painter.fillRect(WhiteHome.adjusted(0, 1, 0, 0), FieldHome);
    for (int Quarter = 1; Quarter <= 3; ++Quarter)
        Painter.fillRect(QRect(GapAfterPoint(Quarter * QuarterSize), FieldTop + 1, 1,
                               FieldBottom - FieldTop - 1),
                         Brass);
}

void PaintPoints(QPainter& Painter) {
    Painter.setRenderHint(QPainter::Antialiasing, true);
    Painter.setPen(Qt::NoPen);
    const double HalfBase = 10.5;
    for (int Point = 1; Point <= 24; ++Point) {
        // A checker's picture covers [X - 11, X + 11), so its point is centred on X itself.
        const double Centre = PointX(Point);
        QPainterPath Shape;
        Shape.moveTo(Centre - HalfBase, FieldBottom);
        Shape.lineTo(Centre, PointTipY);
        Shape.lineTo(Centre + HalfBase, FieldBottom);
        Shape.closeSubpath();
        const QColor& Colour = Point % 2 ? PointRed : PointGreen;
        Painter.setBrush(Colour);
        Painter.drawPath(Shape);
    }
    Painter.setRenderHint(QPainter::Antialiasing, false);
}

void PaintDigit(QImage& Board, int Left, int Top, int Digit, const QColor& Colour,
                const QColor& Shadow) {
    for (int Row = 0; Row < DigitHeight; ++Row)
        for (int Column = 0; Column < DigitWidth; ++Column)
            if (Digits[Digit][Row][Column] == '#') {
                Board.setPixelColor(Left + Column + 1, Top + Row + 1, Shadow);
                Board.setPixelColor(Left + Column, Top + Row, Colour);
            }
}

void PaintNumbers(QImage& Board) {
    for (int Point = 1; Point <= 24; ++Point) {
        const QString Text = QString::number(Point);
        const int Width = Text.size() * (DigitWidth + 1) - 1;
        int Left = PointX(Point) - Width / 2;
        for (QChar Character : Text) {
            PaintDigit(Board, Left, NumberTop, Character.digitValue(), NumberLight, Groove);
            Left += DigitWidth + 1;
        }
    }
}

void PaintTrays(QPainter& Painter) {
    const int WhiteBarLeft = WhiteBarCheckerX(0) + CheckerLeft - 3;
    const int WhiteBarRight = WhiteBarCheckerX(5) + CheckerRight + 3;
    const int BlackBarLeft = BlackBarCheckerX(5) + CheckerLeft - 3;
    const int BlackBarRight = BlackBarCheckerX(0) + CheckerRight + 3;
    PaintRecess(
        Painter,
        QRect(WhiteBarLeft, BarTrayTop, WhiteBarRight - WhiteBarLeft, BarTrayBottom - BarTrayTop),
        TrayFloor);
    PaintRecess(
        Painter,
        QRect(BlackBarLeft, BarTrayTop, BlackBarRight - BlackBarLeft, BarTrayBottom - BarTrayTop),
        TrayFloor);
    for (int X : {BlackOffX, WhiteOffX}) {
        const int Left = X + CheckerLeft - 2;
        PaintRecess(Painter, QRect(Left, OffTrayTop, CheckerSize + 4, FieldBottom - OffTrayTop),
                    TrayFloor);
    }
}

void PaintDicePanel(QPainter& Painter) {
    const QRect Panel(DicePanelLeft, DicePanelTop, DicePanelWidth, DicePanelHeight);
    Painter.fillRect(Panel.adjusted(-2, -2, 2, 2), Brass);
    PaintRecess(Painter, Panel, LabelPanel);
}

QImage DrawBoard() {
    QImage Board(BoardWidth, BoardHeight, QImage::Format_RGB32);
    PaintWood(Board);
    {
        QPainter Painter(&Board);
        PaintField(Painter);
        PaintPoints(Painter);
        PaintTrays(Painter);
        PaintDicePanel(Painter);
    }
    PaintNumbers(Board);
    return Board;
}

// The colour of a checker at a point of its face, (0, 0) being its centre.
QColor CheckerShade(const TCheckerColours& Colours, double X, double Y) {
    const double Radius = std::hypot(X, Y);
    const double Radial = CheckerSize / 2.0;
    if (Radius > Radial - 1.0)
        return Colours.Edge;
    if (Radius > Radial - 3.2)
        return Colours.Rim;
    if (Radius > Radial - 4.4)
        return Colours.Groove;
    // A soft light from the top left over the face.
    const double Light = std::max(0.0, 1.0 - std::hypot(X + 2.5, Y + 2.5) / 6.5);
    return Mix(Colours.Face, Colours.Light, Light * 0.8);
}

// The disc covers whole pixels only, so its edge never blends into the key;
// inside, each pixel averages the face over a grid of samples.
QImage DrawChecker(const TCheckerColours& Colours) {
    QImage Checker(CheckerSize, CheckerSize, QImage::Format_RGB32);
    const double Centre = CheckerSize / 2.0;
    const double DiscRadius = Centre - 0.1;
    constexpr int Samples = 4;
    for (int Y = 0; Y < CheckerSize; ++Y)
        for (int X = 0; X < CheckerSize; ++X) {
            if (std::hypot(X + 0.5 - Centre, Y + 0.5 - Centre) > DiscRadius) {
                Checker.setPixelColor(X, Y, Key);
                continue;
            }
            double Red = 0, Green = 0, Blue = 0;
            for (int Sy = 0; Sy < Samples; ++Sy)
                for (int Sx = 0; Sx < Samples; ++Sx) {
                    const QColor Shade = CheckerShade(Colours, X + (Sx + 0.5) / Samples - Centre,
                                                      Y + (Sy + 0.5) / Samples - Centre);
                    Red += Shade.redF();
                    Green += Shade.greenF();
                    Blue += Shade.blueF();
                }
            constexpr double Count = Samples * Samples;
            Checker.setPixelColor(X, Y, QColor::fromRgbF(Red / Count, Green / Count, Blue / Count));
        }
    return Checker;
}

bool Save(const QImage& Picture, const QString& Folder, const char* Name) {
    const QString Path = Folder + '/' + Name;
    if (Picture.save(Path, "BMP"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(Path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    const QString Folder = QString::fromLocal8Bit(argv[1]);
    const bool Written = Save(DrawBoard(), Folder, "board.bmp") &&
                         Save(DrawChecker(WhiteChecker), Folder, "biely.bmp") &&
                         Save(DrawChecker(BlackChecker), Folder, "cierny.bmp");
    return Written ? 0 : 1;
}
