#include "game/BoardText.h"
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

} // namespace
