#pragma once

#include "game/PositionFile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The game's story: every turn finished since the game was built, from the position
// it was built from. Places as the game numbers them: a move may come from a bar and
// go to a tray.
struct TRecordedMove {
    int From;
    int To;
    bool Hit;

    bool operator==(const TRecordedMove&) const = default;
};

struct TRecordedTurn {
    bool White;
    std::vector<TRecordedMove> Moves; // none: the side could not or did not move
    // The two dice as they fell, and the four as the cap left them at the throw;
    // all 0 where the throw is not known.
    std::array<int32_t, 2> Thrown{};
    std::array<int32_t, 4> Capped{};

    bool operator==(const TRecordedTurn&) const = default;
};

class TTurnRecord {
public:
    // A game built from Start, with no turn played yet.
    void Begin(const TPosition& Start);
    // A game built from Start whose turns up to now are Turns.
    void Restore(const TPosition& Start, std::vector<TRecordedTurn> Turns);
    // The throw of the turn in progress: Thrown[1..2] as they fell, Dice[1..4] capped.
    void Threw(const std::array<int32_t, 3>& Thrown, const std::array<int32_t, 5>& Dice);
    void Moved(int From, int To, bool Hit);
    // The side ends its turn with the moves made since the last end.
    void Ended(bool White);
    // The game goes back to the end of the last finished turn: the turn in progress is
    // forgotten.
    void TakeBack();
    // No turn played yet, from the same start.
    void Clear();

    const TPosition& Start() const { return From; }
    const std::vector<TRecordedTurn>& Turns() const { return Finished; }
    const std::vector<TRecordedMove>& MovesThisTurn() const { return Current.Moves; }

    // The turn that ended last, and the one before it.
    std::optional<TRecordedTurn> Latest() const;
    std::optional<TRecordedTurn> BeforeLatest() const;
    // The other side's turn that ended last hit a checker of this side.
    bool WasHit(bool White) const;

private:
    TPosition From;
    std::vector<TRecordedTurn> Finished;
    TRecordedTurn Current{};
};
