#pragma once

#include "game/Unit2.h"
#include "platform/Image.h"

// The keyboard's place on the board, one of the 28 places. Left and Right go along
// the row as the board shows it (black's tray, points 1 to 24, white's tray) or
// between the two bars; Up goes to the bar above that half of the row, Down back to
// the row; Home and End go to the trays.
class TKeyboardCursor {
public:
    int Place() const { return Current; }
    // False for a key that does not move the cursor.
    bool Move(TKey Key);
    void MoveTo(int Place);

private:
    int Current = FirstPoint;
    int RowPlace = FirstPoint; // where Down leads back to, from the bar of the same half
};
