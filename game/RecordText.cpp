/*
 * Reads the side of the first turn to choose the left column and passes that choice to both the
 * heading and TwoColumns, so that names and turns stay on matching sides.
 */
#include "game/RecordText.h"

#include "game/Notation.h"
#include "game/Phrases.h"

namespace {

const std::string NotPlayed = "—";

const char* SideName(bool White) {
    return White ? "Biely" : "Čierny";
}

} // namespace

std::string RecordWindowText(const TTurnRecord& Record, const std::string& Notice) {
    std::string Text = Notice.empty() ? "" : Notice + "\n";
    const std::vector<TRecordedTurn>& Turns = Record.Turns();
    // Leaving here also protects front() below, which needs at least one turn.
    if (Turns.empty())
        return Text + Speech::Phrases.NoTurnYet;
    const bool LeftWhite = Turns.front().White;
    Text += std::string(LineNumber(0).size(), ' ') + Padded(SideName(LeftWhite)) +
            SideName(!LeftWhite) + "\n";
    Text += TwoColumns(Turns, LeftWhite, TurnNotation, NotPlayed);
    Text.pop_back(); // the last line is the newest turn
    return Text;
}
