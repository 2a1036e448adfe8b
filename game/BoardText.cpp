#include "game/BoardText.h"

#include "game/Unit2.h"

#include <array>

namespace {

// Every phrase of the board's text. A colour's words: one checker, two to four,
// and none or five and more.
struct TPhrases {
    const char* Board;
    std::array<const char*, 3> White;
    std::array<const char*, 3> Black;
    const char* Point;
    const char* WhiteBar;
    const char* BlackBar;
    const char* WhiteTray;
    const char* BlackTray;
    const char* EmptyPoint;
    const char* EmptyBar;
    const char* EmptyTray;
    const char* InHand;
    const char* FromPoint;
    const char* FromBar;
    const char* WhiteToMove;
    const char* BlackToMove;
    const char* Dice;
    const char* NotThrown;
    const char* OnBars;
    const char* BorneOff;
    const char* WhiteWon;
    const char* BlackWon;
    const char* NoGame;
};

const TPhrases Phrases = {
    .Board = "Hracia plocha",
    .White = {"biely", "biele", "bielych"},
    .Black = {"čierny", "čierne", "čiernych"},
    .Point = "Bod ",
    .WhiteBar = "Bar bieleho",
    .BlackBar = "Bar čierneho",
    .WhiteTray = "Priehradka bieleho",
    .BlackTray = "Priehradka čierneho",
    .EmptyPoint = "prázdny",
    .EmptyBar = "prázdny",
    .EmptyTray = "prázdna",
    .InHand = "V ruke: ",
    .FromPoint = " z bodu ",
    .FromBar = " z baru",
    .WhiteToMove = "Na rade je biely.",
    .BlackToMove = "Na rade je čierny.",
    .Dice = "Kocky: ",
    .NotThrown = "Kocky nie sú hodené.",
    .OnBars = "Na bare: ",
    .BorneOff = "Vyvedené: ",
    .WhiteWon = "Biely vyhral.",
    .BlackWon = "Čierny vyhral.",
    .NoGame = "Hra nie je načítaná.",
};

const char* CheckerWord(bool White, int Count) {
    const std::array<const char*, 3>& Words = White ? Phrases.White : Phrases.Black;
    if (Count == 1)
        return Words[0];
    if (Count >= 2 && Count <= 4)
        return Words[1];
    return Words[2];
}

// The texts are appended piece by piece: g++ 12 warns falsely on a literal added in
// front of a temporary string at -O3.
std::string Checkers(bool White, int Count) {
    std::string Text = std::to_string(Count);
    Text += ' ';
    Text += CheckerWord(White, Count);
    return Text;
}

std::string PlaceName(int Place) {
    switch (Place) {
    case PlaceBlackOff:
        return Phrases.BlackTray;
    case PlaceWhiteOff:
        return Phrases.WhiteTray;
    case PlaceWhiteBar:
        return Phrases.WhiteBar;
    case PlaceBlackBar:
        return Phrases.BlackBar;
    default: {
        std::string Name = Phrases.Point;
        Name += std::to_string(Place);
        return Name;
    }
    }
}

const char* EmptyWord(int Place) {
    switch (Place) {
    case PlaceBlackOff:
    case PlaceWhiteOff:
        return Phrases.EmptyTray;
    case PlaceWhiteBar:
    case PlaceBlackBar:
        return Phrases.EmptyBar;
    default:
        return Phrases.EmptyPoint;
    }
}

void AppendHeld(std::string& Text, const THra& Game) {
    const TPanak& Held = *Game.Checkers[Game.Selected];
    const int From = CountingPlace(Held);
    Text += Phrases.InHand;
    Text += CheckerWord(Held.White, 1);
    if (From == PlaceWhiteBar || From == PlaceBlackBar) {
        Text += Phrases.FromBar;
    } else {
        Text += Phrases.FromPoint;
        Text += std::to_string(From);
    }
    Text += '.';
}

void AppendDice(std::string& Text, const THra& Game) {
    if (!Game.Thrown) {
        Text += Phrases.NotThrown;
        return;
    }
    Text += Phrases.Dice;
    bool First = true;
    for (int I = 1; I <= 4; ++I) {
        if (Game.Dice[I] == 0)
            continue;
        Text += First ? "" : ", ";
        Text += std::to_string(Game.Dice[I]);
        First = false;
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

bool AllBorneOff(const THra& Game, bool White) {
    const int Tray = White ? HighestPosition : LowestPosition;
    for (int I = FirstChecker; I <= LastChecker; ++I)
        if (Game.Checkers[I]->White == White && Game.Checkers[I]->Position != Tray)
            return false;
    return true;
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
    Text += Game.WhiteToMove ? Phrases.WhiteToMove : Phrases.BlackToMove;
    Text += ' ';
    AppendDice(Text, Game);
    AppendPair(Text, Phrases.OnBars, *Game.Places[PlaceWhiteBar], *Game.Places[PlaceBlackBar]);
    AppendPair(Text, Phrases.BorneOff, *Game.Places[PlaceWhiteOff], *Game.Places[PlaceBlackOff]);
    for (const bool White : {true, false}) {
        if (AllBorneOff(Game, White)) {
            Text += ' ';
            Text += White ? Phrases.WhiteWon : Phrases.BlackWon;
        }
    }
    return Text;
}

std::string NoGameText() {
    return Phrases.NoGame;
}
