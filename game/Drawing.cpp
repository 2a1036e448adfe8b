/*
 * Repaints the whole board from the checkers' stored centres, back to front: the board, the
 * checkers by slot, then the one in hand. StackPoints only changes centres, so its result shows at
 * the next Redraw.
 */
#include "game/Layout.h"
#include "game/Unit2.h"
#include "platform/Graphics.h"

void THra::Redraw(int32_t X, int32_t Y) {
    Canvas->Draw(Layout::BoardOriginX, Layout::BoardOriginY, *BoardBitmap);
    if (Holding)
        Checkers[Selected]->MoveTo(X, Y);

    // Colour is matched as well as position, because a tray shares its number with the other
    // side's bar.
    struct OffTray {
        int Place;
        bool White;
        int Position;
    };
    for (const OffTray& Tray : {OffTray{PlaceBlackOff, false, LowestPosition},
                                OffTray{PlaceWhiteOff, true, HighestPosition}}) {
        if (Places[Tray.Place]->Count <= 0)
            continue;
        int Laid = 0;
        for (int I = FirstChecker; I <= LastChecker; ++I) {
            TPanak& Checker = *Checkers[I];
            if (Checker.White == Tray.White && Checker.Position == Tray.Position)
                Checker.MoveTo(Checker.X, Layout::OffTrayCheckerY(Laid++));
        }
    }

    for (int I = FirstChecker; I <= LastChecker; ++I)
        DrawChecker(I);
    // Painted a second time so that no checker in a higher slot covers it.
    if (Holding)
        DrawChecker(Selected);
}

void THra::StackPoints() {
    for (int Point = FirstPoint; Point <= LastPoint; ++Point) {
        const TPlocha& Place = *Places[Point];
        if (Place.Count <= 0)
            continue;
        // Checkers are laid bottom up in slot order, at Y 166, 144, 122 and so on. Position is
        // enough to find them, as a point shares its number with no bar or tray.
        int Laid = 0;
        for (int I = FirstChecker; I <= LastChecker; ++I)
            if (Checkers[I]->Position == Place.Number)
                Checkers[I]->MoveTo(Place.X, Layout::PointCheckerY(Laid++));
    }
}

void THra::DrawChecker(int I) {
    const TPanak& Checker = *Checkers[I];
    // Draw takes the top-left corner: a centre at (90, 166) becomes (79, 155).
    Canvas->Draw(Checker.X - Layout::PictureOffset, Checker.Y - Layout::PictureOffset,
                 Checker.White ? *WhiteBitmap : *BlackBitmap);
}
