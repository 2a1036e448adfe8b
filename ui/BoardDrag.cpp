#include "ui/BoardDrag.h"

#include <cstdlib>

void TBoardDrag::Pressed(TPoint At, int Lifted) {
    PressedAt = At;
    Carried = Lifted;
}

bool TBoardDrag::Released(TMouseButton Button, TPoint At, int Held) {
    if (Button != mbLeft)
        return false;
    const bool Drops = Carried != NoChecker && Held == Carried &&
                       (std::abs(At.X - PressedAt.X) > DoubleClickDistance() ||
                        std::abs(At.Y - PressedAt.Y) > DoubleClickDistance());
    Carried = NoChecker;
    return Drops;
}
