/*
 * Writes recorded turns in backgammon notation and sets them out in two numbered columns.
 * MoversPoint converts board places to the mover's own count, StandardMoves builds on it for a
 * whole turn, and TurnNotation adds the throw. TwoColumns leaves the content of a cell to the
 * caller's function and looks after numbering, padding and gaps.
 */
#include "game/Notation.h"

#include "game/Phrases.h"

#include <algorithm>
#include <utility>

namespace {

// One step beyond the mover's farthest point, 24.
constexpr int MoversBar = 25;

std::string PointName(int Place, bool White) {
    if (IsBar(Place))
        return "bar";
    if (IsTray(Place))
        return "off";
    return std::to_string(MoversPoint(Place, White));
}

std::string DicePair(int32_t First, int32_t Second) {
    return std::to_string(First) + std::to_string(Second);
}

} // namespace

// Black's count matches the board, White's runs against it: place 17 is White's 8 point. Bars and
// trays are settled first, because the subtraction holds for points alone.
int MoversPoint(int Place, bool White) {
    if (IsBar(Place))
        return MoversBar;
    if (IsTray(Place))
        return 0;
    return White ? HighestPosition - Place : Place;
}

std::string StandardMove(const TRecordedMove& Move, bool White) {
    return PointName(Move.From, White) + "/" + PointName(Move.To, White) + (Move.Hit ? "*" : "");
}

std::string StandardMoves(const std::vector<TRecordedMove>& Moves, bool White) {
    // A list keeps the moves in the order they first appear, which a sorted map would not: 8/5,
    // 6/4, 8/5 becomes "8/5(2) 6/4".
    std::vector<std::pair<TRecordedMove, int>> Counted;
    for (const TRecordedMove& Move : Moves) {
        auto Same = std::find_if(Counted.begin(), Counted.end(),
                                 [&Move](const auto& Entry) { return Entry.first == Move; });
        if (Same == Counted.end())
            Counted.emplace_back(Move, 1);
        else
            ++Same->second;
    }
    std::string Text;
    for (const auto& [Move, Times] : Counted) {
        Text += Text.empty() ? "" : " ";
        Text += StandardMove(Move, White);
        if (Times > 1) {
            // Appended piece by piece: g++ 12 warns falsely on a literal added in front
            // of a temporary string at -O3.
            Text += '(';
            Text += std::to_string(Times);
            Text += ')';
        }
    }
    return Text;
}

std::string ThrowNotation(const TRecordedTurn& Turn) {
    if (Turn.Thrown[0] == 0)
        return "";
    return DicePair(Turn.Thrown[0], Turn.Thrown[1]);
}

std::string CappedThrowNotation(const TRecordedTurn& Turn) {
    std::string Fell = ThrowNotation(Turn);
    // The pairs are compared slot by slot, so the second one is written when either die was
    // lowered.
    if (Fell.empty() || (Turn.Capped[0] == Turn.Thrown[0] && Turn.Capped[1] == Turn.Thrown[1]))
        return Fell;
    return Fell + ">" + DicePair(Turn.Capped[0], Turn.Capped[1]);
}

std::string TurnNotation(const TRecordedTurn& Turn) {
    const std::string Moves = StandardMoves(Turn.Moves, Turn.White);
    // A turn without moves is told in words instead of being left blank. With the throw unknown,
    // the text is the moves alone, without a colon in front.
    const std::string Played = Moves.empty() ? Speech::Phrases.CannotMove : Moves;
    const std::string Dice = CappedThrowNotation(Turn);
    return Dice.empty() ? Played : Dice + ": " + Played;
}

namespace {

constexpr std::size_t ColumnWidth = 28;
constexpr std::size_t NumberWidth = 5;

// Characters, not bytes: the texts are UTF-8.
std::size_t Width(const std::string& Text) {
    // In UTF-8 the bytes after the first of a character have the top bits 10, and those are
    // skipped. "nemôže ťahať" is 16 bytes but 12 characters; counting bytes would shift the right
    // column by 4.
    return static_cast<std::size_t>(std::count_if(Text.begin(), Text.end(), [](char Byte) {
        return (static_cast<unsigned char>(Byte) & 0xC0U) != 0x80U;
    }));
}

} // namespace

std::string LineNumber(std::size_t Number) {
    const std::string Text = std::to_string(Number) + ") ";
    // Number 1 makes "1) ", three characters, and gets two spaces in front. The comparison comes
    // before the subtraction because the sizes are unsigned: 1000 makes six characters and would
    // wrap round.
    return std::string(NumberWidth > Text.size() ? NumberWidth - Text.size() : 0, ' ') + Text;
}

std::string Padded(std::string Text) {
    const std::size_t Used = Width(Text);
    // A text of 28 characters or more still gets one space, so the two columns never run together.
    Text += std::string(Used < ColumnWidth ? ColumnWidth - Used : 1, ' ');
    return Text;
}

// Turns of left, left, right give two lines: the first holds the left turn and Blank, the second a
// full pair. A right turn with no left one waiting opens a line of its own with Blank on the left.
std::string TwoColumns(const std::vector<TRecordedTurn>& Turns, bool LeftWhite,
                       const std::function<std::string(const TRecordedTurn&)>& Cell,
                       const std::string& Blank) {
    std::vector<std::string> Lines;
    bool LeftOnly = false; // the last line has its left turn and waits for the right one
    for (const TRecordedTurn& Turn : Turns) {
        if (Turn.White == LeftWhite) {
            if (LeftOnly)
                Lines.back() += Blank;
            // The number is taken before the line is added, so the first line is 1.
            Lines.push_back(LineNumber(Lines.size() + 1) + Padded(Cell(Turn)));
            LeftOnly = true;
            continue;
        }
        if (!LeftOnly)
            Lines.push_back(LineNumber(Lines.size() + 1) + Padded(Blank));
        Lines.back() += Cell(Turn);
        LeftOnly = false;
    }
    std::string Text;
    for (std::string& Line : Lines) {
        // A line that ends with a left turn, or with an empty right cell, would otherwise keep the
        // padding of its column.
        Line.erase(Line.find_last_not_of(' ') + 1);
        Text += Line + "\n";
    }
    return Text;
}
