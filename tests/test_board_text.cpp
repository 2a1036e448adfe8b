#include "game/BoardText.h"
#include "game/Layout.h"
#include "game/MoveQuestions.h"
#include "game/TurnRecord.h"
#include "tests/GameFixture.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <regex>

namespace {

// Throws the given dice and lifts the top checker of a place.
void Lift(THra& Game, int Place, const Dice4& Dice) {
    SetDice(Game, Dice);
    Game.Thrown = true;
    int Top = NoChecker;
    for (int I = FirstChecker; I <= LastChecker; ++I)
        if (PlaceCounting(*Game.Checkers[I]) == Place)
            Top = I;
    ASSERT_NE(Top, NoChecker);
    Game.PickUp(Game.Checkers[Top]->X, Game.Checkers[Top]->Y);
    ASSERT_TRUE(Game.Holding);
}

TEST(BoardText, NumbersTakeTheirSlovakForms) {
    struct Case {
        bool White;
        int Count;
        std::string Text;
    };
    GameFixture Fixture;
    for (const Case& Each :
         {Case{White, 1, "1 biely"}, Case{White, 2, "2 biele"}, Case{White, 4, "4 biele"},
          Case{White, 5, "5 bielych"}, Case{Black, 1, "1 čierny"}, Case{Black, 3, "3 čierne"},
          Case{Black, 5, "5 čiernych"}, Case{Black, 15, "15 čiernych"}}) {
        const bool OtherColour = !Each.White;
        const auto Game =
            Fixture.Build(MakePosition({{7, Each.White, Each.Count},
                                        {Each.White ? 20 : 3, Each.White, 15 - Each.Count},
                                        {Each.White ? 3 : 20, OtherColour, 15}},
                                       true));
        EXPECT_EQ(BoardText(*Game, 7),
                  "7: " + Each.Text + ". Na rade je biely. Kocky nie sú hodené.");
    }
}

TEST(BoardText, NamesEachKindOfPlaceAndWhatStandsOnIt) {
    GameFixture Fixture;
    const auto Game = Fixture.Build(MakePosition({{PlaceWhiteBar, White, 1},
                                                  {PlaceBlackOff, Black, 3},
                                                  {PlaceWhiteOff, White, 2},
                                                  {12, White, 12},
                                                  {13, Black, 12}},
                                                 true));
    const std::vector<std::pair<int, std::string>> Cases = {
        {12, "12: 12 bielych"},
        {13, "13: 12 čiernych"},
        {14, "14: prázdny"},
        {PlaceWhiteBar, "Bar: 1 biely"},
        {PlaceBlackBar, "Bar čierneho: prázdny"},
        {PlaceWhiteOff, "Priehradka: 2 biele"},
        {PlaceBlackOff, "Priehradka: 3 čierne"},
    };
    for (const auto& [Place, Text] : Cases)
        EXPECT_EQ(PlaceText(*Game, Place), Text) << Place;
    const auto Empty = Fixture.Build(MakePosition({{1, White, 15}, {24, Black, 15}}, false));
    EXPECT_EQ(PlaceText(*Empty, PlaceWhiteOff), "Priehradka bieleho: prázdna");
}

TEST(BoardText, TellsThePlaceTheHandTheTurnTheDiceTheBarsAndTheTrays) {
    struct Case {
        std::string Name;
        std::optional<TPosition> Position; // none: the starting position
        std::function<void(THra&)> Play;
        int Cursor;
        std::string Text;
    };
    const TPosition Scattered = MakePosition({{PlaceWhiteBar, White, 1},
                                              {PlaceBlackBar, Black, 2},
                                              {PlaceWhiteOff, White, 3},
                                              {PlaceBlackOff, Black, 5},
                                              {12, White, 11},
                                              {13, Black, 8}},
                                             true);
    const std::vector<Case> Cases = {
        {"the starting position", std::nullopt, [](THra&) {}, 1,
         "1: 2 biele. Na rade je biely. Kocky nie sú hodené."},
        {"an empty point, black to move", std::nullopt,
         [](THra& Game) { Game.WhiteToMove = false; }, 2,
         "2: prázdny. Na rade je čierny. Kocky nie sú hodené."},
        {"a checker in hand from the bar", Scattered,
         [](THra& Game) {
             Lift(Game, PlaceWhiteBar, {3, 5, 0, 0});
         },
         PlaceWhiteBar,
         "Bar bieleho: prázdny. V ruke: biely z baru. Na rade je biely. Kocky: 3, 5. "
         "Na bare: 2 čierne. Vyvedené: 3 biele, 5 čiernych."},
        {"a checker in hand from a point, a die used",
         MakePosition({{PlaceWhiteBar, White, 1},
                       {12, White, 14},
                       {13, Black, 8},
                       {PlaceBlackOff, Black, 7}},
                      false),
         [](THra& Game) {
             Lift(Game, 13, {0, 4, 4, 4});
         },
         13,
         "13: 7 čiernych. V ruke: čierny z bodu 13. Na rade je čierny. Kocky: 4, 4, 4. "
         "Na bare: 1 biely. Vyvedených: 7 čiernych."},
        {"the trays", Scattered, [](THra&) {}, PlaceBlackOff,
         "Priehradka: 5 čiernych. Na rade je biely. Kocky nie sú hodené. "
         "Na bare: 1 biely, 2 čierne. Vyvedené: 3 biele, 5 čiernych."},
        {"an empty tray and black's bar",
         MakePosition({{PlaceBlackBar, Black, 1}, {1, White, 15}, {6, Black, 14}}, false),
         [](THra&) {}, PlaceWhiteOff,
         "Priehradka bieleho: prázdna. Na rade je čierny. Kocky nie sú hodené. "
         "Na bare: 1 čierny."},
        {"a win", MakePosition({{PlaceWhiteOff, White, 15}, {6, Black, 15}}, true), [](THra&) {},
         PlaceBlackBar,
         "Bar čierneho: prázdny. Na rade je biely. Kocky nie sú hodené. "
         "Vyvedených: 15 bielych. Biely vyhral."},
    };
    GameFixture Fixture;
    for (const Case& Each : Cases) {
        const auto Game = Each.Position ? Fixture.Build(*Each.Position) : Fixture.Build();
        Each.Play(*Game);
        EXPECT_EQ(BoardText(*Game, Each.Cursor), Each.Text) << Each.Name;
    }
    EXPECT_EQ(NoGameText(), "Hra nie je načítaná.");
}

// A press on a place as a key makes it: on its top checker, on an empty place where its
// checkers would stand, or for a checker in hand, in its drop zone.
std::pair<int, int> LiftPress(const THra& Game, int Place) {
    const int Top = TopChecker(Game, Place);
    if (Top != NoChecker)
        return {Game.Checkers[Top]->X, Game.Checkers[Top]->Y};
    return {PlaceX(Place), IsBar(Place) ? Layout::BarRowY : Layout::StackBaseY};
}

std::pair<int, int> DropPress(int Place) {
    const bool Bar = Place == PlaceWhiteBar || Place == PlaceBlackBar;
    return {PlaceX(Place), Bar ? Layout::BarRowY : Layout::BoardZoneCentreY};
}

TEST(BoardText, SaysWhatALiftOrADropDidOrWhyNot) {
    struct Case {
        std::string Name;
        TPosition Position;
        Dice4 Dice; // all 0: not thrown
        int From;
        int To; // -1: the lift alone
        std::string Text;
        // at the keyboard cursor, whose place the player has just heard; none: the same
        std::optional<std::string> AtCursor = std::nullopt;
    };
    const TPosition Open = MakePosition({{12, White, 5},
                                         {17, White, 5},
                                         {19, White, 5},
                                         {14, Black, 1},
                                         {18, Black, 2},
                                         {13, Black, 12}},
                                        true);
    const TPosition Bars = MakePosition({{PlaceWhiteBar, White, 1},
                                         {12, White, 13},
                                         {19, White, 1},
                                         {PlaceBlackBar, Black, 1},
                                         {13, Black, 13},
                                         {6, Black, 1}},
                                        true);
    const TPosition BlackEnters = MakePosition({{PlaceBlackBar, Black, 1},
                                                {13, Black, 13},
                                                {6, Black, 1},
                                                {22, White, 1},
                                                {12, White, 13},
                                                {19, White, 1}},
                                               false);
    const TPosition Home = MakePosition({{PlaceWhiteOff, White, 4},
                                         {20, White, 5},
                                         {24, White, 6},
                                         {PlaceBlackOff, Black, 2},
                                         {3, Black, 13}},
                                        true);
    const TPosition Stuck = MakePosition(
        {{12, White, 1}, {19, White, 14}, {18, Black, 2}, {21, Black, 2}, {1, Black, 11}}, true);
    // clang-format off
    const std::vector<Case> Cases = {
        {"a lift with two targets",     Open, {2, 4, 0, 0}, 12, -1, "Zdvihnutý biely z bodu 12. Môže ísť na bod 14 alebo na bod 16.", "Na bod 14 alebo na bod 16."},
        {"a lift with none",            Open, {1, 6, 0, 0}, 12, -1, "Zdvihnutý biely z bodu 12. Tento kameň nemá ťah. Escape ho vráti.", "Tento kameň nemá ťah. Escape ho vráti."},
        {"black from black's bar",      BlackEnters, {2, 4, 0, 0}, PlaceBlackBar, -1, "Zdvihnutý čierny z baru. Môže ísť na bod 21 alebo na bod 23.", "Na bod 21 alebo na bod 23."},
        {"white from white's bar",      Bars, {3, 5, 0, 0}, PlaceWhiteBar, -1, "Zdvihnutý biely z baru. Môže ísť na bod 3 alebo na bod 5.", "Na bod 3 alebo na bod 5."},
        {"a lift that may bear off",    Home, {5, 2, 0, 0}, 20, -1, "Zdvihnutý biely z bodu 20. Môže ísť na bod 22 alebo do priehradky.", "Na bod 22 alebo do priehradky."},
        {"not thrown",                  Open, {0, 0, 0, 0}, 12, -1, "Najprv hoď kockami."},
        {"no checker",                  Open, {2, 4, 0, 0}, 15, -1, "Tu nie je kameň."},
        {"a borne-off checker",         Home, {5, 2, 0, 0}, PlaceWhiteOff, -1, "Vyvedený kameň už nehrá."},
        {"the bar first",               Bars, {3, 5, 0, 0}, 12, -1, "Najprv vstúp z baru."},
        {"the other side's checker",    Open, {2, 4, 0, 0}, 13, -1, "Toto je kameň súpera."},
        {"placed",                      Open, {2, 4, 0, 0}, 12, 16, "Na bode 16. Zostáva 2.", "Zostáva 2."},
        {"the last die",                Open, {4, 0, 0, 0}, 12, 16, "Na bode 16.", ""},
        {"a hit",                       Open, {2, 4, 0, 0}, 12, 14, "Zásah na bode 14, čierny ide na bar. Zostáva 4.", "Zásah. Zostáva 4."},
        {"an entry",                    Bars, {3, 5, 0, 0}, PlaceWhiteBar, 3, "Vstup z baru na bod 3. Zostáva 5.", "Vstup z baru. Zostáva 5."},
        {"an entry with a hit",         BlackEnters, {3, 5, 0, 0}, PlaceBlackBar, 22, "Vstup z baru na bod 22. Zásah, biely ide na bar. Zostáva 5.", "Vstup z baru. Zásah. Zostáva 5."},
        {"borne off",                   Home, {5, 2, 0, 0}, 20, PlaceWhiteOff, "Vyvedených: 5 bielych. Zostáva 2."},
        {"back on the point",           Open, {4, 4, 4, 4}, 12, 12, "Vrátený na bod 12. Zostávajú 4, 4, 4 a 4."},
        {"back on the bar",             Bars, {3, 5, 0, 0}, PlaceWhiteBar, PlaceWhiteBar, "Vrátený na bar. Zostávajú 3 a 5."},
        {"no move with the die left",   Stuck, {2, 4, 0, 0}, 12, 16, "Na bode 16. Zostáva 2. Nemáš žiadny ťah. Stlač K a zvoľ Nie.", "Zostáva 2. Nemáš žiadny ťah. Stlač K a zvoľ Nie."},
        {"closed",                      Open, {2, 6, 0, 0}, 12, 18, "Bod 18 je zatvorený."},
        {"full",                        Open, {5, 0, 0, 0}, 12, 17, "Bod 17 je plný."},
        {"no die",                      Open, {2, 4, 0, 0}, 12, 15, "Na 3 nemáš kocku."},
        {"backwards",                   Open, {2, 4, 0, 0}, 12, 10, "Kameň ide len dopredu."},
        {"not home yet",                Open, {2, 4, 0, 0}, 19, PlaceWhiteOff, "Ešte nemôžeš vyvádzať."},
        {"the other tray",              Open, {2, 4, 0, 0}, 12, PlaceBlackOff, "Toto je priehradka súpera."},
        {"outside the zones",           Open, {2, 4, 0, 0}, 12, PlaceBlackBar, "Sem nie."},
    };
    // clang-format on
    GameFixture Fixture;
    for (const Case& Each : Cases) {
        const auto Game = Fixture.Build(Each.Position);
        SetDice(*Game, Each.Dice);
        Game->Thrown = Each.Dice[0] != 0;
        const auto [LiftX, LiftY] = LiftPress(*Game, Each.From);
        const TLiftVerdict Lift = Game->LiftVerdictAt(LiftX, LiftY);
        Game->PickUp(LiftX, LiftY);
        const std::string AtCursor = Each.AtCursor.value_or(Each.Text);
        if (Each.To < 0) {
            EXPECT_EQ(Game->Holding ? LiftedText(*Game) : LiftRefusedText(*Game, Lift), Each.Text)
                << Each.Name;
            EXPECT_EQ(Game->Holding ? LiftedText(*Game, true) : LiftRefusedText(*Game, Lift),
                      AtCursor)
                << Each.Name << " at the cursor";
            continue;
        }
        ASSERT_TRUE(Game->Holding) << Each.Name;
        const TDropVerdict Drop = Game->DropVerdict(Game->Selected, Each.To);
        const auto [X, Y] = DropPress(Each.To);
        Game->Drop(X, Y);
        EXPECT_EQ(Game->Holding ? DropRefusedText(*Game, Drop)
                                : DroppedText(*Game, Each.From, Drop),
                  Each.Text)
            << Each.Name;
        EXPECT_EQ(Game->Holding ? DropRefusedText(*Game, Drop)
                                : DroppedText(*Game, Each.From, Drop, true),
                  AtCursor)
            << Each.Name << " at the cursor";
    }
}

TEST(BoardText, SaysTheThrowTheTurnAndTheGame) {
    struct Case {
        std::string Name;
        std::optional<TPosition> Position;
        Dice4 Dice;
        std::string Text;
    };
    const std::vector<Case> Cases = {
        {"two dice", std::nullopt, {3, 5, 0, 0}, "3 a 5."},
        {"a pair", std::nullopt, {4, 4, 4, 4}, "4 a 4, štyrikrát."},
        {"dice lowered to the farthest checker home",
         MakePosition({{22, White, 5}, {23, White, 10}, {13, Black, 15}}, true),
         {6, 4, 0, 0},
         "3 a 3."},
        {"no move",
         MakePosition({{PlaceWhiteBar, White, 1},
                       {19, White, 14},
                       {3, Black, 2},
                       {5, Black, 2},
                       {13, Black, 11}},
                      true),
         {3, 5, 0, 0},
         "3 a 5. Nemáš žiadny ťah. Stlač K a zvoľ Nie."},
    };
    GameFixture Fixture;
    for (const Case& Each : Cases) {
        const auto Game = Each.Position ? Fixture.Build(*Each.Position) : Fixture.Build();
        SetDice(*Game, Each.Dice);
        Game->CapDice();
        Game->Thrown = true;
        EXPECT_EQ(ThrownText(*Game), Each.Text) << Each.Name;
    }

    const auto Game = Fixture.Build();
    EXPECT_EQ(NewGameText(*Game), "Nová hra. Ťahá biely.");
    EXPECT_EQ(TurnText(*Game), "Ťahá biely.");
    Game->WhiteToMove = false;
    EXPECT_EQ(TurnText(*Game), "Ťahá čierny.");
    EXPECT_EQ(LoadedText(*Game), "Hra načítaná. Ťahá čierny.");
    EXPECT_EQ(TakenBackText(*Game), "Kolo vrátené. Ťahá čierny.");
    EXPECT_EQ(WonText(true), "Biely vyhral.");
    EXPECT_EQ(WonText(false), "Čierny vyhral.");
}

// Characters as a screen reader counts them, not bytes.
std::size_t Characters(const std::string& Text) {
    return static_cast<std::size_t>(
        std::count_if(Text.begin(), Text.end(), [](char Byte) { return (Byte & 0xC0) != 0x80; }));
}

TEST(BoardText, ReadsTheWholePositionInShort) {
    GameFixture Fixture;
    auto Game = Fixture.Build();
    const std::string Start = PositionText(*Game);
    EXPECT_EQ(Start, "Na rade je biely, nehodil. Biely: 1 dva, 12 päť, 17 tri, 19 päť; pipy 167, "
                     "vyviesť 15. Čierny: 6 päť, 8 tri, 13 päť, 24 dva; pipy 167, vyviesť 15.");
    EXPECT_LE(Characters(Start), 150u);

    Game = Fixture.Build(MakePosition({{PlaceWhiteBar, White, 1},
                                       {PlaceBlackBar, Black, 2},
                                       {PlaceWhiteOff, White, 3},
                                       {12, White, 11},
                                       {PlaceBlackOff, Black, 13}},
                                      false));
    Lift(*Game, PlaceBlackBar, {4, 4, 4, 4});
    Game->Dice[4] = 0;
    EXPECT_EQ(PositionText(*Game),
              "Na rade je čierny, kocky 4, 4 a 4. V ruke: čierny z baru. Biely: na bare jeden; "
              "12 jedenásť; vyvedené tri; pipy 168, vyviesť 12. Čierny: na bare jeden; "
              "vyvedených trinásť; pipy 50, vyviesť 2.");

    Game = Fixture.Build(MakePosition({{PlaceWhiteOff, White, 15}, {6, Black, 15}}, true));
    SetDice(*Game, {0, 0, 0, 0});
    Game->Thrown = true;
    EXPECT_EQ(PositionText(*Game), "Na rade je biely, kocky minuté. Biely: vyvedených pätnásť; "
                                   "pipy 0, vyviesť 0. Čierny: 6 pätnásť; pipy 90, vyviesť 15. "
                                   "Biely vyhral.");
}

TEST(BoardText, TellsOneSideAndTheStatus) {
    GameFixture Fixture;
    auto Game = Fixture.Build();
    EXPECT_EQ(SideText(*Game, true), "Biely: 1 dva, 12 päť, 17 tri, 19 päť; pipy 167, vyviesť 15.");
    EXPECT_EQ(SideText(*Game, false),
              "Čierny: 6 päť, 8 tri, 13 päť, 24 dva; pipy 167, vyviesť 15.");
    EXPECT_EQ(StatusText(*Game), "Na rade je biely, nehodil. Pipy: biely 167, čierny 167.");

    Game = Fixture.Build(MakePosition(
        {{PlaceBlackBar, Black, 2}, {3, Black, 12}, {PlaceBlackOff, Black, 1}, {20, White, 15}},
        false));
    SetDice(*Game, {6, 2, 0, 0});
    Game->Thrown = true;
    EXPECT_EQ(StatusText(*Game),
              "Na rade je čierny, kocky 6 a 2. Na bare máš 2. Pipy: biely 75, čierny 86.");
    EXPECT_EQ(SideText(*Game, false),
              "Čierny: na bare dva; 3 dvanásť; vyvedený jeden; pipy 86, vyviesť 14.");
    Lift(*Game, PlaceBlackBar, {6, 2, 0, 0});
    EXPECT_EQ(StatusText(*Game), "Na rade je čierny, kocky 6 a 2. V ruke: čierny z baru. Na bare "
                                 "máš 1. Pipy: biely 75, čierny 86.");
}

TEST(BoardText, CountsThePipsAndTheCheckersLeftToBearOff) {
    struct Case {
        std::string Name;
        TPosition Position;
        int WhitePips;
        int BlackPips;
        int WhiteLeft;
        int BlackLeft;
    };
    const std::vector<Case> Cases = {
        {"each side on its farthest point", MakePosition({{1, White, 15}, {24, Black, 15}}, true),
         360, 360, 15, 15},
        {"each side one step from home", MakePosition({{18, White, 15}, {7, Black, 15}}, true), 105,
         105, 15, 15},
        {"bars count from the far end",
         MakePosition({{PlaceWhiteBar, White, 1},
                       {24, White, 14},
                       {PlaceBlackBar, Black, 2},
                       {1, Black, 13}},
                      true),
         39, 63, 15, 15},
        {"borne off counts nothing",
         MakePosition({{PlaceWhiteOff, White, 14},
                       {19, White, 1},
                       {PlaceBlackOff, Black, 10},
                       {6, Black, 5}},
                      false),
         6, 30, 1, 5},
    };
    GameFixture Fixture;
    for (const Case& Each : Cases) {
        const auto Game = Fixture.Build(Each.Position);
        EXPECT_EQ(PipCount(*Game, true), Each.WhitePips) << Each.Name;
        EXPECT_EQ(PipCount(*Game, false), Each.BlackPips) << Each.Name;
        EXPECT_EQ(LeftToBearOff(*Game, true), Each.WhiteLeft) << Each.Name;
        EXPECT_EQ(LeftToBearOff(*Game, false), Each.BlackLeft) << Each.Name;
    }
    // A checker in hand still has to travel from where it was lifted.
    const auto Game = Fixture.Build();
    Lift(*Game, 12, {3, 5, 0, 0});
    EXPECT_EQ(PipCount(*Game, true), 167);
    EXPECT_EQ(LeftToBearOff(*Game, true), 15);
}

// The Slovak forms of each count, written out: the colours, the borne-off participle
// and the count in words.
struct TForms {
    int Count;
    std::string White;
    std::string Black;
    std::string BorneOff;
    std::string Word;
};
// clang-format off
const TForms CountForms[] = {
    {0, "bielych", "čiernych", "vyvedených", "nula"},
    {1, "biely", "čierny", "vyvedený", "jeden"},
    {2, "biele", "čierne", "vyvedené", "dva"},
    {3, "biele", "čierne", "vyvedené", "tri"},
    {4, "biele", "čierne", "vyvedené", "štyri"},
    {5, "bielych", "čiernych", "vyvedených", "päť"},
    {6, "bielych", "čiernych", "vyvedených", "šesť"},
    {7, "bielych", "čiernych", "vyvedených", "sedem"},
    {8, "bielych", "čiernych", "vyvedených", "osem"},
    {9, "bielych", "čiernych", "vyvedených", "deväť"},
    {10, "bielych", "čiernych", "vyvedených", "desať"},
    {11, "bielych", "čiernych", "vyvedených", "jedenásť"},
    {12, "bielych", "čiernych", "vyvedených", "dvanásť"},
    {13, "bielych", "čiernych", "vyvedených", "trinásť"},
    {14, "bielych", "čiernych", "vyvedených", "štrnásť"},
    {15, "bielych", "čiernych", "vyvedených", "pätnásť"},
};
// clang-format on

std::string NameOf(int Place) {
    switch (Place) {
    case PlaceBlackOff:
        return "Priehradka čierneho";
    case PlaceWhiteOff:
        return "Priehradka bieleho";
    case PlaceWhiteBar:
        return "Bar bieleho";
    case PlaceBlackBar:
        return "Bar čierneho";
    default:
        return std::to_string(Place);
    }
}

bool Contains(const std::string& Text, const std::string& Part) {
    return Text.find(Part) != std::string::npos;
}

// A side's sentence in the whole position, from its label to its full stop; "" if the
// position does not tell the side.
std::string SideSentenceIn(const std::string& Position, bool Colour) {
    const std::size_t Start = Position.find(Colour ? "Biely: " : "Čierny: ");
    if (Start == std::string::npos)
        return "";
    const std::size_t End = Position.find('.', Start);
    return Position.substr(Start, End == std::string::npos ? End : End + 1 - Start);
}

// Every place, of either colour it may hold, with every count from none to fifteen,
// in the place's name, the board's description, one side's points and the whole
// position: each count with the forms that go with it.
TEST(BoardText, EveryCountOnEveryPlaceTakesItsSlovakForms) {
    GameFixture Fixture;
    // Bars and trays empty, so that the description names only the place asked about.
    const auto Game = Fixture.Build(MakePosition({{19, White, 15}, {6, Black, 15}}, true));
    for (int Place = 0; Place < PlaceCount; ++Place) {
        for (const bool Colour : {White, Black}) {
            const bool Allowed = (Place != PlaceWhiteBar && Place != PlaceWhiteOff) || Colour;
            if (!Allowed || ((Place == PlaceBlackBar || Place == PlaceBlackOff) && Colour))
                continue;
            TPlocha& Each = *Game->Places[Place];
            const TPlocha Kept = Each;
            for (const TForms& Forms : CountForms) {
                SCOPED_TRACE(NameOf(Place) + (Colour ? ", white, " : ", black, ") +
                             std::to_string(Forms.Count));
                Each.Count = Forms.Count;
                Each.White = Colour;
                const std::string Checkers =
                    std::to_string(Forms.Count) + " " + (Colour ? Forms.White : Forms.Black);
                const std::string Empty = IsTray(Place) ? "prázdna" : "prázdny";
                // a bar or a tray with checkers on it is told by their colour alone
                const std::string Label = Forms.Count == 0 || IsPoint(Place) ? NameOf(Place)
                                          : IsBar(Place)                     ? "Bar"
                                                                             : "Priehradka";
                EXPECT_EQ(PlaceText(*Game, Place),
                          Label + ": " + (Forms.Count > 0 ? Checkers : Empty));
                const std::string Board = BoardText(*Game, Place);
                const std::string Position = PositionText(*Game);
                if (IsBar(Place)) {
                    EXPECT_EQ(Contains(Board, " Na bare: " + Checkers + "."), Forms.Count > 0)
                        << Board;
                } else if (IsTray(Place)) {
                    std::string Sentence = Forms.BorneOff;
                    Sentence[0] = 'V';
                    EXPECT_EQ(Contains(Board, " " + Sentence + ": " + Checkers + "."),
                              Forms.Count > 0)
                        << Board;
                }
                // the side on its own, and as the whole position tells it
                for (const std::string& Side :
                     {SideText(*Game, Colour), SideSentenceIn(Position, Colour)}) {
                    if (IsBar(Place)) {
                        EXPECT_EQ(Contains(Side, "na bare " + Forms.Word + ";"), Forms.Count > 0)
                            << Side;
                    } else if (IsTray(Place)) {
                        EXPECT_EQ(Contains(Side, "; " + Forms.BorneOff + " " + Forms.Word + ";"),
                                  Forms.Count > 0)
                            << Side;
                    } else {
                        const std::string Stack = std::to_string(Place) + " " + Forms.Word;
                        const bool Listed = Contains(Side, ": " + Stack + ",") ||
                                            Contains(Side, ", " + Stack + ",") ||
                                            Contains(Side, ", " + Stack + ";") ||
                                            Contains(Side, ": " + Stack + ";");
                        EXPECT_EQ(Listed, Forms.Count > 0) << Side;
                    }
                    EXPECT_FALSE(Contains(Side, " 0 ")) << "a count of none";
                }
                EXPECT_FALSE(Contains(Board + Position, " 0 ")) << "a count of none";
            }
            Each = Kept;
        }
    }
}

// The tray's count after a checker is borne off, in the colour of the side that bore
// it off, up to the fifteenth.
TEST(BoardText, EachCheckerBorneOffIsCountedInItsForms) {
    GameFixture Fixture;
    for (const bool Colour : {White, Black}) {
        const int Home = Colour ? 24 : 1;
        const int Tray = Colour ? PlaceWhiteOff : PlaceBlackOff;
        const int OtherPoint = Colour ? 1 : 24;
        for (const TForms& Forms : CountForms) {
            if (Forms.Count == 0)
                continue;
            SCOPED_TRACE(std::string(Colour ? "white " : "black ") + std::to_string(Forms.Count));
            std::vector<Stack> Stacks = {{Home, Colour, 16 - Forms.Count},
                                         {OtherPoint, !Colour, 15}};
            if (Forms.Count > 1)
                Stacks.push_back({Tray, Colour, Forms.Count - 1});
            const auto Game = Fixture.Build(MakePosition(Stacks, Colour));
            Lift(*Game, Home, {1, 0, 0, 0});
            const TDropVerdict Drop = Game->DropVerdict(Game->Selected, Tray);
            const auto [X, Y] = DropPress(Tray);
            Game->Drop(X, Y);
            ASSERT_FALSE(Game->Holding);
            std::string Sentence = Forms.BorneOff;
            Sentence[0] = 'V';
            EXPECT_EQ(DroppedText(*Game, Home, Drop),
                      Sentence + ": " + std::to_string(Forms.Count) + " " +
                          (Colour ? Forms.White : Forms.Black) + ".");
        }
    }
}

// "Môže ísť na bod 14, na bod 16 alebo do priehradky.": every target a place of its
// own, the points with "na bod", and exactly the places the checker may go to.
TEST(BoardText, EveryTargetIsToldAsAPlace) {
    const std::regex Lifted(
        "Zdvihnutý (biely|čierny) z (bodu \\d+|baru)\\. Môže ísť "
        "(na bod \\d+|do priehradky)((, | alebo )(na bod \\d+|do priehradky))*\\.");
    const std::regex Target("na bod (\\d+)|do priehradky");
    const std::regex AtCursor(
        "(Na bod \\d+|Do priehradky)((, | alebo )(na bod \\d+|do priehradky))*\\.");
    struct Case {
        std::string Name;
        TPosition Position;
    };
    const std::vector<Case> Cases = {
        {"white at the start", MakePosition({{1, White, 2},
                                             {12, White, 5},
                                             {17, White, 3},
                                             {19, White, 5},
                                             {6, Black, 5},
                                             {8, Black, 3},
                                             {13, Black, 5},
                                             {24, Black, 2}},
                                            true)},
        {"black at the start", MakePosition({{1, White, 2},
                                             {12, White, 5},
                                             {17, White, 3},
                                             {19, White, 5},
                                             {6, Black, 5},
                                             {8, Black, 3},
                                             {13, Black, 5},
                                             {24, Black, 2}},
                                            false)},
        {"white bearing off",
         MakePosition({{19, White, 3}, {21, White, 4}, {24, White, 8}, {1, Black, 15}}, true)},
        {"black bearing off",
         MakePosition({{1, Black, 4}, {3, Black, 3}, {5, Black, 4}, {6, Black, 4}, {24, White, 15}},
                      false)},
        {"both from the bar", MakePosition({{PlaceWhiteBar, White, 1},
                                            {19, White, 14},
                                            {PlaceBlackBar, Black, 1},
                                            {6, Black, 14}},
                                           true)},
    };
    GameFixture Fixture;
    int Told = 0;
    for (const Case& Each : Cases) {
        const auto Game = Fixture.Build(Each.Position);
        for (int First = 1; First <= 6; ++First) {
            for (int Second = First; Second <= 6; ++Second) {
                const int Pair = First == Second ? First : 0;
                SetDice(*Game, {First, Second, Pair, Pair});
                Game->CapDice();
                Game->Thrown = true;
                for (int Place = 0; Place < PlaceCount; ++Place) {
                    if (!CanMove(*Game, Place))
                        continue;
                    SCOPED_TRACE(Each.Name + ", " + std::to_string(First) + "-" +
                                 std::to_string(Second) + ", from " + std::to_string(Place));
                    const int Top = TopChecker(*Game, Place);
                    Game->PickUp(Game->Checkers[Top]->X, Game->Checkers[Top]->Y);
                    ASSERT_TRUE(Game->Holding);
                    const std::string Text = LiftedText(*Game);
                    EXPECT_TRUE(std::regex_match(Text, Lifted)) << Text;
                    std::vector<int> Heard;
                    const std::string Targets = Text.substr(Text.find("Môže"));
                    for (auto Match = std::sregex_iterator(Targets.begin(), Targets.end(), Target);
                         Match != std::sregex_iterator(); ++Match)
                        Heard.push_back((*Match)[1].matched
                                            ? std::stoi((*Match)[1])
                                            : (Game->WhiteToMove ? PlaceWhiteOff : PlaceBlackOff));
                    EXPECT_EQ(Heard, ::Targets(*Game, Game->Selected)) << Text;
                    const std::string Short = LiftedText(*Game, true);
                    EXPECT_TRUE(std::regex_match(Short, AtCursor)) << Short;
                    // The same targets, without "Môže ísť".
                    std::string Same = Targets.substr(std::string("Môže ísť ").size());
                    Same[0] = static_cast<char>(Same[0] - 'a' + 'A');
                    EXPECT_EQ(Short, Same);
                    Game->PutBackHeldChecker();
                    ++Told;
                }
            }
        }
    }
    EXPECT_GT(Told, 200);

    const auto Game = Fixture.Build(MakePosition({{5, Black, 15}, {24, White, 15}}, false));
    Lift(*Game, 5, {5, 2, 0, 0});
    EXPECT_EQ(LiftedText(*Game),
              "Zdvihnutý čierny z bodu 5. Môže ísť do priehradky alebo na bod 3.");
}

// The texts of every place, with each colour it may hold and every count, follow: the
// subject of a case is Count checkers of a colour on a place.
struct TSubject {
    int Place;
    bool Colour;
    int Count;
};

// Every point with either colour and every count up to the five a point holds; each bar
// and tray with its own side's, and every count from none to fifteen.
std::vector<TSubject> EverySubject() {
    std::vector<TSubject> Subjects;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        for (const bool Colour : {White, Black}) {
            const bool Own = Colour ? Place == PlaceWhiteBar || Place == PlaceWhiteOff
                                    : Place == PlaceBlackBar || Place == PlaceBlackOff;
            if (!IsPoint(Place) && !Own)
                continue;
            for (int Count = 0; Count <= (IsPoint(Place) ? ClosedPointCount : 15); ++Count)
                Subjects.push_back({Place, Colour, Count});
        }
    }
    return Subjects;
}

