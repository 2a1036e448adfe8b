#include "game/BoardText.h"

#include "game/Phrases.h"
#include "game/Unit2.h"

using namespace Speech;

namespace {

void AppendHeld(std::string& Text, const THra& Game) {
    Text += Phrases.InHand;
    Text += HeldChecker(Game);
    Text += '.';
}

void AppendDice(std::string& Text, const THra& Game) {
    if (!Game.Thrown) {
        Text += Phrases.NotThrown;
        return;
    }
    const std::vector<std::string> Left = DiceLeft(Game);
    if (Left.empty()) {
        Text += Phrases.DiceUsed;
        return;
    }
    Text += Phrases.Dice;
    for (std::size_t I = 0; I < Left.size(); ++I) {
        if (I > 0)
            Text += ", ";
        Text += Left[I];
    }
    Text += '.';
}

// " Label: 1 biely, 2 čierne." for the places of the two colours that are not empty.
void AppendPair(std::string& Text, const char* Label, const TPlocha& White, const TPlocha& Black) {
    if (White.Count <= 0 && Black.Count <= 0)
        return;
    Text += ' ';
    Text += Label;
    if (White.Count > 0)
        Text += Checkers(true, White.Count);
    if (Black.Count > 0) {
        Text += White.Count > 0 ? ", " : "";
        Text += Checkers(false, Black.Count);
    }
    Text += '.';
}

void AppendWins(std::string& Text, const THra& Game) {
    for (const bool White : {true, false}) {
        if (Game.HasWon(White)) {
            Text += ' ';
            Text += WonText(White);
        }
    }
}

// " Biely: 2 na bode 1, 5 na bode 12." for a side's checkers on the points.
void AppendPoints(std::string& Text, const THra& Game, bool White) {
    std::string Stacks;
    for (int Point = FirstPoint; Point <= LastPoint; ++Point) {
        const TPlocha& Each = *Game.Places[Point];
        if (Each.Count <= 0 || Each.White != White)
            continue;
        Stacks += Stacks.empty() ? "" : ", ";
        Stacks += std::to_string(Each.Count);
        Stacks += Phrases.OnPointOf;
        Stacks += std::to_string(Point);
    }
    if (Stacks.empty())
        return;
    Text += ' ';
    Text += White ? Phrases.WhiteSide : Phrases.BlackSide;
    Text += Stacks;
    Text += '.';
}

} // namespace

std::string BoardName() {
    return Phrases.Board;
}

std::string PlaceText(const THra& Game, int Place) {
    const TPlocha& Each = *Game.Places[Place];
    std::string Text = PlaceName(Place);
    Text += ": ";
    Text += Each.Count > 0 ? Checkers(Each.White, Each.Count) : EmptyWord(Place);
    return Text;
}

std::string BoardText(const THra& Game, int CursorPlace) {
    std::string Text = PlaceText(Game, CursorPlace);
    Text += '.';
    if (Game.Holding) {
        Text += ' ';
        AppendHeld(Text, Game);
    }
    Text += ' ';
    Text += TurnText(Game);
    Text += ' ';
    AppendDice(Text, Game);
    AppendPair(Text, Phrases.OnBars, *Game.Places[PlaceWhiteBar], *Game.Places[PlaceBlackBar]);
    AppendPair(Text, Phrases.BorneOff, *Game.Places[PlaceWhiteOff], *Game.Places[PlaceBlackOff]);
    AppendWins(Text, Game);
    return Text;
}

std::string PositionText(const THra& Game) {
    std::string Text = TurnText(Game);
    Text += ' ';
    AppendDice(Text, Game);
    if (Game.Holding) {
        Text += ' ';
        AppendHeld(Text, Game);
    }
    for (const int Place : {PlaceWhiteBar, PlaceBlackBar, PlaceWhiteOff, PlaceBlackOff}) {
        Text += ' ';
        Text += PlaceText(Game, Place);
        Text += '.';
    }
    AppendPoints(Text, Game, true);
    AppendPoints(Text, Game, false);
    AppendWins(Text, Game);
    return Text;
}

std::string NoGameText() {
    return Phrases.NoGame;
}

std::string TurnText(const THra& Game) {
    return Game.WhiteToMove ? Phrases.WhiteToMove : Phrases.BlackToMove;
}

std::string WonText(bool White) {
    return White ? Phrases.WhiteWon : Phrases.BlackWon;
}
