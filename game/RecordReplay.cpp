/*
 * Plays recorded moves on a bare TPosition by shifting counts and colour flags. Replayed runs
 * ApplyTurn over a copy of the start, ApplyTurn runs ApplyMove, and the first move that cannot be
 * made stops the whole chain. Places, checkers and hits are tested; the dice and the direction of
 * travel play no part.
 */
#include "game/RecordReplay.h"

namespace {

bool IsPlace(int Place) {
    return Place >= 0 && Place < PlaceCount;
}

bool HoldsOwn(const TPosition& Position, int Place, bool White) {
    return Position.Count[Place] > 0 && (IsBar(Place) || Position.PlaceIsWhite(Place) == White);
}

} // namespace

bool ApplyMove(TPosition& Position, const TRecordedMove& Move, bool White) {
    const int OwnBar = White ? PlaceWhiteBar : PlaceBlackBar;
    const int OtherBar = White ? PlaceBlackBar : PlaceWhiteBar;
    const int OwnTray = White ? PlaceWhiteOff : PlaceBlackOff;
    if (!IsPlace(Move.From) || !IsPlace(Move.To) || Move.From == Move.To)
        return false;
    if ((Move.From != OwnBar && !IsPoint(Move.From)) || !HoldsOwn(Position, Move.From, White))
        return false;
    if (Move.To != OwnTray && !IsPoint(Move.To))
        return false;
    const bool OtherThere = Position.Count[Move.To] > 0 && Position.PlaceIsWhite(Move.To) != White;
    // The mark must agree with the board: a hit needs exactly one checker of the other side on the
    // point, and without the mark even a single one there refuses the move.
    if (Move.Hit) {
        if (!IsPoint(Move.To) || Position.Count[Move.To] != 1 || !OtherThere)
            return false;
        ++Position.Count[OtherBar];
        --Position.Count[Move.To];
    } else if (OtherThere && !IsTray(Move.To)) {
        return false;
    }
    --Position.Count[Move.From];
    ++Position.Count[Move.To];
    Position.ColourFlag[Move.To] = White ? 1 : 0;
    return true;
}

bool ApplyTurn(TPosition& Position, const TRecordedTurn& Turn) {
    for (const TRecordedMove& Move : Turn.Moves)
        if (!ApplyMove(Position, Move, Turn.White))
            return false;
    return true;
}

std::optional<TPosition> Replayed(const TPosition& Start, const std::vector<TRecordedTurn>& Turns) {
    TPosition Position = Start;
    for (const TRecordedTurn& Turn : Turns) {
        if (!ApplyTurn(Position, Turn))
            return std::nullopt;
        Position.SideFlag = Turn.White ? 0 : 1;
    }
    return Position;
}

bool SamePlaces(const TPosition& One, const TPosition& Other) {
    for (int Place = 0; Place < PlaceCount; ++Place) {
        if (One.Count[Place] != Other.Count[Place])
            return false;
        // ApplyMove leaves the flag on a place it empties, so the flag of a place without checkers
        // says nothing.
        if (One.Count[Place] > 0 && One.PlaceIsWhite(Place) != Other.PlaceIsWhite(Place))
            return false;
    }
    return true;
}
