#pragma once

#include "game/TurnRecord.h"

#include <string>

// The record as a match file in the informal text format most backgammon programs
// write and GNU Backgammon imports: a header, "Game 1", a numbered line for each pair
// of turns, the throw and the moves of each side in a column of its own.
inline const std::string MatFile = "priebeh.mat";

// The turns play as far as the usual rules allow them: the first turn that is legal
// only under the house rules, and every turn after it, is told in the header's comment
// instead, as is the whole game where it did not start from the usual opening.
std::string MatText(const TTurnRecord& Record);

// Writes it into the game folder atomically.
void WriteMatFile(const std::string& FileName, const TTurnRecord& Record);
