/*
 * Puts the state of a game into Slovak sentences for a screen reader, reading the game without
 * changing it. The longer texts grow in one string that the Append helpers extend in speaking
 * order. AppendBars, AppendTrays and AppendWins bring their own leading space and add nothing when
 * there is nothing to tell, while AppendHeld and AppendDice rely on the caller for the space.
 * Stack counts come from Places, but pips and checkers left to bear off are summed over Checkers.
 */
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
    // Asked after the Thrown test, so an empty list here means dice used up, not dice still to
    // throw.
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

// "Na rade je biely"
const char* ToMove(const THra& Game) {
    return Game.WhiteToMove ? Phrases.WhiteToMove : Phrases.BlackToMove;
}

// "Na rade je biely, kocky 3 a 5."
std::string TurnAndDice(const THra& Game) {
    std::string Text = ToMove(Game);
    if (!Game.Thrown)
        return Text + Phrases.NotThrownYet;
    const std::vector<std::string> Left = DiceLeft(Game);
    if (Left.empty())
        return Text + Phrases.DiceGone;
    Text += Phrases.DiceNow;
    Text += Listed(Left);
    Text += '.';
    return Text;
}

// " Na bare: 1 biely, 2 čierne." for the bars that are not empty.
void AppendBars(std::string& Text, const THra& Game) {
    const int White = Game.Places[PlaceWhiteBar]->Count;
    const int Black = Game.Places[PlaceBlackBar]->Count;
    if (White <= 0 && Black <= 0)
        return;
    Text += ' ';
    Text += Phrases.OnBars;
    if (White > 0)
        Text += Checkers(true, White);
    if (Black > 0) {
        // The comma depends on white having been written, so black checkers alone follow the
        // opening phrase directly.
        Text += White > 0 ? ", " : "";
        Text += Checkers(false, Black);
    }
    Text += '.';
}