std::string KindOf(int Place) {
    return IsPoint(Place) ? "a point" : IsBar(Place) ? "a bar" : "a tray";
}

std::string SubjectName(const TSubject& Subject) {
    return NameOf(Subject.Place) + (Subject.Colour ? ", white, " : ", black, ") +
           std::to_string(Subject.Count);
}

// The place's position along the way its side moves: a bar at the start, a tray at the
// end.
int WayPosition(int Place) {
    switch (Place) {
    case PlaceWhiteBar:
    case PlaceBlackOff:
        return LowestPosition;
    case PlaceBlackBar:
    case PlaceWhiteOff:
        return HighestPosition;
    default:
        return Place;
    }
}

// The point Points ahead of the subject in its side's direction; -1 off the board.
int Ahead(const TSubject& Subject, int Points) {
    const int Position = WayPosition(Subject.Place) + (Subject.Colour ? Points : -Points);
    return IsPoint(Position) ? Position : -1;
}

// The subject's stack, and the other checkers in stacks of five at most: the other
// side's blot two points ahead of the subject, where a die of two hits it, and its closed
// point four ahead; five of the subject's side three ahead, a full point; the rest at
// home from its farthest point, so that the dice are not lowered. OnBar: a side with
// one checker on its bar besides.
std::vector<Stack> Around(const TSubject& Subject, std::optional<bool> OnBar = std::nullopt) {
    std::vector<Stack> Stacks = {{Subject.Place, Subject.Colour, Subject.Count}};
    std::array<bool, PlaceCount> Taken{};
    Taken[static_cast<std::size_t>(Subject.Place)] = true;
    int WhiteLeft = 15;
    int BlackLeft = 15;
    (Subject.Colour ? WhiteLeft : BlackLeft) -= Subject.Count;
    const auto Put = [&](int Place, bool Colour, int Wanted) {
        int& Left = Colour ? WhiteLeft : BlackLeft;
        const int Count = std::min(Wanted, Left);
        if (Place < 0 || Count <= 0 || Taken[static_cast<std::size_t>(Place)])
            return;
        Taken[static_cast<std::size_t>(Place)] = true;
        Stacks.push_back({Place, Colour, Count});
        Left -= Count;
    };
    if (OnBar)
        Put(*OnBar ? PlaceWhiteBar : PlaceBlackBar, *OnBar, 1);
    Put(Ahead(Subject, 2), !Subject.Colour, 1);
    Put(Ahead(Subject, 4), !Subject.Colour, 2);
    Put(Ahead(Subject, 3), Subject.Colour, ClosedPointCount);
    for (const bool Colour : {White, Black}) {
        // home from its farthest point, then back from home
        for (int Step = 0; Step < LastPoint; ++Step) {
            const int Offset = Step < 6 ? Step : 5 - Step;
            Put(Colour ? WhiteHomeLowest + Offset : BlackHomeHighest - Offset, Colour,
                ClosedPointCount);
        }
    }
    return Stacks;
}

