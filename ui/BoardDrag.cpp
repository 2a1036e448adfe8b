#include "ui/BoardDrag.h"

#include <cstdlib>

namespace {

// Measured along each axis rather than as Qt's Manhattan length: every slip that
// stayed a click under the double-click distance of before still does, also a
// diagonal one.
bool Dragged(TPoint From, TPoint To) {
    const int Distance = StartDragDistance();
    return std::abs(To.X - From.X) >= Distance || std::abs(To.Y - From.Y) >= Distance;
}

} // namespace

void TBoardDrag::Pressed(TPoint At, int Lifted) {
    PressedAt = At;
    Carried = Lifted;
}

bool TBoardDrag::Released(TMouseButton Button, TPoint At, int Held) {
    const bool Drops =
        Button == mbLeft && Carried != NoChecker && Held == Carried && Dragged(PressedAt, At);
    Carried = NoChecker;
    return Drops;
}
