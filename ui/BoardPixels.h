#pragma once

#include "game/Unit2.h"
#include "platform/Image.h"

// Where the keyboard presses on a place, in board pixels, so that a key acts as a
// press of the mouse there would.

// The centre of the place's top checker, the one a press lifts: the highest slot the
// place counts. A bar's top checker stands in its last slot. On an empty place, the
// place itself, where nothing can be lifted.
TPoint PickPixel(const THra& Game, int Place);

// A pixel that a press aims at the place with, for a checker in hand: in the board
// zone above the place's column, or in a bar's zone. A held checker is drawn there.
TPoint DropPixel(int Place);

// The frame that shows the keyboard cursor on a place.
TRect PlaceFrame(int Place);