// The game remembered whole, to try every drop of one lift.
class TSaved {
public:
    explicit TSaved(const THra& Game)
        : Dice(Game.Dice), WhiteToMove(Game.WhiteToMove), Holding(Game.Holding),
          Thrown(Game.Thrown), Selected(Game.Selected) {
        for (const auto& Place : Game.Places)
            Places.push_back(*Place);
        for (int I = FirstChecker; I <= NoChecker; ++I)
            Checkers.push_back(*Game.Checkers[I]);
    }

    void Restore(THra& Game) const {
        for (std::size_t I = 0; I < Places.size(); ++I)
            *Game.Places[I] = Places[I];
        for (int I = FirstChecker; I <= NoChecker; ++I)
            *Game.Checkers[I] = Checkers[static_cast<std::size_t>(I - FirstChecker)];
        Game.Dice = Dice;
        Game.WhiteToMove = WhiteToMove;
        Game.Holding = Holding;
        Game.Thrown = Thrown;
        Game.Selected = Selected;
    }

private:
    std::vector<TPlocha> Places;
    std::vector<TPanak> Checkers;
    std::array<int32_t, 5> Dice;
    bool WhiteToMove;
    bool Holding;
    bool Thrown;
    int32_t Selected;
};

void Throw(THra& Game, const Dice4& Dice) {
    SetDice(Game, Dice);
    Game.CapDice();
    Game.Thrown = true;
}

