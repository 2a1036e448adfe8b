/*
 * Builds one line from the first case that fits: no game under way, a game won, a game in
 * progress. The order matters, since the game is looked into only after the null test, and a
 * finished game must not be reported with a side to move.
 */
#include "game/StatusLine.h"

#include "game/BoardText.h"
#include "game/Phrases.h"
#include "game/Unit2.h"

using namespace Speech;

namespace {

std::string WinnerText(const THra& Game) {
    for (const bool White : {true, false})
        if (Game.HasWon(White))
            return WonText(White);
    return {};
}

void AppendThrow(std::string& Text, const THra& Game) {
    if (!Game.Thrown) {
        Text += Phrases.NotThrownYet;
        return;
    }
    const std::vector<std::string> Left = DiceLeft(Game);
    Text += Phrases.ThrowFell;
    Text += Listed({std::to_string(Game.ThrownDice[1]), std::to_string(Game.ThrownDice[2])});
    if (Left.empty()) {
        Text += Phrases.DiceGone;
        return;
    }
    Text += Phrases.CappedTo;
    Text += Listed(Left);
    // Just this ending gets its full stop here; the other two are phrases added as they stand.
    Text += '.';
}

} // namespace

std::string StatusLineText(const THra* Game, bool Started) {
    if (Game == nullptr || !Started)
        return std::string(Phrases.NewGameHint) + ' ' + Phrases.RulesHint;
    if (const std::string Winner = WinnerText(*Game); !Winner.empty())
        return Winner + ' ' + Phrases.NewGameHint;
    std::string Text = Game->WhiteToMove ? Phrases.WhiteToMove : Phrases.BlackToMove;
    AppendThrow(Text, *Game);
    Text += ' ';
    Text += Phrases.PipsWhite;
    Text += std::to_string(PipCount(*Game, true));
    Text += Phrases.PipsBlack;
    Text += std::to_string(PipCount(*Game, false));
    Text += ". ";
    Text += Phrases.ToBearOffWhite;
    Text += std::to_string(LeftToBearOff(*Game, true));
    // PipsBlack joins Black's number to White's in both pairs, so a change to its wording shows
    // here too.
    Text += Phrases.PipsBlack;
    Text += std::to_string(LeftToBearOff(*Game, false));
    Text += '.';
    return Text;
}
