/*
 * Holds the Slovak wording of the spoken texts in one table and the small helpers that fit it to
 * numbers, colours and places. The helpers read the table and the game and return text, changing
 * neither. CheckerWord and the borne-off texts rest on NumberForm for the right grammatical form,
 * while DiceLeft and Listed together turn the dice into a spoken list.
 */
#include "game/Phrases.h"

#include "game/Unit2.h"

namespace Speech {

// Many entries are fragments, and their leading and trailing spaces, commas and full stops are
// part of how callers join them: "Na bode " expects a number, " ide na bar." a word before it.
// Changing one means checking the places that append it. Entries with three words are the forms
// for one, for two to four and for other counts. Designated initialisers must stay in the order
// the members are declared.
const TPhrases Phrases = {
    .Board = "Hracia plocha",
    .White = {"biely", "biele", "bielych"},
    .Black = {"čierny", "čierne", "čiernych"},
    .Point = "Bod ",
    .WhiteBar = "Bar bieleho",
    .BlackBar = "Bar čierneho",
    .WhiteTray = "Priehradka bieleho",
    .BlackTray = "Priehradka čierneho",
    .Bar = "Bar",
    .Tray = "Priehradka",
    .EmptyPoint = "prázdny",
    .EmptyBar = "prázdny",
    .EmptyTray = "prázdna",
    .InHand = "V ruke: ",
    .FromPoint = " z bodu ",
    .FromBar = " z baru",
    .WhiteToMove = "Na rade je biely",
    .BlackToMove = "Na rade je čierny",
    .WhiteMoves = "Ťahá biely.",
    .BlackMoves = "Ťahá čierny.",
    .Dice = "Kocky: ",
    .NotThrown = "Kocky nie sú hodené.",
    .DiceUsed = "Kocky sú minuté.",
    .OnBars = "Na bare: ",
    .BorneOff = {"vyvedený", "vyvedené", "vyvedených"},
    .WhiteWon = "Biely vyhral.",
    .BlackWon = "Čierny vyhral.",
    .NoGame = "Hra nie je načítaná.",
    .WhiteSide = "Biely: ",
    .BlackSide = "Čierny: ",
    .Counts = {"nula",       "jeden",        "dva",          "tri",         "štyri",
               "päť",        "šesť",         "sedem",        "osem",        "deväť",
               "desať",      "jedenásť",     "dvanásť",      "trinásť",     "štrnásť",
               "pätnásť",    "šestnásť",     "sedemnásť",    "osemnásť",    "devätnásť",
               "dvadsať",    "dvadsaťjeden", "dvadsaťdva",   "dvadsaťtri",  "dvadsaťštyri",
               "dvadsaťpäť", "dvadsaťšesť",  "dvadsaťsedem", "dvadsaťosem", "dvadsaťdeväť",
               "tridsať"},
    .ClauseBreak = "; ",
    .OnBar = "na bare ",
    .Pips = "pipy ",
    .ToBearOff = ", vyviesť ",
    .NotThrownYet = ", nehodil.",
    .DiceNow = ", kocky ",
    .DiceGone = ", kocky minuté.",
    .YouOnBar = "Na bare máš ",
    .PipsWhite = "Pipy: biely ",
    .PipsBlack = ", čierny ",
    .ThrowFell = ", hod ",
    .CappedTo = " → ",
    .ToBearOffWhite = "Vyviesť: biely ",
    .RulesHint = "Pravidlá: F1.",
    .Lifted = "Zdvihnutý ",
    .MayGo = "Môže ísť ",
    .ToPoint = "na bod ",
    .ToNumbers = "na ",
    .ToTray = "do priehradky",
    .Or = " alebo ",
    .NoMoveForThis = "Tento kameň nemá ťah.",
    .PutBackHint = "Escape ho vráti.",
    .LiftNotThrown = "Najprv hoď kockami.",
    .LiftNoChecker = "Tu nie je kameň.",
    .LiftBorneOff = "Vyvedený kameň už nehrá.",
    .LiftBarFirst = "Najprv vstúp z baru.",
    .LiftNotYours = "Toto je kameň súpera.",
    .OnPoint = "Na bode ",
    .HitOn = "Zásah na bode ",
    .Hit = "Zásah, ",
    .GoesToBar = " ide na bar.",
    .Entered = "Vstup z baru na bod ",
    .HitHere = "Zásah.",
    .BackOnPoint = "Vrátený na bod ",
    .BackOnBar = "Vrátený na bar.",
    .Left = "Zostáva ",
    .LeftMany = "Zostávajú ",
    .And = " a ",
    .DropOutside = "Sem nie.",
    .DropOtherTray = "Toto je priehradka súpera.",
    .DropNotHome = "Ešte nemôžeš vyvádzať.",
    .DropBackwards = "Kameň ide len dopredu.",
    .NoDieBefore = "Na ",
    .NoDieAfter = " nemáš kocku.",
    .IsFull = " je plný.",
    .IsClosed = " je zatvorený.",
    .FourTimes = ", štyrikrát.",
    .Capped = ", po obmedzení ",
    .NoMove = "Žiadny ťah.",
    .EndTurnHint = "Stlač K, potom Nie.",
    .TurnStays = "Hráš ďalej.",
    .NewGameHint = "Nová hra: F2.",
    .ThrowAgain = "Kocky sú už hodené.",
    .StartFirst = "Najprv začni novú hru, F2.",
    .NewGame = "Nová hra.",
    .Loaded = "Hra načítaná.",
    .TakenBack = "Kolo vrátené.",
    .MoveFrom = "z ",
    .MoveFromBar = "z baru",
    .MoveTo = " na ",
    .Off = " von",
    .HitAt = "zásah na ",
    .NoMoveMade = "bez ťahu.",
    .NoTurnYet = "Ešte nebol žiadny ťah.",
    .Zoomed = "Zväčšenie ",
    .CannotMove = "nemôže ťahať",
    .RecordIgnored = "Priebeh uloženej hry sa nedal prečítať, priebeh začína od nahratej pozície.",
    .SoundOn = "Zvuky zapnuté.",
    .SoundOff = "Zvuky vypnuté.",
};

// Slovak has one form for 1, another for 2 to 4 and a third for the rest, zero included: 1 biely,
// 3 biele, 5 bielych, 0 bielych. The rule looks at the whole number, so 22 takes the third form.
const char* NumberForm(const std::array<const char*, 3>& Words, int Count) {
    if (Count == 1)
        return Words[0];
    if (Count >= 2 && Count <= 4)
        return Words[1];
    return Words[2];
}

const char* CheckerWord(bool White, int Count) {
    return NumberForm(White ? Phrases.White : Phrases.Black, Count);
}

// A file may stack all thirty checkers on one place, of either colour.
static_assert(SpokenCounts == CheckerTotal + 1);

// Words reach from zero to thirty; a negative or larger count falls back to digits, so 31 gives
// "31". The sign is tested before the cast, which would turn a negative count into a huge index.
std::string CountWord(int Count) {
    if (Count >= 0 && static_cast<std::size_t>(Count) < Phrases.Counts.size())
        return Phrases.Counts[static_cast<std::size_t>(Count)];
    return std::to_string(Count);
}

// The participle agrees with the number that follows it: "Vyvedený: 1", "Vyvedené: 3",
// "Vyvedených: 5".
std::string BorneOffNumber(int Count) {
    std::string Text = Capitalised(NumberForm(Phrases.BorneOff, Count));
    Text += ": ";
    Text += std::to_string(Count);
    return Text;
}

// Adds the colour in the form for the same count, as in "Vyvedené: 3 biele".
std::string BorneOffCount(bool White, int Count) {
    std::string Text = BorneOffNumber(Count);
    Text += ' ';
    Text += CheckerWord(White, Count);
    return Text;
}

// The label ends with a colon and a space, so callers append what follows directly.
const char* SideLabel(bool White) {
    return White ? Phrases.WhiteSide : Phrases.BlackSide;
}

// Changes plain letters a to z. An accented first letter such as "č" takes two bytes in UTF-8, the
// first outside that range, and stays as it is; a phrase meant to pass through here has to begin
// with an unaccented letter.
std::string Capitalised(std::string Text) {
    if (!Text.empty() && Text[0] >= 'a' && Text[0] <= 'z')
        Text[0] = static_cast<char>(Text[0] - 'a' + 'A');
    return Text;
}

// The texts are appended piece by piece: g++ 12 warns falsely on a literal added in
// front of a temporary string at -O3.
std::string Checkers(bool White, int Count) {
    // The number stays in digits while the colour takes its form: "1 čierny", "2 čierne", "5
    // čiernych".
    std::string Text = std::to_string(Count);
    Text += ' ';
    Text += CheckerWord(White, Count);
    return Text;
}

// Bars and trays are named with their owner, "Bar bieleho"; other places are numbered as points,
// "Bod 8".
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

// A point is its bare number whether empty or not. An empty bar or tray gets the full name with
// its owner, an occupied one the short word.
std::string PlaceLabel(int Place, bool Empty) {
    if (IsPoint(Place))
        return std::to_string(Place);
    if (Empty)
        return PlaceName(Place);
    return IsBar(Place) ? Phrases.Bar : Phrases.Tray;
}

// The adjective follows the gender of the noun: "prázdna" for a tray, "prázdny" for a bar or a
// point.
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

// Dice are indexed from 1, and a used one holds zero. The rest keep their order and repeats, so a
// double with one die used gives three equal entries.
std::vector<std::string> DiceLeft(const THra& Game) {
    std::vector<std::string> Left;
    for (int I = 1; I <= 4; ++I)
        if (Game.Dice[I] != 0)
            Left.push_back(std::to_string(Game.Dice[I]));
    return Left;
}

// One item stands alone, two give "3 a 5", three "3, 3 a 3"; an empty list gives an empty text.
std::string Listed(const std::vector<std::string>& Items) {
    std::string Text;
    for (std::size_t I = 0; I < Items.size(); ++I) {
        if (I > 0)
            Text += I + 1 == Items.size() ? Phrases.And : ", ";
        Text += Items[I];
    }
    return Text;
}

// Call it with a checker in hand, as Selected is used as an index unchecked. The origin comes from
// the checker's Position, which a lift does not change, giving "biely z bodu 13" or "čierny z
// baru".
std::string HeldChecker(const THra& Game) {
    const TPanak& Held = *Game.Checkers[Game.Selected];
    const int From = CountingPlace(Held);
    std::string Text = CheckerWord(Held.White, 1);
    if (IsBar(From)) {
        Text += Phrases.FromBar;
    } else {
        Text += Phrases.FromPoint;
        Text += std::to_string(From);
    }
    return Text;
}

// The sign follows the number without a space: a Zoom of 2 gives "Zväčšenie 2×".
std::string ZoomText(int Zoom) {
    return Phrases.Zoomed + std::to_string(Zoom) + "×";
}

std::string SoundText(bool On) {
    return On ? Phrases.SoundOn : Phrases.SoundOff;
}

} // namespace Speech
