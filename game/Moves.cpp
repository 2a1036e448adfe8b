/*
 * Carries out lifts and drops exactly as the verdicts of the rules say. PickUp takes the checker
 * out of its place's count but leaves its Position alone, so until PlaceOn stores a new one the
 * origin can still be read from it. Drop puts the checker down, caps the dice and looks for a win,
 * in that order. PutBackHeldChecker undoes a lift through the same kept Position.
 */
#include "game/Layout.h"
#include "game/Unit2.h"
#include "platform/Dialogs.h"
#include "platform/MenuItem.h"

namespace {

const std::string WinText = "Vyhral si!!! Pokračujte stlačením OK";
const std::string WinCaption = "Backgammon - Výhra";

// The centre of the checker that becomes the Count-th on a bar.
int32_t BarSlotX(int Bar, int32_t Count) {
    // Count starts at 1 and the layout's slots at 0, so the second checker on a bar takes slot 1.
    return Bar == PlaceWhiteBar ? Layout::WhiteBarCheckerX(Count - 1)
                                : Layout::BlackBarCheckerX(Count - 1);
}

} // namespace

void THra::PickUp(int32_t X, int32_t Y) {
    const TLiftVerdict Verdict = LiftVerdictAt(X, Y);
    if (Verdict.Refusal == TLiftRefusal::NotThrown)
        return;
    // A checker of the other side stays selected, though not held: nothing reads it
    // until the next press starts again from none.
    Selected = Verdict.Refusal == TLiftRefusal::BarFirst ? NoChecker : Verdict.Slot;
    if (Verdict.Refusal != TLiftRefusal::None)
        return;

    const TPanak& Checker = *Checkers[Selected];
    // The rules refuse a lift from elsewhere while the side has a checker on its bar, so a count
    // above zero here means the lifted checker came from that bar.
    if (WhiteToMove && Places[PlaceWhiteBar]->Count > 0)
        --Places[PlaceWhiteBar]->Count;
    else if (!WhiteToMove && Places[PlaceBlackBar]->Count > 0)
        --Places[PlaceBlackBar]->Count;
    else
        --Places[Checker.Position]->Count;
    Holding = true;
}

void THra::Drop(int32_t X, int32_t Y) {
    const TDropVerdict Verdict = DropVerdictAt(Selected, X, Y);
    // A return to the bar must not reach PlaceOn, which stores the place itself as the Position;
    // for a bar that has to be the bar's Number.
    if (Verdict.Outcome == TDropOutcome::Back && IsBar(Verdict.Place))
        ReturnToBar(Verdict.Place);
    else if (Verdict.Outcome != TDropOutcome::Refused)
        PlaceOn(Verdict);

    CapDice();
    if (HasWon(true) || HasWon(false)) {
        MessageBoxA(Owner, WinText, WinCaption, MB_OK);
        SaveItem->SetEnabled(false);
        PutBackHeldChecker();
        Thrown = false;
    }
    ShowDice();
}

void THra::PlaceOn(const TDropVerdict& Verdict) {
    const int Target = Verdict.Place;
    TPanak& Held = *Checkers[Selected];
    TPlocha& Place = *Places[Target];
    // The count of a hit point stays at 1, as one checker leaves and one arrives. The search must
    // run before Held gets its new Position, or the mover would match as well and land on the bar.
    if (Verdict.Outcome == TDropOutcome::Hit) {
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
    // Die is 0 when the checker goes back to its own point; a used die is set to zero, which
    // DiceLeft then skips.
    if (Verdict.Die != 0)
        Dice[Verdict.Die] = 0;
    Holding = false;
}

// Bars are never laid out again: a checker takes the slot of the bar's new count.
void THra::LayOnBar(TPanak& Checker, int Bar) {
    // Raising the count first gives the slot: on a bar with one checker it becomes 2, and the
    // newcomer lies second.
    const int32_t Count = ++Places[Bar]->Count;
    Checker.Position = static_cast<uint8_t>(Places[Bar]->Number);
    Checker.MoveTo(BarSlotX(Bar, Count), Layout::BarRowY);
}

void THra::ReturnToBar(int Bar) {
    LayOnBar(*Checkers[Selected], Bar);
    Selected = NoChecker;
    Holding = false;
}

// Arriving is a slot taken as already borne off, so a caller can ask whether one more checker
// would win.
bool THra::HasWon(bool White, int Arriving) const {
    const int32_t Home = White ? HighestPosition : LowestPosition;
    for (int I = FirstChecker; I <= LastChecker; ++I)
        if (I != Arriving && Checkers[I]->White == White && Checkers[I]->Position != Home)
            return false;
    return true;
}

void THra::PutBackHeldChecker() {
    if (!Holding)
        return;
    TPanak& Held = *Checkers[Selected];
    // The lift left Position unchanged, so this is the place the checker was taken from, and its
    // count gets back what PickUp took.
    const int Place = CountingPlace(Held);
    if (IsBar(Place)) {
        ReturnToBar(Place);
        return;
    }
    ++Places[Place]->Count;
    Held.MoveTo(Places[Place]->X, Held.Y);
    Selected = NoChecker;
    Holding = false;
    StackPoints();
}
