/*
 * Keeps the moves of the running turn and the last two ended turns.
 */
#include "game/TurnRecord.h"

#include <algorithm>

void TTurnRecord::Moved(int From, int To, bool Hit) {
    Current.push_back({From, To, Hit});
}

void TTurnRecord::Ended(bool White) {
    // Last must be handed on before it is overwritten. A moved-from vector has no promised
    // contents, hence the clear.
    Previous = std::move(Last);
    Last = TRecordedTurn{White, std::move(Current)};
    Current.clear();
}

void TTurnRecord::Clear() {
    Current.clear();
    Last.reset();
    Previous.reset();
}

bool TTurnRecord::WasHit(bool White) const {
    return Last && Last->White != White &&
           std::any_of(Last->Moves.begin(), Last->Moves.end(),
                       [](const TRecordedMove& Move) { return Move.Hit; });
}
