#include "game/MoveQuestions.h"

int TopChecker(const THra& Game, int Place) {
    int Top = NoChecker;
    for (int I = FirstChecker; I <= LastChecker; ++I)
        if (CountingPlace(*Game.Checkers[I]) == Place && !(Game.Holding && I == Game.Selected))
            Top = I;
    return Top;
}

std::vector<int> Targets(const THra& Game, int Slot) {
    std::vector<int> Places;
    if (!Game.Thrown || Slot == NoChecker)
        return Places;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        const TDropOutcome Outcome = Game.DropVerdict(Slot, Place).Outcome;
        if (Outcome == TDropOutcome::Placed || Outcome == TDropOutcome::Hit)
            Places.push_back(Place);
    }
    return Places;
}

namespace {

bool Movable(const THra& Game, int Slot) {
    return Game.LiftVerdict(Slot).Refusal == TLiftRefusal::None && !Targets(Game, Slot).empty();
}

} // namespace

bool CanMove(const THra& Game, int Place) {
    return !Game.Holding && Movable(Game, TopChecker(Game, Place));
}

// A checker in hand from a point was lifted while its side's bar was empty, so every
// other checker of the side answers as it would with this one put back; one from a
// bar has the same moves as any other on that bar.
bool SideHasMove(const THra& Game) {
    if (Game.Holding) {
        if (!Targets(Game, Game.Selected).empty())
            return true;
        const int From = CountingPlace(*Game.Checkers[Game.Selected]);
        if (IsBar(From))
            return false;
    }
    for (int Place = 0; Place < PlaceCount; ++Place)
        if (Movable(Game, TopChecker(Game, Place)))
            return true;
    return false;
}
