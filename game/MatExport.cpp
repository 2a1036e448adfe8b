/*
 * Writes a recorded game as match text whose moves keep to standard backgammon. MatText replays
 * the turns on a position and counts those that IsStandardPlay accepts; these go out as moves in
 * two columns. From the first refused turn on, the turns become comment lines under a note with
 * the reason. WriteMatFile puts that text in a file.
 */
#include "game/MatExport.h"

#include "game/Notation.h"
#include "game/RecordReplay.h"
#include "game/StandardRules.h"
#include "platform/AtomicWrite.h"

#include <algorithm>
#include <optional>

namespace {

// MatText copies these lines out as they are, so a new one must bring its own semicolon to count
// as a comment.
const char* const HouseRules[] = {
    "; Zarivet: hra dvoch hráčov pri jednom počítači, podľa domácich pravidiel:",
    "; - na bode smie stáť najviac päť kameňov;",
    "; - každá kocka hráča na ťahu sa zníži na vzdialenosť jeho najvzdialenejšieho",
    ";   kameňa v domove od vyvedenia (aspoň 1), aj keď ešte nie sú doma všetky;",
    "; - ťah sa smie skončiť aj s nepoužitou kockou.",
    "; Ťahy sú zapísané, kým platia aj podľa bežných pravidiel.",
};

const char* SideName(bool White) {
    return White ? "Biely" : "Čierny";
}

// The usual opening, either side to move.
TPosition Opening() {
    // Both sides have 15 checkers, mirrored: a white stack on point p answers a black one on 25 -
    // p, as the fives on 12 and 13 do.
    TPosition Position;
    Position.ColourFlag[PlaceWhiteOff] = 1;
    Position.ColourFlag[PlaceWhiteBar] = 1;
    const std::pair<int, int> White[] = {{1, 2}, {12, 5}, {17, 3}, {19, 5}};
    const std::pair<int, int> Black[] = {{6, 5}, {8, 3}, {13, 5}, {24, 2}};
    for (const auto& [Place, Count] : White) {
        Position.ColourFlag[Place] = 1;
        Position.Count[Place] = Count;
    }
    for (const auto& [Place, Count] : Black)
        Position.Count[Place] = Count;
    return Position;
}

std::string MatTurn(const TRecordedTurn& Turn) {
    const std::string Moves = StandardMoves(Turn.Moves, Turn.White);
    // A turn without moves ends at the colon, with no trailing space.
    return ThrowNotation(Turn) + ":" + (Moves.empty() ? "" : " " + Moves);
}

// Why the turn is told in the comment: a die the cap lowered, at the throw or after a
// move, shows as a move of a length no die fell.
std::string Reason(const TRecordedTurn& Turn) {
    const bool Capped =
        std::any_of(Turn.Moves.begin(), Turn.Moves.end(), [&Turn](const auto& Move) {
            const int Length =
                MoversPoint(Move.From, Turn.White) - MoversPoint(Move.To, Turn.White);
            // With 6 and 3 thrown, a move of 4 points points to a lowered die. Bearing off is left
            // out, since a larger die may take off a checker that is nearer.
            return Length != Turn.Thrown[0] && Length != Turn.Thrown[1] && !IsTray(Move.To);
        });
    const int Dice = Turn.Thrown[0] == Turn.Thrown[1] ? 4 : 2;
    if (Capped || Turn.Capped[0] != Turn.Thrown[0] || Turn.Capped[1] != Turn.Thrown[1])
        return "kocky znížené domácim pravidlom";
    if (static_cast<int>(Turn.Moves.size()) < Dice)
        return "skončený s nepoužitou kockou";
    return "podľa bežných pravidiel sa mal hrať inak";
}

} // namespace

std::string MatText(const TTurnRecord& Record) {
    const std::vector<TRecordedTurn>& Turns = Record.Turns();
    std::size_t Plain = 0;
    std::string Note;
    if (!SamePlaces(Record.Start(), Opening())) {
        Note =
            "; Hra nezačala zo základného postavenia, preto jej ťahy nie sú zapísané ako ťahy:\n";
    } else {
        TPosition Position = Record.Start();
        // Position has to be the one before the turn being judged, so a turn is applied after it
        // passes. Once one fails, later turns stay out too, as standard moves no longer lead up to
        // them.
        while (Plain < Turns.size() && IsStandardPlay(Position, Turns[Plain])) {
            ApplyTurn(Position, Turns[Plain]);
            ++Plain;
        }
        if (Plain < Turns.size())
            Note = "; Ťah " + std::to_string(Plain + 1) + " platí len podľa domácich pravidiel (" +
                   Reason(Turns[Plain]) + "), preto on a ďalšie ťahy nie sú zapísané ako ťahy:\n";
    }
    // If the first 4 turns are standard, Plain is 4: the note names turn 5 and the lines start at
    // index 4, numbered 5. From another starting position Plain stays 0 and the whole record lands
    // here.
    for (std::size_t I = Plain; I < Turns.size(); ++I) {
        // Appended piece by piece: g++ 12 warns falsely on a literal added in front of a
        // temporary string at -O3.
        Note += ';';
        Note += LineNumber(I + 1);
        Note += SideName(Turns[I].White);
        Note += ' ';
        Note += TurnNotation(Turns[I]);
        Note += '\n';
    }

    // The side that began takes the left column. The test for an empty record comes first because
    // front() needs a turn.
    const bool LeftWhite = Turns.empty() || Turns.front().White;
    std::string Text = "; [Site \"Zarivet\"]\n";
    for (const char* Line : HouseRules)
        Text += std::string(Line) + "\n";
    Text += Note + "\n 0 point match\n\n Game 1\n";
    Text += " " + Padded(std::string(SideName(LeftWhite)) + " : 0") + "   " + SideName(!LeftWhite) +
            " : 0\n";
    const std::vector<TRecordedTurn> Played(Turns.begin(),
                                            Turns.begin() + static_cast<std::ptrdiff_t>(Plain));
    return Text + TwoColumns(Played, LeftWhite, MatTurn, "");
}

void WriteMatFile(const std::string& FileName, const TTurnRecord& Record) {
    WriteFileAtomically(FileName, MatText(Record));
}
