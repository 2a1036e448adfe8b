/*
 * Judges a recorded turn in two ways: its moves are played one by one, each using up a die, and a
 * search from the starting board finds how many dice could be played at most. Both work on TBoard,
 * the position seen from the mover's side, and both ask Step whether a checker may go and Play to
 * carry it out. The turn passes if the two numbers agree and the rule about the higher die is
 * kept.
 */
#include "game/StandardRules.h"

#include "game/Notation.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int Bar = 25;
constexpr int HomeHighest = 6;
constexpr int CheckersASide = CheckerTotal / 2;

// The board as the mover counts it: points 1 to 24 towards home, its bar at 25.
struct TBoard {
    std::array<int, Bar + 1> Own{};
    std::array<int, Bar + 1> Other{};
    int OwnOff = 0;
};

TBoard BoardOf(const TPosition& Position, bool White) {
    TBoard Board;
    for (int Place = FirstPoint; Place <= LastPoint; ++Place) {
        const int Point = MoversPoint(Place, White);
        (Position.PlaceIsWhite(Place) == White ? Board.Own : Board.Other)[Point] =
            Position.Count[Place];
    }
    Board.Own[Bar] = Position.Count[White ? PlaceWhiteBar : PlaceBlackBar];
    Board.OwnOff = Position.Count[White ? PlaceWhiteOff : PlaceBlackOff];
    return Board;
}

bool AnyOwnAbove(const TBoard& Board, int Point) {
    for (int Above = Point + 1; Above <= Bar; ++Above)
        if (Board.Own[Above] > 0)
            return true;
    return false;
}

// Where a checker from the point lands with the die, 0 for off; none where it may not.
std::optional<int> Step(const TBoard& Board, int From, int Die) {
    if (From < 1 || From > Bar || Board.Own[From] == 0 || (Board.Own[Bar] > 0 && From != Bar))
        return std::nullopt;
    const int To = From - Die;
    if (To >= 1)
        return Board.Other[To] >= 2 ? std::nullopt : std::optional(To);
    // Bearing off needs the mover's checkers all at 6 or below. From 4 with a 4 that is enough;
    // with a 6, To is -2 and nothing of the mover's may stand above 4.
    if (AnyOwnAbove(Board, HomeHighest) || (To < 0 && AnyOwnAbove(Board, From)))
        return std::nullopt;
    return 0;
}

// Returns whether it hit.
bool Play(TBoard& Board, int From, int To) {
    --Board.Own[From];
    if (To == 0) {
        ++Board.OwnOff;
        return false;
    }
    ++Board.Own[To];
    const bool Hit = Board.Other[To] == 1;
    // The hit checker simply leaves Other: its bar is not kept, since it cannot affect the rest of
    // the mover's turn.
    if (Hit)
        Board.Other[To] = 0;
    return Hit;
}

bool CanStep(const TBoard& Board, int Die) {
    for (int From = 1; From <= Bar; ++From)
        if (Step(Board, From, Die))
            return true;
    return false;
}

// The most dice of Dice that can be played one after the other.
int MostPlayable(const TBoard& Board, std::vector<int> Dice) {
    int Most = 0;
    std::sort(Dice.begin(), Dice.end());
    for (std::size_t I = 0; I < Dice.size(); ++I) {
        // The dice are sorted, so equal ones are neighbours and the first stands for the rest: 3 3
        // 3 3 is tried once at each depth, while 4 and 6 are tried in both orders.
        if (I > 0 && Dice[I] == Dice[I - 1])
            continue;
        std::vector<int> Rest = Dice;
        Rest.erase(Rest.begin() + static_cast<std::ptrdiff_t>(I));
        for (int From = 1; From <= Bar && Most < static_cast<int>(Dice.size()); ++From) {
            const auto To = Step(Board, From, Dice[I]);
            if (!To)
                continue;
            TBoard After = Board;
            Play(After, From, *To);
            Most = std::max(Most, 1 + MostPlayable(After, Rest));
        }
    }
    return Most;
}

} // namespace

bool IsStandardPlay(const TPosition& Before, const TRecordedTurn& Turn) {
    const int First = Turn.Thrown[0];
    const int Second = Turn.Thrown[1];
    // 0 marks a throw that is not known, and no play can be judged by it.
    if (First < 1 || First > HomeHighest || Second < 1 || Second > HomeHighest)
        return false;
    const TBoard Start = BoardOf(Before, Turn.White);
    if (Start.OwnOff == CheckersASide ||
        BoardOf(Before, !Turn.White).OwnOff == CheckersASide) // the game is over
        return false;
    std::vector<int> Dice =
        First == Second ? std::vector<int>(4, First) : std::vector{First, Second};
    const int Most = MostPlayable(Start, Dice);

    TBoard Board = Start;
    std::vector<int> Used;
    for (const TRecordedMove& Move : Turn.Moves) {
        const int From = MoversPoint(Move.From, Turn.White);
        const int To = MoversPoint(Move.To, Turn.White);
        // The exact die first; a higher one only bears off.
        std::sort(Dice.begin(), Dice.end());
        // Ascending order makes this the lowest die that fits: bearing off from 4 with 5 and 6
        // left, the 5 is used and the 6 remains.
        const auto Die = std::find_if(Dice.begin(), Dice.end(), [&](int Value) {
            const auto Lands = Step(Board, From, Value);
            return Lands && *Lands == To && (Value == From - To || To == 0);
        });
        const auto Exact = std::find_if(Dice.begin(), Dice.end(), [&](int Value) {
            const auto Lands = Step(Board, From, Value);
            return Value == From - To && Lands && *Lands == To;
        });
        const auto Chosen = Exact != Dice.end() ? Exact : Die;
        // Play changes Board, so it must stand second, where it runs only once a die is found; its
        // result also has to match the recorded hit.
        if (Chosen == Dice.end() || Play(Board, From, To) != Move.Hit)
            return false;
        Used.push_back(*Chosen);
        Dice.erase(Chosen);
    }
    if (static_cast<int>(Used.size()) != Most)
        return false;
    // Where only one of two dice can be played, the higher one must be if it can.
    const int Higher = std::max(First, Second);
    // Used[0] exists because Used holds Most dice, here 1. With 6 and 4 thrown and just the 4
    // played, the turn fails if a 6 could have been played from Start.
    return !(First != Second && Most == 1 && Used[0] != Higher && CanStep(Start, Higher));
}
