#pragma once

#include <optional>
#include <vector>

// The moves of the turns played, so that the last turn of each side can be told
// again. Places as the game numbers them: a move may come from a bar and go to a
// tray.
struct TRecordedMove {
    int From;
    int To;
    bool Hit;
};

struct TRecordedTurn {
    bool White;
    std::vector<TRecordedMove> Moves; // none: the side could not or did not move
};

class TTurnRecord {
public:
    void Moved(int From, int To, bool Hit);
    // The side ends its turn with the moves made since the last end.
    void Ended(bool White);
    // A new, loaded or taken-back game has no turn played yet.
    void Clear();

    // The turn that ended last, and the one before it, of the other side.
    const std::optional<TRecordedTurn>& Latest() const { return Last; }
    const std::optional<TRecordedTurn>& BeforeLatest() const { return Previous; }
    // The other side's turn that ended last hit a checker of this side.
    bool WasHit(bool White) const;

private:
    std::vector<TRecordedMove> Current;
    std::optional<TRecordedTurn> Last;
    std::optional<TRecordedTurn> Previous;
};