const TForms& FormsOf(int Count) {
    EXPECT_TRUE(Count >= 0 && Count <= 15) << Count;
    return CountForms[std::clamp(Count, 0, 15)];
}

std::string One(bool Colour) {
    return Colour ? CountForms[1].White : CountForms[1].Black;
}

// "5 bielych"
std::string CheckersSaid(bool Colour, int Count) {
    const TForms& Forms = FormsOf(Count);
    return std::to_string(Count) + " " + (Colour ? Forms.White : Forms.Black);
}

// "Vyvedené: 3 biele"
std::string BorneOffSaid(bool Colour, int Count) {
    std::string Word = FormsOf(Count).BorneOff;
    Word[0] = 'V';
    return Word + ": " + CheckersSaid(Colour, Count);
}

// "3", "3 a 5", "4, 4 a 4"
std::string ListSaid(const std::vector<int>& Numbers) {
    std::string Text;
    for (std::size_t I = 0; I < Numbers.size(); ++I) {
        if (I > 0)
            Text += I + 1 == Numbers.size() ? " a " : ", ";
        Text += std::to_string(Numbers[I]);
    }
    return Text;
}

std::vector<int> DiceStanding(const THra& Game) {
    std::vector<int> Dice;
    for (int I = 1; I <= 4; ++I)
        if (Game.Dice[I] != 0)
            Dice.push_back(Game.Dice[I]);
    return Dice;
}