// " Vyvedených: 5 bielych." for the trays that are not empty; of both, in the plural.
void AppendTrays(std::string& Text, const THra& Game) {
    const int White = Game.Places[PlaceWhiteOff]->Count;
    const int Black = Game.Places[PlaceBlackOff]->Count;
    if (White <= 0 && Black <= 0)
        return;
    Text += ' ';
    // With checkers on both trays the heading is said once for the two counts; with one tray,
    // BorneOffCount supplies the whole clause.
    if (White > 0 && Black > 0) {
        Text += Capitalised(Phrases.BorneOff[1]);
        Text += ": ";
        Text += Checkers(true, White);
        Text += ", ";
        Text += Checkers(false, Black);
    } else {
        Text += White > 0 ? BorneOffCount(true, White) : BorneOffCount(false, Black);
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

// "1 dva, 12 päť" for a side's checkers on the points.
std::string Stacks(const THra& Game, bool White) {
    std::string Text;
    for (int Point = FirstPoint; Point <= LastPoint; ++Point) {
        const TPlocha& Each = *Game.Places[Point];
        // The count is tested as well as the colour, since an empty place still has a White flag
        // and would otherwise be listed for that side.
        if (Each.Count <= 0 || Each.White != White)
            continue;
        Text += Text.empty() ? "" : ", ";
        Text += std::to_string(Point);
        Text += ' ';
        Text += CountWord(Each.Count);
    }
    return Text;
}

// Text must not be empty, as back() needs a character. If it ends in a space the clause follows
// directly; otherwise the clause break goes in first.
void AppendClause(std::string& Text, const std::string& Clause) {
    if (Text.back() != ' ')
        Text += Phrases.ClauseBreak;
    Text += Clause;
}

} // namespace

std::string BoardName(bool GameBegun) {
    std::string Name = Phrases.Board;
    if (!GameBegun) {
        Name += ". ";
        Name += Phrases.StartFirst;
    }
    return Name;
}

std::string PlaceText(const THra& Game, int Place) {
    const TPlocha& Each = *Game.Places[Place];
    // An empty bar is labelled with its side, as in "Bar bieleho: prázdny", because no checkers
    // follow to tell the colour.
    std::string Text = PlaceLabel(Place, Each.Count <= 0);
    Text += ": ";
    Text += Each.Count > 0 ? Checkers(Each.White, Each.Count) : EmptyWord(Place);
    return Text;
}

// CursorPlace goes straight into Places as an index, so a value that stands for no place must not
// reach here.
std::string BoardText(const THra& Game, int CursorPlace) {
    std::string Text = PlaceText(Game, CursorPlace);
    Text += '.';
    if (Game.Holding) {
        Text += ' ';
        AppendHeld(Text, Game);
    }
    Text += ' ';
    Text += ToMove(Game);
    Text += ". ";
    AppendDice(Text, Game);
    AppendBars(Text, Game);
    AppendTrays(Text, Game);
    AppendWins(Text, Game);
    return Text;
}

// White travels up to HighestPosition and black down to LowestPosition, so a checker already at
// its side's end adds 0. White's opening gives 167: two checkers with 24 to go, five with 13,
// three with 8 and five with 6, or 48 + 65 + 24 + 30. The loop leaves out the NoChecker slot,
// whose placeholder is marked white and would add a full trip.
int PipCount(const THra& Game, bool White) {
    int Pips = 0;
    for (int I = FirstChecker; I <= LastChecker; ++I) {
        const TPanak& Each = *Game.Checkers[I];
        if (Each.White == White)
            Pips += White ? HighestPosition - Each.Position : Each.Position - LowestPosition;
    }
    return Pips;
}

int LeftToBearOff(const THra& Game, bool White) {
    const int Tray = White ? PlaceWhiteOff : PlaceBlackOff;
    int Left = 0;
    for (int I = FirstChecker; I <= LastChecker; ++I) {
        const TPanak& Each = *Game.Checkers[I];
        if (Each.White == White && CountingPlace(Each) != Tray)
            ++Left;
    }
    return Left;
}

std::string SideText(const THra& Game, bool White) {
    std::string Text = SideLabel(White);
    const int Bar = Game.Places[White ? PlaceWhiteBar : PlaceBlackBar]->Count;
    if (Bar > 0) {
        Text += Phrases.OnBar;
        Text += CountWord(Bar);
    }
    const std::string Points = Stacks(Game, White);
    if (!Points.empty())
        AppendClause(Text, Points);
    const int Tray = Game.Places[White ? PlaceWhiteOff : PlaceBlackOff]->Count;
    if (Tray > 0) {
        std::string Clause = NumberForm(Phrases.BorneOff, Tray);
        Clause += ' ';
        Clause += CountWord(Tray);
        AppendClause(Text, Clause);
    }
    // Bar, points and tray are left out when empty, but this clause is said even at 0 pips, so the
    // label does not stand alone.
    std::string Clause = Phrases.Pips;
    Clause += std::to_string(PipCount(Game, White));
    Clause += Phrases.ToBearOff;
    Clause += std::to_string(LeftToBearOff(Game, White));
    AppendClause(Text, Clause);
    Text += '.';
    return Text;
}

std::string PositionText(const THra& Game) {
    std::string Text = TurnAndDice(Game);
    if (Game.Holding) {
        Text += ' ';
        AppendHeld(Text, Game);
    }
    // White is told first whoever is to move, so the two sides keep their order from one reading
    // to the next.
    for (const bool White : {true, false}) {
        Text += ' ';
        Text += SideText(Game, White);
    }
    AppendWins(Text, Game);
    return Text;
}

std::string StatusText(const THra& Game) {
    std::string Text = TurnAndDice(Game);
    if (Game.Holding) {
        Text += ' ';
        AppendHeld(Text, Game);
    }
    const int Bar = Game.Places[Game.WhiteToMove ? PlaceWhiteBar : PlaceBlackBar]->Count;
    if (Bar > 0) {
        Text += ' ';
        Text += Phrases.YouOnBar;
        Text += std::to_string(Bar);
        Text += '.';
    }
    Text += ' ';
    Text += Phrases.PipsWhite;
    Text += std::to_string(PipCount(Game, true));
    Text += Phrases.PipsBlack;
    Text += std::to_string(PipCount(Game, false));
    Text += '.';
    AppendWins(Text, Game);
    return Text;
}

std::string NoGameText() {
    return Phrases.NoGame;
}

std::string TurnText(const THra& Game) {
    return Game.WhiteToMove ? Phrases.WhiteMoves : Phrases.BlackMoves;
}

std::string WonText(bool White) {
    return White ? Phrases.WhiteWon : Phrases.BlackWon;
}
