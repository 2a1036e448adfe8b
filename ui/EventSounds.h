#pragma once

#include "game/MoveRules.h"
#include "game/Unit2.h"

// What the board's presses sound like. A drop is told before it is made: a winning
// drop shows its notice while it runs, and the win is heard with the notice.

// A press that was to lift a checker, after it: lifted, or refused.
void SoundLift(const THra* Game);
// A press that is to drop the checker in hand, with the verdict the drop acts on.
void SoundDrop(const THra& Game, const TDropVerdict& Verdict);