std::string Joined(const std::vector<std::string>& Parts) {
    std::string Text;
    for (const std::string& Part : Parts) {
        if (Part.empty())
            continue;
        Text += Text.empty() ? "" : " ";
        Text += Part;
    }
    return Text;
}

// The number a whole word is, -1 for another word.
int NumberOf(const std::string& Word) {
    if (Word.empty() || Word.size() > 3 || !std::all_of(Word.begin(), Word.end(), [](char Each) {
            return Each >= '0' && Each <= '9';
        }))
        return -1;
    return std::stoi(Word);
}

// The count a count word of the table stands for, -1 for another word.
int CountOfWord(const std::string& Word) {
    for (const TForms& Forms : CountForms)
        if (Forms.Word == Word)
            return Forms.Count;
    return -1;
}

bool IsParticiple(const std::string& Word) {
    return Word == "vyvedený" || Word == "vyvedené" || Word == "vyvedených";
}

bool StartsWith(const std::string& Text, const std::string& Start) {
    return Text.compare(0, Start.size(), Start) == 0;
}

std::vector<std::string> SplitAt(const std::string& Text, const std::string& Separator) {
    std::vector<std::string> Parts;
    std::size_t Start = 0;
    for (std::size_t At = Text.find(Separator); At != std::string::npos;
         At = Text.find(Separator, Start)) {
        Parts.push_back(Text.substr(Start, At - Start));
        Start = At + Separator.size();
    }
    Parts.push_back(Text.substr(Start));
    return Parts;
}

// A word without the punctuation after it.
std::string Bare(std::string Word) {
    while (!Word.empty() && std::string(".,;:").find(Word.back()) != std::string::npos)
        Word.pop_back();
    return Word;
}

bool NamesPoint(const std::string& Text, int Point) {
    const std::vector<std::string> Words = SplitAt(Text, " ");
    for (std::size_t I = 0; I + 1 < Words.size(); ++I) {
        const std::string Word = Bare(Words[I]);
        if ((Word == "bod" || Word == "bode" || Word == "bodu" || Word == "Bod") &&
            NumberOf(Bare(Words[I + 1])) == Point)
            return true;
    }
    return false;
}

// What every text holds to: a count of checkers with the colour word, the count word
// with the participle that go with the count; no count of none said; a point named by
// a number of the board; no sentence twice.
void ExpectWellSaid(const std::string& Text) {
    SCOPED_TRACE(Text);
    EXPECT_FALSE(Text.empty());
    const std::vector<std::string> Words = SplitAt(Text, " ");
    for (std::size_t I = 0; I < Words.size(); ++I) {
        const std::string Word = Bare(Words[I]);
        const std::string Next = I + 1 < Words.size() ? Bare(Words[I + 1]) : "";
        const bool Colour = StartsWith(Word, "biel") || StartsWith(Word, "čiern");
        if (Colour) {
            EXPECT_TRUE(Word == "biely" || Word == "biele" || Word == "bielych" ||
                        Word == "bieleho" || Word == "čierny" || Word == "čierne" ||
                        Word == "čiernych" || Word == "čierneho")
                << Word;
        }
        const int Number = NumberOf(Word);
        if (Number == 0 && Word == Words[I] && !Next.empty())
            ADD_FAILURE() << "a count of none said";
        if (Number >= 0 && Word == Words[I] &&
            (StartsWith(Next, "biel") || StartsWith(Next, "čiern")) && Next != "bieleho" &&
            Next != "čierneho") {
            const TForms& Forms = FormsOf(Number);
            EXPECT_EQ(Next, StartsWith(Next, "biel") ? Forms.White : Forms.Black) << Number;
        }
        if (Word == "máš") {
            EXPECT_GT(NumberOf(Next), 0) << "a count of none on the bar";
        }
        const int Said = CountOfWord(Word);
        EXPECT_NE(Said, 0) << "none said in words";
        if (Said > 0 && I > 0 && IsParticiple(Words[I - 1])) {
            EXPECT_EQ(Words[I - 1], CountForms[Said].BorneOff) << Word;
        }
        std::string Lower = Word;
        if (StartsWith(Lower, "V"))
            Lower[0] = 'v';
        if (IsParticiple(Lower) && Words[I].back() == ':') {
            // "Vyvedené: 3 biele", of both trays "Vyvedené: 3 biele, 5 čiernych"
            std::vector<int> Counts;
            for (std::size_t J = I + 1; J + 1 < Words.size(); J += 2) {
                Counts.push_back(NumberOf(Words[J]));
                if (Words[J + 1].back() != ',')
                    break;
            }
            ASSERT_FALSE(Counts.empty());
            EXPECT_EQ(Lower, Counts.size() == 1 ? FormsOf(Counts[0]).BorneOff : "vyvedené");
        }
        if (Word == "bod" || Word == "bode" || Word == "bodu" || Word == "Bod") {
            const int Point = NumberOf(Next);
            EXPECT_TRUE(IsPoint(Point)) << Word << ' ' << Next;
        }
    }
    const std::vector<std::string> Sentences = SplitAt(Text, ". ");
    for (std::size_t I = 0; I < Sentences.size(); ++I)
        for (std::size_t J = I + 1; J < Sentences.size(); ++J)
            EXPECT_NE(Sentences[I], Sentences[J]) << "said twice";
}

// The places a list of targets names, in its order: "na bod 14, na bod 16 alebo do
// priehradky." Every target a place of its own; the tray the mover's.
std::vector<int> TargetsHeard(const std::string& Told, int Tray) {
    std::vector<int> Heard;
    EXPECT_EQ(Told.back(), '.') << Told;
    const std::string List = Told.substr(0, Told.size() - 1);
    const std::size_t Or = List.rfind(" alebo ");
    std::vector<std::string> Items = SplitAt(List.substr(0, Or), ", ");
    if (Or != std::string::npos)
        Items.push_back(List.substr(Or + std::string(" alebo ").size()));
    for (const std::string& Item : Items) {
        const int Point = StartsWith(Item, "na bod ") ? NumberOf(Item.substr(7)) : -1;
        if (Item == "do priehradky")
            Heard.push_back(Tray);
        else if (IsPoint(Point))
            Heard.push_back(Point);
        else
            ADD_FAILURE() << "\"" << Item << "\" is not a place, in \"" << Told << "\"";
    }
    return Heard;
}

std::string PlaceSaid(const THra& Game, int Place) {
    const TPlocha& Each = *Game.Places[Place];
    if (Each.Count <= 0)
        return NameOf(Place) + ": " + (IsTray(Place) ? "prázdna" : "prázdny");
    const std::string Label = IsPoint(Place) ? std::to_string(Place)
                              : IsBar(Place) ? "Bar"
                                             : "Priehradka";
    return Label + ": " + CheckersSaid(Each.White, Each.Count);
}

std::string TurnSaid(const THra& Game) {
    std::string Text = Game.WhiteToMove ? "Na rade je biely" : "Na rade je čierny";
    if (!Game.Thrown)
        return Text + ", nehodil.";
    const std::vector<int> Dice = DiceStanding(Game);
    return Text + (Dice.empty() ? ", kocky minuté." : ", kocky " + ListSaid(Dice) + ".");
}

std::string HeldSaid(const THra& Game) {
    if (!Game.Holding)
        return "";
    const TPanak& Held = *Game.Checkers[Game.Selected];
    const int From = CountingPlace(Held);
    return " V ruke: " + One(Held.White) +
           (IsBar(From) ? " z baru." : " z bodu " + std::to_string(From) + ".");
}

std::string WinsSaid(const THra& Game) {
    return std::string(Game.HasWon(true) ? " Biely vyhral." : "") +
           (Game.HasWon(false) ? " Čierny vyhral." : "");
}

