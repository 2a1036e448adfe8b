// The board on screens that Qt scales: presses reach the board pixel they are on,
// and a whole scale draws each board pixel as a sharp square.
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "tests/Fixtures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int BoardWidth = 616;
constexpr int BoardHeight = 195;

struct Reported {
    int X;
    int Y;
    bool operator==(const Reported&) const = default;
};

void PrintTo(const Reported& Point, std::ostream* Out) {
    *Out << '(' << Point.X << ", " << Point.Y << ')';
}

class ScaledBoardTest : public testing::Test {
protected:
    ScaledBoardTest() : Board(new TImage(&Host, BoardWidth, BoardHeight)) {
        Board->move(0, 19); // below a menu bar, as in the game's window
        Board->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
            Presses.push_back({X, Y});
        };
        Board->OnMouseMove = [this](TObject*, TShiftState, int X, int Y) {
            Moves.push_back({X, Y});
        };
    }

    // A press or move as Qt hands it to the board on a scaled screen: the board's
    // position rounded to whole logical pixels, the window's with its fraction.
    void Send(QEvent::Type Type, QPointF At) {
        const Qt::MouseButton Button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const QPointF InWindow = At + QPointF(Board->pos());
        QMouseEvent Event(Type, QPointF(At.toPoint()), InWindow, Host.mapToGlobal(InWindow), Button,
                          Button, Qt::NoModifier);
        QApplication::sendEvent(Board, &Event);
    }

    QWidget Host;
    TImage* Board;
    std::vector<Reported> Presses;
    std::vector<Reported> Moves;
};

TEST_F(ScaledBoardTest, PressesAndMovesReachTheBoardPixelThePointerIsOn) {
    // A device pixel at a scale of 2, 1.25 or 1.5 lies at a fraction of a board pixel.
    // clang-format off
    const struct {
        QPointF At;
        Reported Pixel;
    } Cases[] = {
        {{583.0, 154.0}, {583, 154}},
        {{583.5, 154.5}, {583, 154}},     // scale 2: the right half of the checker's last pixel
        {{10.8, 20.8}, {10, 20}},         // scale 1.25
        {{44.6666, 166.6666}, {44, 166}}, // scale 1.5
        {{615.5, 194.5}, {615, 194}},     // the board's last pixel
        {{-0.5, -0.25}, {-1, -1}},        // a move held beyond the left and top edges
    };
    // clang-format on
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.At.x() << ", " << Case.At.y());
        Presses.clear();
        Moves.clear();
        Send(QEvent::MouseButtonPress, Case.At);
        Send(QEvent::MouseButtonRelease, Case.At);
        Send(QEvent::MouseButtonDblClick, Case.At);
        Send(QEvent::MouseMove, Case.At);
        EXPECT_EQ(Presses, std::vector<Reported>(2, Case.Pixel)) << "press and double click";
        EXPECT_EQ(Moves, std::vector<Reported>{Case.Pixel});
    }
}

TEST_F(ScaledBoardTest, AnEventMadeForTheBoardAloneCountsWhereItSays) {
    // No window position: what benchmarks and tests send straight to the control.
    QMouseEvent Press(QEvent::MouseButtonPress, QPointF(297, 166), Board->mapToGlobal(QPoint()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Board, &Press);
    EXPECT_EQ(Presses, std::vector<Reported>({{297, 166}}));
}

// The board painted onto a picture of the given scale.
QImage PaintedAt(TImage& Board, qreal Scale) {
    QImage Shot(QSize(BoardWidth, BoardHeight) * Scale, QImage::Format_RGB32);
    Shot.setDevicePixelRatio(Scale);
    Shot.fill(Qt::black);
    Board.render(&Shot);
    return Shot;
}

// Whether Colour is that of a board pixel at most one pixel from (X, Y).
bool AmongNeighbours(const QImage& Surface, QRgb Colour, double X, double Y) {
    for (int Row = int(Y) - 1; Row <= int(Y) + 1; ++Row)
        for (int Column = int(X) - 1; Column <= int(X) + 1; ++Column)
            if (Surface.valid(Column, Row) && Surface.pixel(Column, Row) == Colour)
                return true;
    return false;
}

TEST_F(ScaledBoardTest, AtAWholeScaleEveryBoardPixelIsASharpSquare) {
    TImage& Board = *this->Board;
    WorkFolder Folder;
    Folder.CopyData();
    TBitmap Picture;
    Picture.LoadFromFile("board.bmp");
    Board.Canvas()->Draw(0, 0, Picture);
    const QImage& Surface = Board.Canvas()->Surface();

    for (const int Scale : {2, 3}) {
        SCOPED_TRACE(Scale);
        const QImage Shot = PaintedAt(Board, Scale);
        int Wrong = 0;
        for (int Y = 0; Y < Shot.height(); ++Y)
            for (int X = 0; X < Shot.width(); ++X)
                Wrong += Shot.pixel(X, Y) != Surface.pixel(X / Scale, Y / Scale);
        EXPECT_EQ(Wrong, 0) << "device pixels unlike their board pixel";
    }

    // At a fractional scale the picture is smoothed: colours appear that none of the
    // board pixels around the point has, which no choice of nearest pixel gives.
    const QImage Smoothed = PaintedAt(Board, 1.5);
    int Blended = 0;
    for (int Y = 0; Y < Smoothed.height(); ++Y)
        for (int X = 0; X < Smoothed.width(); ++X)
            Blended += !AmongNeighbours(Surface, Smoothed.pixel(X, Y), X / 1.5, Y / 1.5);
    EXPECT_GT(Blended, Smoothed.width() * Smoothed.height() / 100);
}

} // namespace
