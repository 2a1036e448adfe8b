/*
 * Judges lifts and drops without changing the game. LiftVerdictAt and DropVerdictAt turn a pixel
 * into a slot or a place and pass it to LiftVerdict and DropVerdict, which hold the rules and can
 * also be asked directly. Where several refusals apply, the order of the tests decides which one
 * is reported.
 */
#include "game/Layout.h"
#include "game/Unit2.h"

#include <cstdlib>

namespace {

bool InBarZone(int32_t X, int32_t Y, int32_t BarX) {
    return std::abs(X - BarX) < Layout::BarZoneHalfWidth &&
           std::abs(Y - Layout::BarRowY) < Layout::BarZoneHalfHeight;
}

// The bounds are exclusive, leaving X 8 to 608 and Y 74 to 172, which does not meet the bar zones
// at Y 30 to 50.
bool InBoardZone(int32_t X, int32_t Y) {
    return std::abs(Y - Layout::BoardZoneCentreY) < Layout::BoardZoneHalfHeight &&
           X > Layout::BoardZoneLeft && X < Layout::BoardZoneRight;
}

bool Covers(const TPanak& Checker, int32_t X, int32_t Y) {
    return std::abs(Checker.X - X) <= Layout::HitHalfSize &&
           std::abs(Checker.Y - Y) <= Layout::HitHalfSize;
}

// The trays lie outside it: a borne-off checker is never lifted.
bool InPointerWindow(int32_t X) {
    return X > Layout::PointerWindowLeft && X < Layout::PointerWindowRight;
}

// What a move onto Place does with a checker, once a die shows the distance. An
// empty place takes it whatever colour it was last.
TDropVerdict LandingOn(const TPlocha& Place, const TPanak& Checker, TDropVerdict Verdict) {
    // Trays are exempt from the limit on a stack's height. The die and distance already in Verdict
    // are kept even when the place refuses the checker.
    const bool AtOffTray = Place.Number == LowestPosition || Place.Number == HighestPosition;
    const bool Open = Place.Count == 0 ||
                      (Place.Count < ClosedPointCount && Place.White == Checker.White) || AtOffTray;
    if (Place.Count == 1 && Place.White != Checker.White)
        Verdict.Outcome = TDropOutcome::Hit;
    else if (Open)
        Verdict.Outcome = TDropOutcome::Placed;
    else
        Verdict.Refusal = Place.White == Checker.White ? TDropRefusal::Full : TDropRefusal::Closed;
    return Verdict;
}

} // namespace

TLiftVerdict THra::LiftVerdictAt(int32_t X, int32_t Y) const {
    if (!Thrown)
        return {NoChecker, TLiftRefusal::NotThrown};
    int Slot = NoChecker;
    bool NearTray = false;
    // The loop does not stop at the first hit: where checkers overlap, the highest slot wins,
    // which is also the one painted last.
    for (int I = FirstChecker; I <= LastChecker; ++I) {
        if (!Covers(*Checkers[I], X, Y))
            continue;
        if (InPointerWindow(X))
            Slot = I;
        NearTray = NearTray || IsTray(CountingPlace(*Checkers[I]));
    }
    if (Slot == NoChecker)
        return {NoChecker, NearTray ? TLiftRefusal::BorneOff : TLiftRefusal::NoChecker};
    return LiftVerdict(Slot);
}

TLiftVerdict THra::LiftVerdict(int Slot) const {
    if (!Thrown)
        return {Slot, TLiftRefusal::NotThrown};
    if (Slot == NoChecker)
        return {Slot, TLiftRefusal::NoChecker};
    const TPanak& Checker = *Checkers[Slot];
    // Has to precede the bar test: a black checker in its tray has the same number as White's bar
    // and would pass there as a checker waiting to enter.
    if (IsTray(CountingPlace(Checker)))
        return {Slot, TLiftRefusal::BorneOff};
    const bool WhiteBarTaken = Places[PlaceWhiteBar]->Count > 0;
    const bool BlackBarTaken = Places[PlaceBlackBar]->Count > 0;
    if ((WhiteToMove && WhiteBarTaken && Checker.Position != LowestPosition) ||
        (!WhiteToMove && BlackBarTaken && Checker.Position != HighestPosition))
        return {Slot, TLiftRefusal::BarFirst};
    // Comes after the bar test, so with a checker on the own bar a press on an opposing point
    // checker answers BarFirst.
    if (Checker.White != WhiteToMove)
        return {Slot, TLiftRefusal::NotYours};
    return {Slot, TLiftRefusal::None};
}

