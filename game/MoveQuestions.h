#pragma once

#include "game/Unit2.h"

#include <vector>

// Questions about the moves open now, answered from the rules PickUp and Drop follow.

// The checker a lift on Place takes: the highest slot the place counts, leaving out a
// checker in hand; NoChecker on an empty place. A bar's top checker lies in its last
// slot.
int TopChecker(const THra& Game, int Place);

// The places, in the order of the row, the checker in Slot may move to with the dice
// left; putting it back where it stands is not counted. None before the throw.
std::vector<int> Targets(const THra& Game, int Slot);

// The top checker of Place can be lifted now and has somewhere to go. Never while a
// checker is in hand.
bool CanMove(const THra& Game, int Place);

// The side to move can still move with the dice left: some checker of it can, the
// one in hand too.
bool SideHasMove(const THra& Game);
