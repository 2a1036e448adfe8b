#include "game/BoardText.h"
#include "game/Layout.h"
#include "game/MoveQuestions.h"
#include "tests/GameFixture.h"

#include <gtest/gtest.h>
#include <optional>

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
                  "Bod 7: " + Each.Text + ". Na rade je biely. Kocky nie sú hodené.");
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
        {12, "Bod 12: 12 bielych"},
        {13, "Bod 13: 12 čiernych"},
        {14, "Bod 14: prázdny"},
        {PlaceWhiteBar, "Bar bieleho: 1 biely"},
        {PlaceBlackBar, "Bar čierneho: prázdny"},
        {PlaceWhiteOff, "Priehradka bieleho: 2 biele"},
        {PlaceBlackOff, "Priehradka čierneho: 3 čierne"},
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
         "Bod 1: 2 biele. Na rade je biely. Kocky nie sú hodené."},
        {"an empty point, black to move", std::nullopt,
         [](THra& Game) { Game.WhiteToMove = false; }, 2,
         "Bod 2: prázdny. Na rade je čierny. Kocky nie sú hodené."},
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
         "Bod 13: 7 čiernych. V ruke: čierny z bodu 13. Na rade je čierny. Kocky: 4, 4, 4. "
         "Na bare: 1 biely. Vyvedené: 7 čiernych."},
        {"the trays", Scattered, [](THra&) {}, PlaceBlackOff,
         "Priehradka čierneho: 5 čiernych. Na rade je biely. Kocky nie sú hodené. "
         "Na bare: 1 biely, 2 čierne. Vyvedené: 3 biele, 5 čiernych."},
        {"an empty tray and black's bar",
         MakePosition({{PlaceBlackBar, Black, 1}, {1, White, 15}, {6, Black, 14}}, false),
         [](THra&) {}, PlaceWhiteOff,
         "Priehradka bieleho: prázdna. Na rade je čierny. Kocky nie sú hodené. "
         "Na bare: 1 čierny."},
        {"a win", MakePosition({{PlaceWhiteOff, White, 15}, {6, Black, 15}}, true), [](THra&) {},
         PlaceBlackBar,
         "Bar čierneho: prázdny. Na rade je biely. Kocky nie sú hodené. "
         "Vyvedené: 15 bielych. Biely vyhral."},
    };
    GameFixture Fixture;
    for (const Case& Each : Cases) {
        const auto Game = Each.Position ? Fixture.Build(*Each.Position) : Fixture.Build();
        Each.Play(*Game);
        EXPECT_EQ(BoardText(*Game, Each.Cursor), Each.Text) << Each.Name;
    }
    EXPECT_EQ(NoGameText(), "Hra nie je načítaná.");
}

