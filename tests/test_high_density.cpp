// The board on screens that Qt scales and at a zoom: presses reach the board pixel they
// are on, and a whole number of screen pixels a board pixel draws each as a sharp square.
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

TEST_F(ScaledBoardTest, AtAZoomPressesAndMovesReachTheBoardPixelThePointerIsOn) {
    // The pointer in the control's pixels, at a zoom and the screen's scale together.
    // clang-format off
    const struct {
        int Zoom;
        QPointF At;
        Reported Pixel;
    } Cases[] = {
        {2, {1166.0, 308.0}, {583, 154}},
        {2, {1167.5, 309.5}, {583, 154}}, // scale 2: the last device pixel of the square
        {2, {1168.0, 310.0}, {584, 155}},
        {3, {1751.6666, 464.6666}, {583, 154}}, // scale 1.5
        {3, {1752.0, 465.0}, {584, 155}},
        {4, {2463.75, 779.75}, {615, 194}}, // the board's last pixel, scale 4
        {2, {-0.5, -2.5}, {-1, -2}},        // a move held beyond the left and top edges
    };
    // clang-format on
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Zoom << ": " << Case.At.x() << ", " << Case.At.y());
        Board->SetZoom(Case.Zoom);
        EXPECT_EQ(Board->size(), QSize(BoardWidth, BoardHeight) * Case.Zoom);
        Presses.clear();
        Moves.clear();
        Send(QEvent::MouseButtonPress, Case.At);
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
    QImage Shot(Board.size() * Scale, QImage::Format_RGB32);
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

    // A zoom of 2 on a screen scaled by 1.5 shows each board pixel as 3 × 3 pixels.
    Board.SetZoom(2);
    const QImage Zoomed = PaintedAt(Board, 1.5);
    ASSERT_EQ(Zoomed.size(), QSize(BoardWidth, BoardHeight) * 3);
    int Wrong = 0;
    for (int Y = 0; Y < Zoomed.height(); ++Y)
        for (int X = 0; X < Zoomed.width(); ++X)
            Wrong += Zoomed.pixel(X, Y) != Surface.pixel(X / 3, Y / 3);
    EXPECT_EQ(Wrong, 0) << "device pixels unlike their board pixel at a zoom of 2 and scale 1.5";

    // At a fractional number of screen pixels a board pixel the picture is smoothed:
    // colours appear that none of the board pixels around the point has, which no
    // choice of nearest pixel gives. So at a scale of 1.5, and at 1.25 with a zoom of 2.
    for (const auto& [Zoom, Scale] : {std::pair(1, 1.5), std::pair(2, 1.25)}) {
        SCOPED_TRACE(Scale);
        Board.SetZoom(Zoom);
        const double Step = Zoom * Scale;
        const QImage Smoothed = PaintedAt(Board, Scale);
        int Blended = 0;
        for (int Y = 0; Y < Smoothed.height(); ++Y)
            for (int X = 0; X < Smoothed.width(); ++X)
                Blended += !AmongNeighbours(Surface, Smoothed.pixel(X, Y), X / Step, Y / Step);
        EXPECT_GT(Blended, Smoothed.width() * Smoothed.height() / 100);
    }
}

} // namespace
