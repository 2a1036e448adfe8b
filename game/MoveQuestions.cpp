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

bool CanMove(const THra& Game, int Place) {
    if (Game.Holding)
        return false;
    const TLiftVerdict Lift = Game.LiftVerdict(TopChecker(Game, Place));
    return Lift.Refusal == TLiftRefusal::None && !Targets(Game, Lift.Slot).empty();
}

bool SideHasMove(const THra& Game) {
    if (Game.Holding)
        return !Targets(Game, Game.Selected).empty();
    for (int Place = 0; Place < PlaceCount; ++Place)
        if (CanMove(Game, Place))
            return true;
    return false;
}