// A press on a place: on its top checker, or for a checker in hand, in its drop zone.
std::pair<int, int> LiftPress(const THra& Game, int Place) {
    const int Top = TopChecker(Game, Place);
    if (Top != NoChecker)
        return {Game.Checkers[Top]->X, Game.Checkers[Top]->Y};
    return {PlaceX(Place), Layout::StackBaseY};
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
        {"a lift with two targets",     Open, {2, 4, 0, 0}, 12, -1, "Zdvihnutý biely z bodu 12. Môže ísť na bod 14 alebo 16."},
        {"a lift with none",            Open, {1, 6, 0, 0}, 12, -1, "Zdvihnutý biely z bodu 12. Tento kameň nemá ťah."},
        {"black from black's bar",      BlackEnters, {2, 4, 0, 0}, PlaceBlackBar, -1, "Zdvihnutý čierny z baru. Môže ísť na bod 21 alebo 23."},
        {"white from white's bar",      Bars, {3, 5, 0, 0}, PlaceWhiteBar, -1, "Zdvihnutý biely z baru. Môže ísť na bod 3 alebo 5."},
        {"a lift that may bear off",    Home, {5, 2, 0, 0}, 20, -1, "Zdvihnutý biely z bodu 20. Môže ísť na bod 22 alebo do priehradky."},
        {"not thrown",                  Open, {0, 0, 0, 0}, 12, -1, "Najprv hoď kockami."},
        {"no checker",                  Open, {2, 4, 0, 0}, 15, -1, "Tu nie je kameň."},
        {"a borne-off checker",         Home, {5, 2, 0, 0}, PlaceWhiteOff, -1, "Vyvedený kameň už nehrá."},
        {"the bar first",               Bars, {3, 5, 0, 0}, 12, -1, "Najprv vstúp z baru."},
        {"the other side's checker",    Open, {2, 4, 0, 0}, 13, -1, "Toto je kameň súpera."},
        {"placed",                      Open, {2, 4, 0, 0}, 12, 16, "Na bode 16. Zostáva 2."},
        {"the last die",                Open, {4, 0, 0, 0}, 12, 16, "Na bode 16."},
        {"a hit",                       Open, {2, 4, 0, 0}, 12, 14, "Zásah na bode 14, čierny ide na bar. Zostáva 4."},
        {"an entry",                    Bars, {3, 5, 0, 0}, PlaceWhiteBar, 3, "Vstup z baru na bod 3. Zostáva 5."},
        {"an entry with a hit",         BlackEnters, {3, 5, 0, 0}, PlaceBlackBar, 22, "Vstup z baru na bod 22. Zásah, biely ide na bar. Zostáva 5."},
        {"borne off",                   Home, {5, 2, 0, 0}, 20, PlaceWhiteOff, "Vyvedený. Vyvedené: 5 bielych. Zostáva 2."},
        {"back on the point",           Open, {4, 4, 4, 4}, 12, 12, "Vrátený na bod 12. Zostávajú 4, 4, 4 a 4."},
        {"back on the bar",             Bars, {3, 5, 0, 0}, PlaceWhiteBar, PlaceWhiteBar, "Vrátený na bar. Zostávajú 3 a 5."},
        {"no move with the die left",   Stuck, {2, 4, 0, 0}, 12, 16, "Na bode 16. Zostáva 2. Nemáš žiadny ťah."},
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
        if (Each.To < 0) {
            EXPECT_EQ(Game->Holding ? LiftedText(*Game) : LiftRefusedText(*Game, Lift), Each.Text)
                << Each.Name;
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
        {"two dice", std::nullopt, {3, 5, 0, 0}, "Hodil si 3 a 5."},
        {"a pair", std::nullopt, {4, 4, 4, 4}, "Hodil si 4 a 4, ťaháš štyrikrát."},
        {"dice lowered to the farthest checker home",
         MakePosition({{22, White, 5}, {23, White, 10}, {13, Black, 15}}, true),
         {6, 4, 0, 0},
         "Hodil si 3 a 3."},
        {"no move",
         MakePosition({{PlaceWhiteBar, White, 1},
                       {19, White, 14},
                       {3, Black, 2},
                       {5, Black, 2},
                       {13, Black, 11}},
                      true),
         {3, 5, 0, 0},
         "Hodil si 3 a 5. Nemáš žiadny ťah."},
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
    EXPECT_EQ(NewGameText(*Game), "Nová hra. Na rade je biely.");
    Game->WhiteToMove = false;
    EXPECT_EQ(TurnText(*Game), "Na rade je čierny.");
    EXPECT_EQ(LoadedText(*Game), "Hra načítaná. Na rade je čierny.");
    EXPECT_EQ(TakenBackText(*Game), "Kolo vrátené. Na rade je čierny.");
    EXPECT_EQ(WonText(true), "Biely vyhral.");
    EXPECT_EQ(WonText(false), "Čierny vyhral.");
}

TEST(BoardText, ReadsTheWholePosition) {
    GameFixture Fixture;
    auto Game = Fixture.Build();
    EXPECT_EQ(PositionText(*Game),
              "Na rade je biely. Kocky nie sú hodené. Bar bieleho: prázdny. Bar čierneho: "
              "prázdny. Priehradka bieleho: prázdna. Priehradka čierneho: prázdna. "
              "Biely: 2 na bode 1, 5 na bode 12, 3 na bode 17, 5 na bode 19. "
              "Čierny: 5 na bode 6, 3 na bode 8, 5 na bode 13, 2 na bode 24.");

    Game = Fixture.Build(MakePosition({{PlaceWhiteBar, White, 1},
                                       {PlaceBlackBar, Black, 2},
                                       {PlaceWhiteOff, White, 3},
                                       {12, White, 11},
                                       {PlaceBlackOff, Black, 13}},
                                      false));
    Lift(*Game, PlaceBlackBar, {4, 4, 4, 4});
    Game->Dice[4] = 0;
    EXPECT_EQ(PositionText(*Game),
              "Na rade je čierny. Kocky: 4, 4, 4. V ruke: čierny z baru. Bar bieleho: 1 biely. "
              "Bar čierneho: 1 čierny. Priehradka bieleho: 3 biele. Priehradka čierneho: 13 "
              "čiernych. Biely: 11 na bode 12.");
}

} // namespace
