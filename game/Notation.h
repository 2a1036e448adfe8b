#pragma once

#include "game/TurnRecord.h"

#include <functional>
#include <string>

// Standard backgammon notation, from the mover's side: points 24 to 1 as the mover
// counts them towards home, "bar" and "off".

// The point a place is to the side that moves: its bar is 25, its tray 0.
int MoversPoint(int Place, bool White);

// "13/8", "bar/22", "6/off", "6/5*".
std::string StandardMove(const TRecordedMove& Move, bool White);

// The moves of a turn, one checker move each, equal ones once with their number:
// "13/8 6/5*", "6/4(2)"; "" for none.
std::string StandardMoves(const std::vector<TRecordedMove>& Moves, bool White);

// "64" for a throw of 6 and 4; "" where the throw is not known.
std::string ThrowNotation(const TRecordedTurn& Turn);

// The throw as it fell and, where the cap lowered it, as it was played: "64",
// "64>33".
std::string CappedThrowNotation(const TRecordedTurn& Turn);

// The throw and the moves as a player reads a turn: "31: 8/5 6/5", "66: nemôže ťahať".
std::string TurnNotation(const TRecordedTurn& Turn);

// Turns in two columns as a match is written, a numbered line for each turn of the
// left column's side and the other side's turn beside it: "  1) 31: 8/5 6/5   52: 13/8".
// A side that moves twice in a row leaves Blank in the other column between.
std::string TwoColumns(const std::vector<TRecordedTurn>& Turns, bool LeftWhite,
                       const std::function<std::string(const TRecordedTurn&)>& Cell,
                       const std::string& Blank);

// "  1) ", the number of a line of two columns.
std::string LineNumber(std::size_t Number);

// The text followed by spaces up to the width of a column, at least one.
std::string Padded(std::string Text);
