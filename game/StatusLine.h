#pragma once

#include <string>

class THra;

// The line under the board while the aids are on. Before the first game (Started
// false) and while there is no game: how to start one. After a win: who won and how
// to start again. Otherwise the side to move, the throw as it fell and the dice it
// left after the cap and the moves made ("6 a 4 → 3 a 3"), both pip counts and the
// checkers each side has still to bear off.
std::string StatusLineText(const THra* Game, bool Started);