// The bar zones test only the checker's position number, not the side to move.
TDropVerdict THra::DropVerdictAt(int Slot, int32_t X, int32_t Y) const {
    const TPanak& Checker = *Checkers[Slot];
    if (Checker.Position == HighestPosition && InBarZone(X, Y, Layout::BlackBarX))
        return DropVerdict(Slot, PlaceBlackBar);
    if (Checker.Position == LowestPosition && InBarZone(X, Y, Layout::WhiteBarX))
        return DropVerdict(Slot, PlaceWhiteBar);
    // Truncation makes X 8 to 13 place 0 instead of a negative one, and X 608 gives 594 / 23 = 25,
    // so the result stays between the two trays and is never a bar.
    if (InBoardZone(X, Y))
        return DropVerdict(Slot, (X - Layout::TargetOffset) / Layout::TargetStep);
    return {TDropOutcome::Refused, TDropRefusal::OutsideZones, -1, 0, 0};
}

TDropVerdict THra::DropVerdict(int Slot, int Place) const {
    const TPanak& Checker = *Checkers[Slot];
    // A bar is no target of a move; a checker can only be put back on it.
    if (IsBar(Place)) {
        if (Checker.Position == PlaceNumber(Place))
            return {TDropOutcome::Back, TDropRefusal::None, Place, 0, 0};
        return {TDropOutcome::Refused, TDropRefusal::OutsideZones, -1, 0, 0};
    }

    // The checker counts where it stands, also in hand: the move that brings a side's
    // last checker home cannot bear off.
    bool WhiteHome = true;
    bool BlackHome = true;
    // Checkers on a bar need no test of their own: White's number there lies below its home and
    // Black's above.
    for (int I = FirstChecker; I <= LastChecker; ++I) {
        const TPanak& Each = *Checkers[I];
        if (Each.White && Each.Position < WhiteHomeLowest)
            WhiteHome = false;
        if (!Each.White && Each.Position > BlackHomeHighest)
            BlackHome = false;
    }
    TDropVerdict Verdict{TDropOutcome::Refused, TDropRefusal::None, Place, 0, 0};
    const int OwnTray = WhiteToMove ? PlaceWhiteOff : PlaceBlackOff;
    // Comes before the distance test, or a white checker from the bar, with the same number as
    // Black's tray, would count as put back there.
    if (IsTray(Place) && Place != OwnTray) {
        Verdict.Refusal = TDropRefusal::OtherTray;
        return Verdict;
    }
    if (Place == OwnTray && !(WhiteToMove ? WhiteHome : BlackHome)) {
        Verdict.Refusal = TDropRefusal::NotHome;
        return Verdict;
    }

    const TPlocha& Target = *Places[Place];
    // Counted forwards for the side to move: White from 22 to its tray covers 25 - 22 = 3, Black
    // from 13 to 8 covers 5.
    Verdict.Distance =
        WhiteToMove ? Target.Number - Checker.Position : Checker.Position - Target.Number;
    // Has to come before the dice are searched, because an absent die holds 0 and would match a
    // distance of 0.
    if (Verdict.Distance == 0) {
        Verdict.Outcome = TDropOutcome::Back;
        return Verdict;
    }
    // The last match stays, so a full double is used from index 4 downwards. A negative distance
    // matches no die.
    for (int I = 1; I <= 4; ++I)
        if (Dice[I] == Verdict.Distance)
            Verdict.Die = I;
    if (Verdict.Die == 0) {
        Verdict.Refusal = Verdict.Distance < 0 ? TDropRefusal::Backwards : TDropRefusal::NoDie;
        return Verdict;
    }
    return LandingOn(Target, Checker, Verdict);
}
