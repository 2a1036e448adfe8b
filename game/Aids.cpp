/*
 * Works out where to mark the board: targets while a checker is in hand, the last turn's moves
 * until the next throw. BoardMarks chooses between TargetMarks and TurnMarks, and both place their
 * marks through MarkOn. Stack levels come from the counts in Game, so TurnMarks needs the board as
 * LastTurn left it. PlaceSigns stands apart as a fixed table.
 */
#include "game/Aids.h"

#include "game/Layout.h"
#include "game/MoveQuestions.h"
#include "game/Unit2.h"

#include <algorithm>

namespace {

// K is the level in the stack, 0 at the bottom. It can arrive as -1: a checker that hit on a place
// and moved on may leave Count 0 there, and its HitHere mark asks for 0 - 1 - 0.
TBoardMark MarkOn(int Place, TMarkKind Kind, int K) {
    const auto [X, Y] = LaidCentre(Place, std::max(K, 0));
    return {Place, Kind, X, Y};
}

// A checker in hand lies at the top of a place it joins, and alone where it hits.
std::vector<TBoardMark> TargetMarks(const THra& Game) {
    std::vector<TBoardMark> Marks;
    for (const int Place : Targets(Game, Game.Selected)) {
        const bool Hits = Game.DropVerdict(Game.Selected, Place).Outcome == TDropOutcome::Hit;
        Marks.push_back(MarkOn(Place, Hits ? TMarkKind::HitTarget : TMarkKind::Target,
                               Hits ? 0 : Game.Places[Place]->Count));
    }
    return Marks;
}

// A checker that arrived and left again in the same turn changed nothing there, unless
// it hit; what left a place is marked above what stays, what arrived at the top.
std::vector<TBoardMark> TurnMarks(const THra& Game, const TRecordedTurn& Turn) {
    const std::vector<TRecordedMove>& Moves = Turn.Moves;
    std::vector<bool> FromShown(Moves.size(), true);
    std::vector<bool> ToShown(Moves.size(), true);
    // Moves 13 to 8 and 8 to 5 leave marks at 13 and 5. The break pairs a departure with one
    // arrival: of two checkers brought to 8, with one going on, one stays marked.
    for (std::size_t Later = 0; Later < Moves.size(); ++Later)
        for (std::size_t Earlier = 0; Earlier < Later; ++Earlier)
            if (ToShown[Earlier] && !Moves[Earlier].Hit && Moves[Earlier].To == Moves[Later].From) {
                ToShown[Earlier] = false;
                FromShown[Later] = false;
                break;
            }

    std::array<int, PlaceCount> Left{};
    std::array<int, PlaceCount> Arrived{};
    std::vector<TBoardMark> Marks;
    for (std::size_t I = 0; I < Moves.size(); ++I) {
        const TRecordedMove& Move = Moves[I];
        // If two checkers left a place where 3 stay, their marks lie at levels 3 and 4; if two
        // arrived where 5 now stand, at 4 and 3.
        if (FromShown[I])
            Marks.push_back(MarkOn(Move.From, TMarkKind::MovedFrom,
                                   Game.Places[Move.From]->Count + Left[Move.From]++));
        if (ToShown[I])
            Marks.push_back(MarkOn(Move.To, Move.Hit ? TMarkKind::HitHere : TMarkKind::MovedTo,
                                   Game.Places[Move.To]->Count - 1 - Arrived[Move.To]++));
    }
    return Marks;
}

} // namespace

std::vector<TBoardMark> BoardMarks(const THra& Game, const std::optional<TRecordedTurn>& LastTurn) {
    if (Game.Holding)
        return TargetMarks(Game);
    if (Game.Thrown || !LastTurn)
        return {};
    return TurnMarks(Game, *LastTurn);
}

const std::array<TPlaceSign, 4>& PlaceSigns() {
    static const std::array<TPlaceSign, 4> Signs = {{
        {PlaceWhiteBar, true, Layout::BlackOffX, Layout::BarRowY},
        {PlaceBlackBar, false, Layout::WhiteOffX, Layout::BarRowY},
        {PlaceBlackOff, false, Layout::BlackOffX, Layout::TraySignY},
        {PlaceWhiteOff, true, Layout::WhiteOffX, Layout::TraySignY},
    }};
    return Signs;
}
