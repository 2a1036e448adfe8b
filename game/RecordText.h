#pragma once

#include "game/TurnRecord.h"

#include <string>

// What the window "Priebeh hry" shows: the sides' names over their columns, then a
// numbered line for each turn of the side that moved first and the other side's turn
// beside it, newest last; Notice, where not empty, first.
std::string RecordWindowText(const TTurnRecord& Record, const std::string& Notice);
