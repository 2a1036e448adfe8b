#pragma once

#include "game/TurnRecord.h"

// Whether a turn is a legal play under the usual rules of backgammon, which another
// program reading the record applies: the throw as it fell, no cap, any number of
// checkers on a point, a higher die bearing off from the highest point, and as many
// dice played as the position allows, the higher one where only one of two can be.
bool IsStandardPlay(const TPosition& Before, const TRecordedTurn& Turn);
