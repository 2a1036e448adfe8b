#pragma once

#include <string>

class THra;

// The board's name for screen readers.
std::string BoardName();

// A place's name and what stands on it, without a closing full stop, as the place's
// own accessible name: "Bod 13: 5 čiernych", "Bar bieleho: prázdny".
std::string PlaceText(const THra& Game, int Place);

// What a screen reader says about the board, in Slovak and briefly: the place under
// the keyboard cursor and what stands on it, the checker in hand, the side to move,
// the dice, the bars and the trays, and a win.
std::string BoardText(const THra& Game, int CursorPlace);

// The same while the window has no game.
std::string NoGameText();
