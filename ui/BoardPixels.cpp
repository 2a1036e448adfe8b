#include "ui/BoardPixels.h"

#include "game/Layout.h"
#include "game/MoveQuestions.h"

namespace {

constexpr int CheckerHalf = Layout::CheckerSize / 2;

// The highest pixel row of the board zone: a held checker drawn there clears a stack
// of four.
constexpr int BoardZoneTop = Layout::BoardZoneCentreY - Layout::BoardZoneHalfHeight + 1;

// A point's or off-tray's frame reaches from under the bars to under its lowest checker.
constexpr int RowFrameTop = Layout::BarRowY + CheckerHalf + 8;
constexpr int RowFrameBottom = Layout::StackBaseY + CheckerHalf + 3;
constexpr int TrayFrameHalfWidth = CheckerHalf + 2;
// A bar's frame lies around the recess of its first six checkers.
constexpr int BarSlots = 6;
constexpr int BarFrameMargin = 5;
constexpr int BarFrameTop = Layout::BarRowY - CheckerHalf - BarFrameMargin;
constexpr int BarFrameBottom = Layout::BarRowY + CheckerHalf + BarFrameMargin;

} // namespace

TPoint PickPixel(const THra& Game, int Place) {
    const int Top = TopChecker(Game, Place);
    if (Top != NoChecker)
        return {Game.Checkers[Top]->X, Game.Checkers[Top]->Y};
    return {PlaceX(Place), IsBar(Place) ? Layout::BarRowY : Layout::StackBaseY};
}

TPoint DropPixel(int Place) {
    return {PlaceX(Place), IsBar(Place) ? Layout::BarRowY : BoardZoneTop};
}

TRect PlaceFrame(int Place) {
    switch (Place) {
    case PlaceWhiteBar:
        return {Layout::WhiteBarCheckerX(0) - CheckerHalf - BarFrameMargin, BarFrameTop,
                Layout::WhiteBarCheckerX(BarSlots - 1) + CheckerHalf + BarFrameMargin,
                BarFrameBottom};
    case PlaceBlackBar:
        return {Layout::BlackBarCheckerX(BarSlots - 1) - CheckerHalf - BarFrameMargin, BarFrameTop,
                Layout::BlackBarCheckerX(0) + CheckerHalf + BarFrameMargin, BarFrameBottom};
    case PlaceBlackOff:
    case PlaceWhiteOff:
        return {PlaceX(Place) - TrayFrameHalfWidth, RowFrameTop,
                PlaceX(Place) + TrayFrameHalfWidth + 1, RowFrameBottom};
    default:
        return {PlaceX(Place) - CheckerHalf, RowFrameTop, PlaceX(Place) + CheckerHalf + 1,
                RowFrameBottom};
    }
}