// A side's sentence read back against the board: each place of the side that holds
// checkers, with its count in words, the participle agreeing with the tray's; the
// pips and the checkers left to bear off.
void ExpectSideTold(const THra& Game, bool Colour, const std::string& Sentence) {
    SCOPED_TRACE(Sentence);
    const std::string Label = Colour ? "Biely: " : "Čierny: ";
    ASSERT_TRUE(StartsWith(Sentence, Label));
    ASSERT_EQ(Sentence.back(), '.');
    const int Bar = Colour ? PlaceWhiteBar : PlaceBlackBar;
    const int Tray = Colour ? PlaceWhiteOff : PlaceBlackOff;
    std::map<int, int> Expected;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        const TPlocha& Each = *Game.Places[Place];
        if (Each.Count > 0 &&
            (Place == Bar || Place == Tray || (IsPoint(Place) && Each.White == Colour)))
            Expected[Place] = Each.Count;
    }
    std::map<int, int> Heard;
    const std::vector<std::string> Clauses =
        SplitAt(Sentence.substr(Label.size(), Sentence.size() - Label.size() - 1), "; ");
    for (std::size_t I = 0; I < Clauses.size(); ++I) {
        const std::string& Clause = Clauses[I];
        const std::size_t Space = Clause.find(' ');
        const std::string First = Clause.substr(0, Space);
        if (StartsWith(Clause, "na bare ")) {
            EXPECT_EQ(I, 0u) << "the bar first";
            Heard[Bar] = CountOfWord(Clause.substr(8));
        } else if (StartsWith(Clause, "pipy ")) {
            EXPECT_EQ(I + 1, Clauses.size()) << "the pips last";
            const std::size_t Comma = Clause.find(", vyviesť ");
            ASSERT_NE(Comma, std::string::npos);
            EXPECT_EQ(NumberOf(Clause.substr(5, Comma - 5)), PipCount(Game, Colour));
            EXPECT_EQ(NumberOf(Clause.substr(Comma + std::string(", vyviesť ").size())),
                      LeftToBearOff(Game, Colour));
        } else if (IsParticiple(First)) {
            const int Count = CountOfWord(Clause.substr(Space + 1));
            Heard[Tray] = Count;
            EXPECT_EQ(First, FormsOf(std::max(Count, 0)).BorneOff);
        } else {
            int Before = 0;
            for (const std::string& Each : SplitAt(Clause, ", ")) {
                const std::size_t Gap = Each.find(' ');
                const int Point = NumberOf(Each.substr(0, Gap));
                EXPECT_TRUE(IsPoint(Point) && Point > Before) << Each;
                Before = Point;
                Heard[Point] = Gap == std::string::npos ? -1 : CountOfWord(Each.substr(Gap + 1));
            }
        }
    }
    EXPECT_EQ(Heard, Expected);
}

std::string MoveSaid(int From, int To, bool Hit) {
    std::string Text = IsBar(From) ? "z baru" : "z " + std::to_string(From);
    Text += IsTray(To) ? " von" : " na " + std::to_string(To);
    return Text + (Hit ? ", zásah na " + std::to_string(To) : "");
}

std::string RefusalSaid(const TDropVerdict& Verdict) {
    switch (Verdict.Refusal) {
    case TDropRefusal::OutsideZones:
        return "Sem nie.";
    case TDropRefusal::OtherTray:
        return "Toto je priehradka súpera.";
    case TDropRefusal::NotHome:
        return "Ešte nemôžeš vyvádzať.";
    case TDropRefusal::Backwards:
        return "Kameň ide len dopredu.";
    case TDropRefusal::NoDie:
        return "Na " + std::to_string(Verdict.Distance) + " nemáš kocku.";
    case TDropRefusal::Full:
        return "Bod " + std::to_string(Verdict.Place) + " je plný.";
    case TDropRefusal::Closed:
        return "Bod " + std::to_string(Verdict.Place) + " je zatvorený.";
    case TDropRefusal::None:
        break;
    }
    return "a refusal without a reason";
}

// What a drop onto the subject's place begins with where its count decides it; none
// where no die shows the distance, which is told as on any place.
std::optional<std::string> DueOnSubject(const TSubject& Subject, const THra& Game, int From,
                                        const TDropVerdict& Verdict) {
    const bool Mover = Game.WhiteToMove;
    const std::string Point = std::to_string(Subject.Place);
    if (IsBar(Subject.Place))
        return From == Subject.Place ? "Vrátený na bar." : "Sem nie.";
    if (IsTray(Subject.Place) && Subject.Place != (Mover ? PlaceWhiteOff : PlaceBlackOff))
        return "Toto je priehradka súpera.";
    if (From == Subject.Place)
        return "Vrátený na bod " + Point + ".";
    if (Verdict.Die == 0)
        return std::nullopt;
    if (IsTray(Subject.Place))
        return BorneOffSaid(Mover, Subject.Count + 1) + ".";
    const bool Own = Mover == Subject.Colour;
    if (Own ? Subject.Count >= ClosedPointCount : Subject.Count >= 2)
        return "Bod " + Point + (Own ? " je plný." : " je zatvorený.");
    const bool Hit = !Own && Subject.Count == 1;
    const std::string Others = Hit ? One(Subject.Colour) + " ide na bar." : "";
    if (IsBar(From))
        return "Vstup z baru na bod " + Point + "." + (Hit ? " Zásah, " + Others : "");
    return Hit ? "Zásah na bode " + Point + ", " + Others : "Na bode " + Point + ".";
}

// Builds the positions around a subject and checks every text of them, tallying the
// kinds told.
class TToldEverywhere {
public:
    std::unique_ptr<THra> Build(const TSubject& Subject, bool WhiteToMove,
                                std::optional<bool> OnBar = std::nullopt);
    void ExpectAsked(const THra& Game, int Cursor);
    // What a lift at Place says; "" when a checker is in hand, its texts checked.
    std::string LiftAt(THra& Game, int Place);
    // The checker in hand dropped on every place in turn, the game put back after each.
    void DropEverywhere(THra& Game, const TSubject& Subject);

    std::map<std::string, int> Told;
    // Drops onto the subject's place told as its count calls for, by the kind of place
    // and that count.
    std::map<std::pair<std::string, int>, int> OnSubject;
    void ExpectEveryCountOnto(const std::string& Kind, int Highest) {
        for (int Count = 0; Count <= Highest; ++Count)
            EXPECT_GT((OnSubject[{Kind, Count}]), 0) << Kind << ", " << Count;
    }

private:
    void ExpectLiftTold(const THra& Game);
    void ExpectDropTold(const THra& Game, int From, const TDropVerdict& Verdict, bool Mover);
    void ExpectKeyTold(THra& Game, int From, const TDropVerdict& Verdict, bool Mover);

    GameFixture Fixture;
};

std::unique_ptr<THra> TToldEverywhere::Build(const TSubject& Subject, bool WhiteToMove,
                                             std::optional<bool> OnBar) {
    const std::vector<Stack> Stacks = Around(Subject, OnBar);
    int Whites = 0;
    int Blacks = 0;
    for (const Stack& Each : Stacks) {
        (Each.White ? Whites : Blacks) += Each.Count;
        EXPECT_TRUE(Each.Count <= ClosedPointCount || !IsPoint(Each.Place)) << NameOf(Each.Place);
    }
    EXPECT_EQ(Whites, 15);
    EXPECT_EQ(Blacks, 15);
    auto Game = Fixture.Build(MakePosition(Stacks, WhiteToMove));
    EXPECT_EQ(Game->Places[Subject.Place]->Count, Subject.Count);
    return Game;
}

void TToldEverywhere::ExpectAsked(const THra& Game, int Cursor) {
    for (int Place = 0; Place < PlaceCount; ++Place)
        EXPECT_EQ(PlaceText(Game, Place), PlaceSaid(Game, Place));
    const std::string Board = BoardText(Game, Cursor);
    EXPECT_TRUE(StartsWith(Board, PlaceSaid(Game, Cursor) + ". ")) << Board;
    ExpectWellSaid(Board);
    for (const bool Colour : {White, Black}) {
        const std::string Side = SideText(Game, Colour);
        ExpectSideTold(Game, Colour, Side);
        ExpectWellSaid(Side);
    }
    // The position read back whole: the turn, the hand, each side, the wins.
    const std::string Position = PositionText(Game);
    ExpectWellSaid(Position);
    const std::string Start = TurnSaid(Game) + HeldSaid(Game) + " ";
    ASSERT_TRUE(StartsWith(Position, Start)) << Position;
    const std::string WhiteSide = SideSentenceIn(Position.substr(Start.size()), White);
    ASSERT_TRUE(StartsWith(Position.substr(Start.size()), WhiteSide + " ")) << Position;
    const std::string Rest = Position.substr(Start.size() + WhiteSide.size() + 1);
    const std::string BlackSide = SideSentenceIn(Rest, Black);
    ASSERT_TRUE(StartsWith(Rest, BlackSide)) << Position;
    ExpectSideTold(Game, White, WhiteSide);
    ExpectSideTold(Game, Black, BlackSide);
    EXPECT_EQ(Rest.substr(BlackSide.size()), WinsSaid(Game)) << Position;

    const int Bar = Game.Places[Game.WhiteToMove ? PlaceWhiteBar : PlaceBlackBar]->Count;
    const std::string Status = StatusText(Game);
    EXPECT_EQ(Status, TurnSaid(Game) + HeldSaid(Game) +
                          (Bar > 0 ? " Na bare máš " + std::to_string(Bar) + "." : "") +
                          " Pipy: biely " + std::to_string(PipCount(Game, true)) + ", čierny " +
                          std::to_string(PipCount(Game, false)) + "." + WinsSaid(Game));
    ExpectWellSaid(Status);
    ++Told["the place, the board, the position, the status and each side"];
}

