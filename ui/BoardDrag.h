#pragma once

#include "game/Unit2.h"
#include "platform/Image.h"

// A checker lifted by a left press and carried with the button held is put down
// where the button is released, as a second press there would: unless the release
// lies within the start-drag distance of the press, so that a click that slips a
// little stays a click. Another button let go during the drag ends it with no drop.
class TBoardDrag {
public:
    // A left press; Lifted is the slot of the checker it lifted, or NoChecker.
    void Pressed(TPoint At, int Lifted);
    // The release of a mouse button, with the slot of the checker now in hand (or
    // NoChecker): true when it drops the checker the press lifted.
    bool Released(TMouseButton Button, TPoint At, int Held);

private:
    TPoint PressedAt{};
    int Carried = NoChecker;
};
