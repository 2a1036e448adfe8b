/*
 * Translates between a place on the board, where every tray and bar is distinct, and the position
 * number a checker stores, where a side's tray shares its number with the other side's bar.
 * CountingPlace uses the checker's colour to undo that sharing, and PlaceNumber goes the other
 * way. PlaceX and LaidCentre turn a place into coordinates from the layout.
 */
#include "game/Layout.h"
#include "game/Unit2.h"

TPlocha::TPlocha(bool White, int32_t Number, int32_t X, int32_t Count)
    : White(White), Count(Count), X(X), Number(Number) {}

TPanak::TPanak(int32_t X, int32_t Y, uint8_t Position, bool White) {
    MoveTo(X, Y);
    this->Position = Position;
    this->White = White;
}

void TPanak::MoveTo(int32_t X, int32_t Y) {
    this->X = X;
    this->Y = Y;
}

int32_t PlaceX(int Place) {
    switch (Place) {
    case PlaceBlackOff:
        return Layout::BlackOffX;
    case PlaceWhiteOff:
        return Layout::WhiteOffX;
    case PlaceWhiteBar:
        return Layout::WhiteBarX;
    case PlaceBlackBar:
        return Layout::BlackBarX;
    default:
        return Layout::PointX(Place);
    }
}

int32_t PlaceNumber(int Place) {
    switch (Place) {
    case PlaceWhiteBar:
        return LowestPosition;
    case PlaceBlackBar:
        return HighestPosition;
    default:
        return Place;
    }
}

// At LowestPosition a white checker waits on its bar while a black one is borne off; at
// HighestPosition it is the reverse. Any other position is the point itself.
int CountingPlace(const TPanak& Checker) {
    if (Checker.Position == LowestPosition)
        return Checker.White ? PlaceWhiteBar : PlaceBlackOff;
    if (Checker.Position == HighestPosition)
        return Checker.White ? PlaceWhiteOff : PlaceBlackBar;
    return Checker.Position;
}

// K moves a checker along Y in trays and on points, but along X on a bar, whose row has one fixed
// Y.
std::pair<int32_t, int32_t> LaidCentre(int Place, int K) {
    switch (Place) {
    case PlaceBlackOff:
    case PlaceWhiteOff:
        return {PlaceX(Place), Layout::OffTrayCheckerY(K)};
    case PlaceWhiteBar:
        return {Layout::WhiteBarCheckerX(K), Layout::BarRowY};
    case PlaceBlackBar:
        return {Layout::BlackBarCheckerX(K), Layout::BarRowY};
    default:
        return {PlaceX(Place), Layout::PointCheckerY(K)};
    }
}
