#pragma once

#include "game/Unit2.h"

#include <string>
#include <utility>

// A press on a place as a key makes it: on its top checker, on an empty place where its
// checkers would stand, or for a checker in hand, in its drop zone.
std::pair<int, int> LiftPress(const THra& Game, int Place);
std::pair<int, int> DropPress(int Place);

// The Slovak forms of each count, written out: the colours, the borne-off participle
// and the count in words.
struct TForms {
    int Count;
    std::string White;
    std::string Black;
    std::string BorneOff;
    std::string Word;
};
extern const TForms CountForms[16];

std::string NameOf(int Place);

bool Contains(const std::string& Text, const std::string& Part);

// A side's sentence in the whole position, from its label to its full stop; "" if the
// position does not tell the side.
std::string SideSentenceIn(const std::string& Position, bool Colour);
