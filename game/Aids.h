#pragma once

#include "game/TurnRecord.h"

#include <array>
#include <optional>
#include <vector>

class THra;

// What the aids mark on the board, decided from the rules and the turn record alone;
// the window draws it, and only while the aids are on.

enum class TMarkKind {
    Target,    // the checker in hand may go here
    HitTarget, // the checker in hand may go here and hits
    MovedFrom, // the last turn took a checker from here
    MovedTo,   // the last turn brought a checker here
    HitHere,   // the last turn hit here
};

// A mark about the place of a checker, or where one would lie, on Place; centred at
// X, Y in board pixels.
struct TBoardMark {
    int Place;
    TMarkKind Kind;
    int X;
    int Y;
    bool operator==(const TBoardMark&) const = default;
};

// With a checker in hand, each of its targets where it would lie there; with none in
// hand and the dice not yet thrown, the moves of LastTurn: where each checker left
// and where it arrived, a checker that only passed a place marked at neither end of
// that step. Otherwise none.
std::vector<TBoardMark> BoardMarks(const THra& Game, const std::optional<TRecordedTurn>& LastTurn);

// Whose a bar or a tray is: a sign of the side's colour centred at X, Y.
struct TPlaceSign {
    int Place;
    bool White;
    int X;
    int Y;
};
const std::array<TPlaceSign, 4>& PlaceSigns();