std::string TToldEverywhere::LiftAt(THra& Game, int Place) {
    SCOPED_TRACE("a lift at " + NameOf(Place));
    const auto [X, Y] = LiftPress(Game, Place);
    const TLiftVerdict Verdict = Game.LiftVerdictAt(X, Y);
    Game.PickUp(X, Y);
    if (Game.Holding) {
        ExpectLiftTold(Game);
        return "";
    }
    const std::string Text = LiftRefusedText(Game, Verdict);
    ExpectWellSaid(Text);
    ++Told["a lift refused"];
    return Text;
}

// Where the lift says the checker may go, against the drops the rules allow; at the
// cursor, the same without the place just heard.
void TToldEverywhere::ExpectLiftTold(const THra& Game) {
    const TPanak& Held = *Game.Checkers[Game.Selected];
    const int From = CountingPlace(Held);
    std::vector<int> Allowed;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        const TDropOutcome Outcome = Game.DropVerdict(Game.Selected, Place).Outcome;
        if (Outcome == TDropOutcome::Placed || Outcome == TDropOutcome::Hit)
            Allowed.push_back(Place);
    }
    const std::string Full = LiftedText(Game);
    const std::string Short = LiftedText(Game, true);
    SCOPED_TRACE(Full);
    ExpectWellSaid(Full);
    ExpectWellSaid(Short);
    const std::string Lead = "Zdvihnutý " + One(Held.White) +
                             (IsBar(From) ? " z baru. " : " z bodu " + std::to_string(From) + ". ");
    ASSERT_TRUE(StartsWith(Full, Lead));
    const std::string Rest = Full.substr(Lead.size());
    if (Allowed.empty()) {
        EXPECT_EQ(Rest, "Tento kameň nemá ťah. Escape ho vráti.");
        EXPECT_EQ(Short, Rest);
    } else {
        ASSERT_TRUE(StartsWith(Rest, "Môže ísť "));
        const std::string List = Rest.substr(std::string("Môže ísť ").size());
        EXPECT_EQ(TargetsHeard(List, Held.White ? PlaceWhiteOff : PlaceBlackOff), Allowed);
        std::string Capital = List;
        Capital[0] = static_cast<char>(Capital[0] - 'a' + 'A');
        EXPECT_EQ(Short, Capital);
    }
    EXPECT_FALSE(NamesPoint(Short, From) || Contains(Short, "baru")) << Short;
    ++Told[Allowed.empty() ? "a lift without a move" : "a lift with its targets"];
}

void TToldEverywhere::DropEverywhere(THra& Game, const TSubject& Subject) {
    const int Slot = Game.Selected;
    const int From = CountingPlace(*Game.Checkers[Slot]);
    const bool Mover = Game.WhiteToMove;
    const TSaved Before(Game);
    for (int Place = 0; Place < PlaceCount; ++Place) {
        SCOPED_TRACE("dropped from " + NameOf(From) + " on " + NameOf(Place));
        const auto [X, Y] = DropPress(Place);
        const TDropVerdict Verdict = Game.DropVerdictAt(Slot, X, Y);
        const std::optional<std::string> Due =
            Place == Subject.Place ? DueOnSubject(Subject, Game, From, Verdict) : std::nullopt;
        if (Verdict.Outcome == TDropOutcome::Refused) {
            const std::string Text = DropRefusedText(Game, Verdict);
            EXPECT_EQ(Text, RefusalSaid(Verdict));
            ExpectWellSaid(Text);
            if (Due) {
                EXPECT_EQ(Text, *Due);
                ++OnSubject[{KindOf(Subject.Place), Subject.Count}];
            }
            ++Told["a drop refused"];
            continue;
        }
        Game.Drop(X, Y);
        ASSERT_FALSE(Game.Holding);
        ExpectDropTold(Game, From, Verdict, Mover);
        if (Due) {
            const std::string Text = DroppedText(Game, From, Verdict);
            EXPECT_TRUE(StartsWith(Text, *Due)) << Text << " for " << *Due;
            ++OnSubject[{KindOf(Subject.Place), Subject.Count}];
        }
        ExpectAsked(Game, Place);
        ExpectKeyTold(Game, From, Verdict, Mover);
        Before.Restore(Game);
    }
}

// What happened, then the dice left and, if none can be used, that.
void TToldEverywhere::ExpectDropTold(const THra& Game, int From, const TDropVerdict& Verdict,
                                     bool Mover) {
    const int Place = Verdict.Place;
    const std::string Point = std::to_string(Place);
    const bool Hit = Verdict.Outcome == TDropOutcome::Hit;
    std::string What;
    std::string Short; // at the cursor, whose place has been heard
    std::string Kind;
    if (Verdict.Outcome == TDropOutcome::Back) {
        What = IsBar(Place) ? "Vrátený na bar." : "Vrátený na bod " + Point + ".";
        Short = What;
        Kind = "a checker put back";
    } else if (IsTray(Place)) {
        What = BorneOffSaid(Mover, Game.Places[Place]->Count) + ".";
        Short = What;
        Kind = "a checker borne off";
    } else if (IsBar(From)) {
        What = "Vstup z baru na bod " + Point + "." +
               (Hit ? " Zásah, " + One(!Mover) + " ide na bar." : "");
        Short = Hit ? "Vstup z baru. Zásah." : "Vstup z baru.";
        Kind = Hit ? "an entry with a hit" : "an entry";
    } else {
        What = Hit ? "Zásah na bode " + Point + ", " + One(!Mover) + " ide na bar."
                   : "Na bode " + Point + ".";
        Short = Hit ? "Zásah." : "";
        Kind = Hit ? "a hit" : "a drop";
    }
    std::string Left;
    const std::vector<int> Dice = DiceStanding(Game);
    if (Game.Thrown && !Dice.empty()) {
        Left = (Dice.size() == 1 ? "Zostáva " : "Zostávajú ") + ListSaid(Dice) + ".";
        if (!SideHasMove(Game))
            Left += " Nemáš žiadny ťah. Stlač K a zvoľ Nie.";
    }
    EXPECT_EQ(DroppedText(Game, From, Verdict), Joined({What, Left}));
    EXPECT_EQ(DroppedText(Game, From, Verdict, true), Joined({Short, Left}));
    ++Told[Kind];
}

// What one key or press says of the drop, with the turn passing when no die is left
// and a win last, as the window says them; and the turn told again by T. Ends the
// turn in Game as the window does.
void TToldEverywhere::ExpectKeyTold(THra& Game, int From, const TDropVerdict& Verdict, bool Mover) {
    const bool Back = Verdict.Outcome == TDropOutcome::Back;
    const bool Ends = DiceOf(Game) == Dice4{0, 0, 0, 0};
    if (Ends) {
        Game.Thrown = false;
        Game.WhiteToMove = !Game.WhiteToMove;
    }
    const std::string After =
        Joined({Ends ? TurnText(Game) : "", Game.HasWon(Mover) ? WonNowText(Mover) : ""});
    const std::string Pressed = Joined({DroppedText(Game, From, Verdict), After});
    const std::string Key = Joined({DroppedText(Game, From, Verdict, true), After});
    ExpectWellSaid(Pressed);
    // Once the other side has won, a drop ends the throw with the win's box, and at the
    // cursor the board adds nothing to the place heard.
    if (!Key.empty() || !Game.HasWon(!Mover))
        ExpectWellSaid(Key);
    if (Back) {
        // Escape moves the cursor there, and the place is told as it gets the focus.
        EXPECT_FALSE(Contains(Pressed, PlaceText(Game, Verdict.Place))) << Pressed;
        return;
    }
    if (IsPoint(Verdict.Place)) {
        EXPECT_FALSE(NamesPoint(Key, Verdict.Place)) << Key;
    }

    TTurnRecord Record;
    Record.Moved(From, Verdict.Place, Verdict.Outcome == TDropOutcome::Hit);
    Record.Ended(Mover);
    const std::string Last = LastTurnText(Record.Latest());
    EXPECT_EQ(Last, std::string(Mover ? "Biely: " : "Čierny: ") +
                        MoveSaid(From, Verdict.Place, Verdict.Outcome == TDropOutcome::Hit) + ".");
    ExpectWellSaid(Last);
    for (const std::string& Word : SplitAt(Last, " ")) {
        if (NumberOf(Bare(Word)) >= 0) {
            EXPECT_TRUE(IsPoint(NumberOf(Bare(Word)))) << Last;
        }
    }
    ++Told["the last turn"];
}

