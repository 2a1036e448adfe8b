#include "ui/KeyboardCursor.h"

#include "game/Layout.h"

namespace {

// White's bar stands over the left half of the row, black's over the right half.
int BarOver(int RowPlace) {
    return RowPlace <= LastPoint / 2 ? PlaceWhiteBar : PlaceBlackBar;
}

// The point whose column lies nearest below a bar's centre.
int PointBelow(int Bar) {
    return (PlaceX(Bar) - Layout::PointColumnBase + Layout::PointColumnStep / 2) /
           Layout::PointColumnStep;
}

} // namespace

bool TKeyboardCursor::Move(TKey Key) {
    switch (Key) {
    case vkLeft:
        if (IsBar(Current))
            Current = PlaceWhiteBar;
        else if (Current > PlaceBlackOff)
            MoveTo(Current - 1);
        return true;
    case vkRight:
        if (IsBar(Current))
            Current = PlaceBlackBar;
        else if (Current < PlaceWhiteOff)
            MoveTo(Current + 1);
        return true;
    case vkUp:
        if (!IsBar(Current))
            Current = BarOver(Current);
        return true;
    case vkDown:
        if (IsBar(Current))
            MoveTo(BarOver(RowPlace) == Current ? RowPlace : PointBelow(Current));
        return true;
    case vkHome:
        MoveTo(PlaceBlackOff);
        return true;
    case vkEnd:
        MoveTo(PlaceWhiteOff);
        return true;
    default:
        return false;
    }
}

void TKeyboardCursor::MoveTo(int Place) {
    Current = Place;
    if (!IsBar(Place))
        RowPlace = Place;
}
