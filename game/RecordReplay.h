#pragma once

#include "game/TurnRecord.h"

#include <optional>
#include <vector>

// A record played back on positions, without a game: what its moves make of the
// position they start from.

// Moves one checker of the side White, with its hit; false, the position untouched,
// where the position holds no such checker or the move cannot land.
bool ApplyMove(TPosition& Position, const TRecordedMove& Move, bool White);

// Plays the turn's moves; false where one cannot be played (the position may then
// hold the moves before it).
bool ApplyTurn(TPosition& Position, const TRecordedTurn& Turn);

// The position after the turns, the side to move the one after the last turn's side;
// none where a move cannot be played.
std::optional<TPosition> Replayed(const TPosition& Start, const std::vector<TRecordedTurn>& Turns);

// The same checkers on the same places: the colour flag of an empty place does not
// count, nor the side to move.
bool SamePlaces(const TPosition& One, const TPosition& Other);
