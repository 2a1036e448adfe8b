#pragma once

#include "game/Unit2.h"
#include "platform/TextFile.h"

#include <array>
#include <cstdint>
#include <string>

// The 57 numbers of a position file: colour flag and count of each place, then
// the side to move.
struct TPosition {
    std::array<int32_t, PlaceCount> ColourFlag{};
    std::array<int32_t, PlaceCount> Count{};
    int32_t SideFlag = 0;

    bool PlaceIsWhite(int Place) const { return ColourFlag[Place] == 1; }
    bool WhiteToMove() const { return SideFlag != 0; }
};

// Reads the 57 numbers, testing for an error after each place and after the side.
TPosition ReadPosition(TTextFile& File);

// Opens, reads, closes and validates a position file; "" names the starting position.
TPosition ReadPositionFile(const std::string& FileName);

// Refuses a position that cannot be built: a negative count, counts that do not add
// up to 30, a bar with the wrong colour flag, or a checker on the other side's off-tray.
void ValidatePosition(const TPosition& Position, const std::string& FileName);

// The exact bytes of a position file.
std::string FormatPosition(const TPosition& Position);

// The position that places hold as they count themselves, and the side to move.
TPosition PositionOf(const std::array<std::unique_ptr<TPlocha>, PlaceCount>& Places,
                     bool WhiteToMove);

// Writes that position to a file atomically.
void WritePositionFile(const std::string& FileName,
                       const std::array<std::unique_ptr<TPlocha>, PlaceCount>& Places,
                       bool WhiteToMove);