// The side of the subject moves: the asked texts before the throw and after each, the
// lift from the place with its targets or why not, and that checker dropped on every
// place.
TEST(BoardText, EveryPlaceColourAndCountIsToldInEveryTextAsItsSideMoves) {
    TToldEverywhere Each;
    int Cases = 0;
    for (const TSubject& Subject : EverySubject()) {
        SCOPED_TRACE(SubjectName(Subject));
        const auto Game = Each.Build(Subject, Subject.Colour);
        Each.ExpectAsked(*Game, Subject.Place);
        EXPECT_EQ(Each.LiftAt(*Game, Subject.Place), "Najprv hoď kockami.");
        std::vector<Dice4> Thrown;
        for (const Dice4& Dice : {Dice4{2, 3, 0, 0}, {4, 1, 0, 0}, {6, 5, 0, 0}, {3, 3, 3, 3}}) {
            Throw(*Game, Dice);
            if (std::find(Thrown.begin(), Thrown.end(), DiceOf(*Game)) != Thrown.end())
                continue;
            Thrown.push_back(DiceOf(*Game));
            SCOPED_TRACE("dice " + ListSaid(DiceStanding(*Game)));
            ExpectWellSaid(ThrownText(*Game));
            Each.ExpectAsked(*Game, Subject.Place);
            const TSaved Before(*Game);
            const std::string Refusal = Subject.Count == 0      ? "Tu nie je kameň."
                                        : IsTray(Subject.Place) ? "Vyvedený kameň už nehrá."
                                                                : "";
            EXPECT_EQ(Each.LiftAt(*Game, Subject.Place), Refusal);
            if (Game->Holding) {
                Each.ExpectAsked(*Game, Subject.Place);
                Each.DropEverywhere(*Game, Subject);
            }
            Before.Restore(*Game);
        }
        ++Cases;
        if (HasFailure())
            break;
    }
    EXPECT_EQ(Cases, 24 * 2 * 6 + 4 * 16);
    for (const char* Kind :
         {"a lift with its targets", "a lift without a move", "a lift refused", "a drop", "a hit",
          "an entry", "an entry with a hit", "a checker borne off", "a checker put back",
          "a drop refused", "the last turn"})
        EXPECT_GT(Each.Told[Kind], 0) << Kind;
}

// The other side moves onto the subject's place from two and four points beyond it:
// onto none, a blot and a closed point; the subject's bar and tray refuse it.
TEST(BoardText, EveryPlaceColourAndCountIsToldInEveryTextAsTheOtherSideMovesOntoIt) {
    TToldEverywhere Each;
    for (const TSubject& Subject : EverySubject()) {
        SCOPED_TRACE(SubjectName(Subject));
        const auto Game = Each.Build(Subject, !Subject.Colour);
        Throw(*Game, {2, 4, 0, 0});
        Each.ExpectAsked(*Game, Subject.Place);
        const TSaved Before(*Game);
        EXPECT_EQ(Each.LiftAt(*Game, Subject.Place), Subject.Count == 0 ? "Tu nie je kameň."
                                                     : IsTray(Subject.Place)
                                                         ? "Vyvedený kameň už nehrá."
                                                         : "Toto je kameň súpera.");
        Before.Restore(*Game);
        // beyond a tray, the first checker of the other side that can move
        std::vector<int> Origins;
        for (const int Points : {2, 4})
            if (Ahead(Subject, Points) >= 0)
                Origins.push_back(Ahead(Subject, Points));
        for (int Place = 0; Place < PlaceCount && Origins.empty(); ++Place)
            if (CanMove(*Game, Place))
                Origins.push_back(Place);
        ASSERT_FALSE(Origins.empty());
        for (const int From : Origins) {
            EXPECT_EQ(Each.LiftAt(*Game, From), "");
            Each.ExpectAsked(*Game, Subject.Place);
            Each.DropEverywhere(*Game, Subject);
            Before.Restore(*Game);
        }
        if (HasFailure())
            break;
    }
    Each.ExpectEveryCountOnto("a point", ClosedPointCount);
    Each.ExpectEveryCountOnto("a bar", 15);
    Each.ExpectEveryCountOnto("a tray", 15);
    EXPECT_GT(Each.Told["a hit"], 0);
}

// A checker enters from the bar onto a point in its side's entry zone, of either
// colour: onto its own stack of each height, none, a blot, a closed point.
TEST(BoardText, EveryPointColourAndCountIsToldInEveryTextAsACheckerEntersOntoIt) {
    TToldEverywhere Each;
    for (const TSubject& Subject : EverySubject()) {
        if (!IsPoint(Subject.Place))
            continue;
        SCOPED_TRACE(SubjectName(Subject));
        for (const bool Mover : {White, Black}) {
            const int Distance = Mover ? Subject.Place : HighestPosition - Subject.Place;
            if (Distance > 6 || (Mover == Subject.Colour && Subject.Count == 15))
                continue;
            SCOPED_TRACE(Mover ? "white enters" : "black enters");
            const auto Game = Each.Build(Subject, Mover, Mover);
            Throw(*Game, {Distance, Distance == 6 ? 5 : 6, 0, 0});
            ExpectWellSaid(ThrownText(*Game, true));
            Each.ExpectAsked(*Game, Subject.Place);
            const TSaved Before(*Game);
            if (Subject.Count > 0) {
                EXPECT_EQ(Each.LiftAt(*Game, Subject.Place), "Najprv vstúp z baru.");
            }
            Before.Restore(*Game);
            EXPECT_EQ(Each.LiftAt(*Game, Mover ? PlaceWhiteBar : PlaceBlackBar), "");
            Each.ExpectAsked(*Game, Subject.Place);
            Each.DropEverywhere(*Game, Subject);
        }
        if (HasFailure())
            break;
    }
    Each.ExpectEveryCountOnto("a point", ClosedPointCount);
    EXPECT_GT(Each.Told["an entry with a hit"], 0);
}

// A checker borne off from each point of its home onto a tray holding each count, up to
// the fifteenth and the win.
TEST(BoardText, EveryTrayCountIsToldInEveryTextAsACheckerIsBorneOffOntoIt) {
    TToldEverywhere Each;
    for (const TSubject& Subject : EverySubject()) {
        if (!IsTray(Subject.Place) || Subject.Count == 15)
            continue;
        SCOPED_TRACE(SubjectName(Subject));
        const auto Game = Each.Build(Subject, Subject.Colour);
        for (int Distance = 1; Distance <= 6; ++Distance) {
            const int From = Subject.Colour ? HighestPosition - Distance : Distance;
            if (Game->Places[From]->Count == 0 || Game->Places[From]->White != Subject.Colour)
                continue;
            SCOPED_TRACE("from " + NameOf(From));
            const TSaved Before(*Game);
            Throw(*Game, {Distance, Distance == 6 ? 5 : 6, 0, 0});
            Each.ExpectAsked(*Game, Subject.Place);
            EXPECT_EQ(Each.LiftAt(*Game, From), "");
            Each.ExpectAsked(*Game, Subject.Place);
            Each.DropEverywhere(*Game, Subject);
            Before.Restore(*Game);
        }
        if (HasFailure())
            break;
    }
    Each.ExpectEveryCountOnto("a tray", 14);
}

TEST(BoardText, SaysWhereNoMoveIsLeftAndHowToGoOn) {
    GameFixture Fixture;
    const TPosition Stuck = MakePosition(
        {{12, White, 1}, {19, White, 14}, {18, Black, 2}, {21, Black, 2}, {1, Black, 11}}, true);
    auto Game = Fixture.Build(Stuck);
    EXPECT_EQ(NoMoveText(*Game), "Najprv hoď kockami.");
    SetDice(*Game, {6, 0, 0, 0});
    Game->Thrown = true;
    EXPECT_EQ(NoMoveText(*Game), "Nemáš žiadny ťah. Stlač K a zvoľ Nie.");
    // A checker in hand without a move, while another could move.
    SetDice(*Game, {4, 0, 0, 0});
    Lift(*Game, 19, {4, 0, 0, 0});
    ASSERT_TRUE(SideHasMove(*Game));
    EXPECT_EQ(NoMoveText(*Game), "Tento kameň nemá ťah. Escape ho vráti.");
    EXPECT_EQ(TurnStaysText(), "Hráš ďalej.");
    EXPECT_EQ(WonNowText(true), "Biely vyhral. Nová hra: F2.");
    EXPECT_EQ(WonNowText(false), "Čierny vyhral. Nová hra: F2.");
}

TEST(BoardText, TheThrowTellsACheckerHitSinceTheLastTurn) {
    GameFixture Fixture;
    const auto Game = Fixture.Build(
        MakePosition({{PlaceWhiteBar, White, 2}, {1, White, 13}, {13, Black, 15}}, true));
    SetDice(*Game, {3, 2, 0, 0});
    Game->Thrown = true;
    EXPECT_EQ(ThrownText(*Game, true), "3 a 2. Na bare máš 2.");
    EXPECT_EQ(ThrownText(*Game, false), "3 a 2.");
}

TEST(BoardText, TellsTheLastTurnInShort) {
    TTurnRecord Record;
    EXPECT_EQ(LastTurnText(Record.Latest()), "Ešte nebol žiadny ťah.");
    Record.Moved(13, 8, false);
    Record.Moved(24, 23, true);
    Record.Ended(false);
    EXPECT_EQ(LastTurnText(Record.Latest()), "Čierny: z 13 na 8, z 24 na 23, zásah na 23.");
    EXPECT_EQ(LastTurnText(Record.BeforeLatest()), "Ešte nebol žiadny ťah.");
    EXPECT_TRUE(Record.WasHit(true));
    EXPECT_FALSE(Record.WasHit(false));

    Record.Moved(PlaceWhiteBar, 3, false);
    Record.Moved(20, PlaceWhiteOff, false);
    Record.Ended(true);
    EXPECT_EQ(LastTurnText(Record.Latest()), "Biely: z baru na 3, z 20 von.");
    EXPECT_EQ(LastTurnText(Record.BeforeLatest()), "Čierny: z 13 na 8, z 24 na 23, zásah na 23.");
    EXPECT_FALSE(Record.WasHit(false));

    Record.Ended(false);
    EXPECT_EQ(LastTurnText(Record.Latest()), "Čierny: bez ťahu.");
    EXPECT_EQ(LastTurnText(Record.BeforeLatest()), "Biely: z baru na 3, z 20 von.");
    Record.Moved(PlaceBlackBar, 22, true);
    Record.Clear();
    EXPECT_EQ(LastTurnText(Record.Latest()), "Ešte nebol žiadny ťah.");
    Record.Ended(true);
    EXPECT_EQ(LastTurnText(Record.Latest()), "Biely: bez ťahu.");
}

} // namespace
