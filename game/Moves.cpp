#include "game/Layout.h"
#include "game/Unit2.h"
#include "platform/Dialogs.h"
#include "platform/Menus.h"

#include <cstdlib>

namespace {

const std::string WinText = "Vyhral si!!! Pokračujte stlačením OK";
const std::string WinCaption = "Backgammon - Výhra";

bool InBarZone(int32_t X, int32_t Y, int32_t BarX) {
    return std::abs(X - BarX) < Layout::BarZoneHalfWidth &&
           std::abs(Y - Layout::BarRowY) < Layout::BarZoneHalfHeight;
}

bool InBoardZone(int32_t X, int32_t Y) {
    return std::abs(Y - Layout::BoardZoneCentreY) < Layout::BoardZoneHalfHeight &&
           X > Layout::BoardZoneLeft && X < Layout::BoardZoneRight;
}

bool IsHit(int32_t CentreX, int32_t CentreY, int32_t X, int32_t Y) {
    return std::abs(CentreX - X) <= Layout::HitHalfSize &&
           std::abs(CentreY - Y) <= Layout::HitHalfSize && X > Layout::PointerWindowLeft &&
           X < Layout::PointerWindowRight;
}

// The centre of the checker that becomes the Count-th on a bar.
int32_t BarSlotX(int Bar, int32_t Count) {
    return Bar == PlaceWhiteBar ? Layout::WhiteBarCheckerX(Count - 1)
                                : Layout::BlackBarCheckerX(Count - 1);
}

enum class TLanding { Placed, Hit, Refused };

// What a move of Distance onto Place does with the held checker: the first rule that
// applies, in order. A move back onto its own place needs no die and meets no test.
TLanding LandingOn(const TPlocha& Place, const TPanak& Held, int32_t Distance, int DieUsed) {
    if (Distance == 0)
        return TLanding::Placed;
    if (DieUsed == 0)
        return TLanding::Refused;
    if (Place.Count == 0)
        return TLanding::Placed;
    if (Place.Count == 1 && Place.White != Held.White)
        return TLanding::Hit;
    const bool AtOffTray = Place.Number == LowestPosition || Place.Number == HighestPosition;
    if ((Place.Count < ClosedPointCount && Place.White == Held.White) || AtOffTray)
        return TLanding::Placed;
    return TLanding::Refused;
}

} // namespace

void THra::PickUp(int32_t X, int32_t Y) {
    if (!Thrown)
        return;
    const bool WhiteBarTaken = Places[PlaceWhiteBar]->Count > 0;
    const bool BlackBarTaken = Places[PlaceBlackBar]->Count > 0;
    Selected = NoChecker;
    for (int I = FirstChecker; I <= LastChecker; ++I)
        if (IsHit(Checkers[I]->X, Checkers[I]->Y, X, Y))
            Selected = I;
    if (Selected == NoChecker)
        return;

    const TPanak& Checker = *Checkers[Selected];
    if ((WhiteToMove && WhiteBarTaken && Checker.Position != LowestPosition) ||
        (!WhiteToMove && BlackBarTaken && Checker.Position != HighestPosition)) {
        Selected = NoChecker;
        return;
    }
    if (Checker.White != WhiteToMove)
        return;

    if (WhiteToMove && WhiteBarTaken)
        --Places[PlaceWhiteBar]->Count;
    else if (!WhiteToMove && BlackBarTaken)
        --Places[PlaceBlackBar]->Count;
    else
        --Places[Checker.Position]->Count;
    Holding = true;
}

void THra::Drop(int32_t X, int32_t Y) {
    bool WhiteHome = true;
    bool BlackHome = true;
    for (int I = FirstChecker; I <= LastChecker; ++I) {
        const TPanak& Checker = *Checkers[I];
        if (Checker.White && Checker.Position < WhiteHomeLowest)
            WhiteHome = false;
        if (!Checker.White && Checker.Position > BlackHomeHighest)
            BlackHome = false;
    }

    const TPanak& Held = *Checkers[Selected];
    if (Held.Position == HighestPosition && InBarZone(X, Y, Layout::BlackBarX)) {
        ReturnToBar(PlaceBlackBar);
    } else if (Held.Position == LowestPosition && InBarZone(X, Y, Layout::WhiteBarX)) {
        ReturnToBar(PlaceWhiteBar);
    } else if (InBoardZone(X, Y)) {
        const int32_t Target = (X - Layout::TargetOffset) / Layout::TargetStep;
        const int32_t Lowest = WhiteToMove || !BlackHome ? FirstPoint : PlaceBlackOff;
        const int32_t Highest = WhiteToMove && WhiteHome ? PlaceWhiteOff : LastPoint;
        if (Target >= Lowest && Target <= Highest)
            PlaceOn(Target);
    }

    CapDice();
    if (HasWon(true) || HasWon(false)) {
        MessageBoxA(Owner, WinText, WinCaption, MB_OK);
        SaveItem->SetEnabled(false);
        PutBackHeldChecker();
        Thrown = false;
    }
    ShowDice();
}

void THra::PlaceOn(int32_t Target) {
    TPanak& Held = *Checkers[Selected];
    TPlocha& Place = *Places[Target];
    int32_t Distance = Place.Number - Held.Position;
    if (!WhiteToMove)
        Distance = -Distance;
    int DieUsed = 0;
    for (int I = 1; I <= 4; ++I)
        if (Dice[I] == Distance)
            DieUsed = I;

    const TLanding Landing = LandingOn(Place, Held, Distance, DieUsed);
    if (Landing == TLanding::Refused)
        return;
    if (Distance == 0)
        DieUsed = 0;

    if (Landing == TLanding::Hit) {
        for (int I = FirstChecker; I <= LastChecker; ++I)
            if (Checkers[I]->Position == Target)
                LayOnBar(*Checkers[I], Checkers[I]->White ? PlaceWhiteBar : PlaceBlackBar);
    } else {
        ++Place.Count;
    }
    Place.White = Held.White;
    Held.Position = static_cast<uint8_t>(Target);
    Held.X = Place.X;
    Selected = NoChecker;
    if (DieUsed != 0)
        Dice[DieUsed] = 0;
    Holding = false;
}

// Bars are never laid out again: a checker takes the slot of the bar's new count.
void THra::LayOnBar(TPanak& Checker, int Bar) {
    const int32_t Count = ++Places[Bar]->Count;
    Checker.Position = static_cast<uint8_t>(Places[Bar]->Number);
    Checker.MoveTo(BarSlotX(Bar, Count), Layout::BarRowY);
}

void THra::ReturnToBar(int Bar) {
    LayOnBar(*Checkers[Selected], Bar);
    Selected = NoChecker;
    Holding = false;
}

bool THra::HasWon(bool White) const {
    const int32_t Home = White ? HighestPosition : LowestPosition;
    for (int I = FirstChecker; I <= LastChecker; ++I)
        if (Checkers[I]->White == White && Checkers[I]->Position != Home)
            return false;
    return true;
}

void THra::PutBackHeldChecker() {
    if (!Holding)
        return;
    TPanak& Held = *Checkers[Selected];
    const int Place = CountingPlace(Held);
    if (Place == PlaceWhiteBar || Place == PlaceBlackBar) {
        ReturnToBar(Place);
        return;
    }
    ++Places[Place]->Count;
    Held.MoveTo(Places[Place]->X, Held.Y);
    Selected = NoChecker;
    Holding = false;
    StackPoints();
}
