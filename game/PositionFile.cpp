/*
 * Carries a board position between a text file and the game. Reading parses the numbers, closes
 * the file and validates, so a position returned by ReadPositionFile has passed the checks;
 * writing formats what the places count and replaces the file atomically. Both directions share
 * one order: flag and count for places 0 to 27, then the side.
 */
#include "game/PositionFile.h"

#include "platform/AtomicWrite.h"

#include <cerrno>
#include <numeric>

TPosition ReadPosition(TTextFile& File) {
    TPosition Position;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        Position.ColourFlag[Place] = File.ReadInteger();
        Position.Count[Place] = File.ReadInteger();
        File.Check();
    }
    Position.SideFlag = File.ReadInteger();
    File.Check();
    return Position;
}

TPosition ReadPositionFile(const std::string& FileName) {
    // The resolved name is also the one an error message shows.
    const std::string Name = FileName.empty() ? StartingPositionFile : FileName;
    TTextFile File = TTextFile::Open(Name);
    const TPosition Position = ReadPosition(File);
    // Closed before validation, so a refused position does not leave the file open.
    File.Close();
    ValidatePosition(Position, Name);
    return Position;
}

namespace {

[[noreturn]] void Refuse(const std::string& FileName, const std::string& Reason) {
    throw EInOutError("Invalid position in \"" + FileName + "\": " + Reason, EINVAL);
}

} // namespace

void ValidatePosition(const TPosition& Position, const std::string& FileName) {
    // Negative counts go first because the total could hide them: -1 and 31 add up to 30.
    for (int Place = 0; Place < PlaceCount; ++Place)
        if (Position.Count[Place] < 0)
            Refuse(FileName, "place " + std::to_string(Place) + " has a negative count (" +
                                 std::to_string(Position.Count[Place]) + ")");
    // The int64_t start value makes the sum 64-bit, so huge counts cannot overflow into a valid
    // total.
    const int64_t Total = std::accumulate(Position.Count.begin(), Position.Count.end(), int64_t{0});
    if (Total != CheckerTotal)
        Refuse(FileName, "the counts add up to " + std::to_string(Total) + ", not " +
                             std::to_string(CheckerTotal));
    // A bar's flag must be right even when the bar is empty; a tray's matters only when it holds
    // checkers.
    if (!Position.PlaceIsWhite(PlaceWhiteBar))
        Refuse(FileName, "white's bar must carry colour flag 1");
    if (Position.PlaceIsWhite(PlaceBlackBar))
        Refuse(FileName, "black's bar must not carry colour flag 1");
    if (Position.Count[PlaceBlackOff] > 0 && Position.PlaceIsWhite(PlaceBlackOff))
        Refuse(FileName, "black's off-tray holds white checkers");
    if (Position.Count[PlaceWhiteOff] > 0 && !Position.PlaceIsWhite(PlaceWhiteOff))
        Refuse(FileName, "white's off-tray holds black checkers");
}

std::string FormatPosition(const TPosition& Position) {
    std::string Bytes;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        Bytes += std::to_string(Position.ColourFlag[Place]) + ' ';
        Bytes += std::to_string(Position.Count[Place]) + ' ';
    }
    Bytes += std::to_string(Position.SideFlag);
    return Bytes;
}

// A checker in hand is counted by no place, so put it back first: otherwise the counts add up to
// 29, which ValidatePosition refuses.
TPosition PositionOf(const std::array<std::unique_ptr<TPlocha>, PlaceCount>& Places,
                     bool WhiteToMove) {
    TPosition Position;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        Position.ColourFlag[Place] = Places[Place]->White ? 1 : 0;
        Position.Count[Place] = Places[Place]->Count;
    }
    Position.SideFlag = WhiteToMove ? 1 : 0;
    return Position;
}

void WritePositionFile(const std::string& FileName,
                       const std::array<std::unique_ptr<TPlocha>, PlaceCount>& Places,
                       bool WhiteToMove) {
    WriteFileAtomically(FileName, FormatPosition(PositionOf(Places, WhiteToMove)));
}
