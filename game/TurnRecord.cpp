/*
 * Gathers the turn in progress in Current, dice from Threw and moves from Moved, until Ended
 * stamps the side on it and appends it to Finished.
 */
#include "game/TurnRecord.h"

#include <algorithm>

void TTurnRecord::Begin(const TPosition& Start) {
    Restore(Start, {});
}

void TTurnRecord::Restore(const TPosition& Start, std::vector<TRecordedTurn> Turns) {
    From = Start;
    Finished = std::move(Turns);
    Current = {};
}

void TTurnRecord::Threw(const std::array<int32_t, 3>& Thrown, const std::array<int32_t, 5>& Dice) {
    Current.Thrown = {Thrown[1], Thrown[2]};
    Current.Capped = {Dice[1], Dice[2], Dice[3], Dice[4]};
}

void TTurnRecord::Moved(int From, int To, bool Hit) {
    Current.Moves.push_back({From, To, Hit});
}

void TTurnRecord::Ended(bool White) {
    Current.White = White;
    Finished.push_back(std::move(Current));
    // The move above leaves the dice arrays as they were; without this reset, a next turn ended
    // with no throw would carry them.
    Current = {};
}

void TTurnRecord::TakeBack() {
    Current = {};
}

void TTurnRecord::Clear() {
    Finished.clear();
    Current = {};
}

std::optional<TRecordedTurn> TTurnRecord::Latest() const {
    if (Finished.empty())
        return std::nullopt;
    return Finished.back();
}

std::optional<TRecordedTurn> TTurnRecord::BeforeLatest() const {
    // With fewer than two turns the unsigned subtraction below would wrap round.
    if (Finished.size() < 2)
        return std::nullopt;
    return Finished[Finished.size() - 2];
}

// Looks at the last finished turn alone: once this side has ended its own turn, the answer is
// false.
bool TTurnRecord::WasHit(bool White) const {
    return !Finished.empty() && Finished.back().White != White &&
           std::any_of(Finished.back().Moves.begin(), Finished.back().Moves.end(),
                       [](const TRecordedMove& Move) { return Move.Hit; });
}
