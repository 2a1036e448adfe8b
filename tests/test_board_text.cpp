/*
 * Checks the Slovak sentences that describe a backgammon game in words: what stands on a place,
 * what a lift or a drop did, the throw, the pips, the whole position and the last turn. The tests
 * build a position with GameFixture, set dice and turn by hand, go through PickUp and Drop where a
 * checker has to be in hand, and compare the text. White travels up from point 1 to 24 and black
 * down from 24 to 1, so the way off the board is 25 minus the point for white and the point itself
 * for black. The last test needs no board and works on a TTurnRecord alone.
 */
#include "game/BoardText.h"
#include "game/MoveQuestions.h"
#include "game/TurnRecord.h"
#include "tests/GameFixture.h"
#include "tests/SpokenForms.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <regex>

namespace {

// Throws the given dice and lifts the top checker of a place.
void Lift(THra& Game, int Place, const Dice4& Dice) {
    SetDice(Game, Dice);
    // Writing the dice does not count as a throw, so the flag is set as well. The texts go by
    // both: all dice at zero means "not thrown" while this is false and "used up" once it is true.
    Game.Thrown = true;
    int Top = NoChecker;
    // There is no early exit, so the highest-numbered checker counting on the place is the one
    // that stays in Top.
    for (int I = FirstChecker; I <= LastChecker; ++I)
        if (PlaceCounting(*Game.Checkers[I]) == Place)
            Top = I;
    // Stops before Top is used as an index when the place is empty. A fatal assertion leaves just
    // this helper, not the test that called it, so the test goes on and reports its own mismatch
    // too.
    ASSERT_NE(Top, NoChecker);
    Game.PickUp(Game.Checkers[Top]->X, Game.Checkers[Top]->Y);
    // A press can be refused, for instance when the checker belongs to the other side. Failing
    // here shows that the lift went wrong, not the sentence checked after it.
    ASSERT_TRUE(Game.Holding);
}

// Slovak has one form for 1, another for 2 to 4 and a third from 5 up. The counts therefore sit at
// the changes: 1, 2, 4 and 5 for white, and 1, 3, 5 and 15 for black.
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
        // Point 7 gets the count under test and the rest of that side's fifteen goes to its own
        // home, 20 for white or 3 for black, where the other side's home takes all fifteen of the
        // others. With 15 on point 7 the rest is a stack of zero. Bars and trays stay empty, so
        // the text ends with the dice.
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
    // An empty bar or tray has to name its owner, because without checkers there is no colour to
    // tell the two apart: "Bar: 1 biely" but "Bar čierneho: prázdny".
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
    // A second position is needed because both trays hold checkers in the first. The word for
    // empty follows the gender of the place: "prázdna" for a tray, "prázdny" for a point or a bar.
    const auto Empty = Fixture.Build(MakePosition({{1, White, 15}, {24, Black, 15}}, false));
    EXPECT_EQ(PlaceText(*Empty, PlaceWhiteOff), "Priehradka bieleho: prázdna");
}

// The parts come in a fixed order: place, hand, turn, dice, bars, trays, winner. Empty bars and
// trays are left out, not told as zero. The word for "borne off" agrees with the first count after
// it: "Vyvedené: 3 biele, 5 čiernych", but "Vyvedených: 7 čiernych" when black stands alone.
TEST(BoardText, TellsThePlaceTheHandTheTurnTheDiceTheBarsAndTheTrays) {
    struct Case {
        std::string Name;
        std::optional<TPosition> Position; // none: the starting position
        std::function<void(THra&)> Play;
        int Cursor;
        std::string Text;
    };
    // Both sides add up to fifteen with something on each bar and in each tray: 1 + 3 + 11 for
    // white and 2 + 5 + 8 for black.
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
             // The lifted checker was the single white one on the bar, so the bar is told as empty
             // and the sentence about the bars names black alone. The checker is told as being in
             // hand and not counted twice.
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
             // A zero stands for a used die, here the first of a pair of fours, and the text must
             // skip it and tell the three that are left. Point 13 drops from 8 to 7 because one
             // checker is in hand.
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
        // The step runs on a game built for this case alone, so a checker lifted or a turn changed
        // here cannot reach the next case.
        Each.Play(*Game);
        EXPECT_EQ(BoardText(*Game, Each.Cursor), Each.Text) << Each.Name;
    }
    EXPECT_EQ(NoGameText(), "Hra nie je načítaná.");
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
    // White on 12 meets each kind of target: 14 holds a single black checker and can be hit, 16 is
    // free, 13 and 18 are held by black, and 17 is full with five of white's own. So 2 and 4 give
    // two targets, while 1 and 6 give none.
    const TPosition Open = MakePosition({{12, White, 5},
                                         {17, White, 5},
                                         {19, White, 5},
                                         {14, Black, 1},
                                         {18, Black, 2},
                                         {13, Black, 12}},
                                        true);
    // A white checker on the bar makes a lift from 12 refused until it has entered. White enters
    // on the point equal to the die, so 3 and 5 lead to points 3 and 5.
    const TPosition Bars = MakePosition({{PlaceWhiteBar, White, 1},
                                         {12, White, 13},
                                         {19, White, 1},
                                         {PlaceBlackBar, Black, 1},
                                         {13, Black, 13},
                                         {6, Black, 1}},
                                        true);
    // Black enters on 25 minus the die: 2 and 4 lead to 23 and 21, told in rising order. A 3 leads
    // to 22, where the single white checker is hit.
    const TPosition BlackEnters = MakePosition({{PlaceBlackBar, Black, 1},
                                                {13, Black, 13},
                                                {6, Black, 1},
                                                {22, White, 1},
                                                {12, White, 13},
                                                {19, White, 1}},
                                               false);
    // All of white's checkers are home or borne off, so bearing off is allowed. From 20 a 5
    // reaches the tray (20 + 5 = 25) and a 2 reaches 22; from 24 a 1 is enough.
    const TPosition Home = MakePosition({{PlaceWhiteOff, White, 4},
                                         {20, White, 5},
                                         {24, White, 6},
                                         {PlaceBlackOff, Black, 2},
                                         {3, Black, 13}},
                                        true);
    // After 12 to 16 with the 4, the 2 is left over. Both 16 + 2 = 18 and 19 + 2 = 21 are held by
    // two black checkers, so the sentence about the drop must also say that no move remains and
    // how to go on.
    const TPosition Stuck = MakePosition(
        {{12, White, 1}, {19, White, 14}, {18, Black, 2}, {21, Black, 2}, {1, Black, 11}}, true);
    // clang-format off
    const std::vector<Case> Cases = {
        {"a lift with two targets",     Open, {2, 4, 0, 0}, 12, -1, "Zdvihnutý biely z bodu 12. Môže ísť na bod 14 alebo na bod 16.", "Na 14 alebo 16."},
        {"a lift with none",            Open, {1, 6, 0, 0}, 12, -1, "Zdvihnutý biely z bodu 12. Tento kameň nemá ťah. Escape ho vráti.", "Tento kameň nemá ťah. Escape ho vráti."},
        {"black from black's bar",      BlackEnters, {2, 4, 0, 0}, PlaceBlackBar, -1, "Zdvihnutý čierny z baru. Môže ísť na bod 21 alebo na bod 23.", "Na 21 alebo 23."},
        {"white from white's bar",      Bars, {3, 5, 0, 0}, PlaceWhiteBar, -1, "Zdvihnutý biely z baru. Môže ísť na bod 3 alebo na bod 5.", "Na 3 alebo 5."},
        {"a lift that may bear off",    Home, {5, 2, 0, 0}, 20, -1, "Zdvihnutý biely z bodu 20. Môže ísť na bod 22 alebo do priehradky.", "Na 22 alebo do priehradky."},
        {"a lift only to the tray",     Home, {1, 0, 0, 0}, 24, -1, "Zdvihnutý biely z bodu 24. Môže ísť do priehradky.", "Do priehradky."},
        {"not thrown",                  Open, {0, 0, 0, 0}, 12, -1, "Najprv hoď kockami."},
        {"no checker",                  Open, {2, 4, 0, 0}, 15, -1, "Tu nie je kameň."},
        {"a borne-off checker",         Home, {5, 2, 0, 0}, PlaceWhiteOff, -1, "Vyvedený kameň už nehrá."},
        {"the bar first",               Bars, {3, 5, 0, 0}, 12, -1, "Najprv vstúp z baru."},
        {"the other side's checker",    Open, {2, 4, 0, 0}, 13, -1, "Toto je kameň súpera."},
        {"placed",                      Open, {2, 4, 0, 0}, 12, 16, "Na bode 16. Zostáva 2.", "Zostáva 2."},
        {"the last die",                Open, {4, 0, 0, 0}, 12, 16, "Na bode 16.", ""},
        {"a hit",                       Open, {2, 4, 0, 0}, 12, 14, "Zásah na bode 14, čierny ide na bar. Zostáva 4.", "Zásah. Zostáva 4."},
        {"an entry",                    Bars, {3, 5, 0, 0}, PlaceWhiteBar, 3, "Vstup z baru na bod 3. Zostáva 5.", "Zostáva 5."},
        {"an entry with a hit",         BlackEnters, {3, 5, 0, 0}, PlaceBlackBar, 22, "Vstup z baru na bod 22. Zásah, biely ide na bar. Zostáva 5.", "Zásah. Zostáva 5."},
        {"borne off",                   Home, {5, 2, 0, 0}, 20, PlaceWhiteOff, "Vyvedených: 5 bielych. Zostáva 2.", "Vyvedených: 5. Zostáva 2."},
        {"back on the point",           Open, {4, 4, 4, 4}, 12, 12, "Vrátený na bod 12. Zostávajú 4, 4, 4 a 4."},
        {"back on the bar",             Bars, {3, 5, 0, 0}, PlaceWhiteBar, PlaceWhiteBar, "Vrátený na bar. Zostávajú 3 a 5."},
        {"no move with the die left",   Stuck, {2, 4, 0, 0}, 12, 16, "Na bode 16. Zostáva 2. Žiadny ťah. Stlač K, potom Nie.", "Zostáva 2. Žiadny ťah. Stlač K, potom Nie."},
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
        // Thrown is derived from the first die, so a case that means thrown dice must not put a
        // used die, a zero, in the first slot.
        Game->Thrown = Each.Dice[0] != 0;
        const auto [LiftX, LiftY] = LiftPress(*Game, Each.From);
        // The verdict has to be taken before PickUp, which changes the game when it succeeds. The
        // refusal sentence is made from this earlier answer.
        const TLiftVerdict Lift = Game->LiftVerdictAt(LiftX, LiftY);
        Game->PickUp(LiftX, LiftY);
        // A case without words of its own for the cursor expects the full sentence there too. That
        // is how the refusals and the checker put back are listed.
        const std::string AtCursor = Each.AtCursor.value_or(Each.Text);
        // Places are numbered from zero, so a negative target can stand for "no drop". Holding
        // then decides which sentence is due: the lift if the checker came up, the refusal if it
        // did not.
        if (Each.To < 0) {
            EXPECT_EQ(Game->Holding ? LiftedText(*Game) : LiftRefusedText(*Game, Lift), Each.Text)
                << Each.Name;
            EXPECT_EQ(Game->Holding ? LiftedText(*Game, true) : LiftRefusedText(*Game, Lift),
                      AtCursor)
                << Each.Name << " at the cursor";
            continue;
        }
        ASSERT_TRUE(Game->Holding) << Each.Name;
        // Asked while the checker is still in hand, since a successful drop spends a die and may
        // send a checker to the bar. The sentence afterwards needs what the move was, for instance
        // that it was a hit.
        const TDropVerdict Drop = Game->DropVerdict(Game->Selected, Each.To);
        const auto [X, Y] = DropPress(Each.To);
        Game->Drop(X, Y);
        // A checker still in hand after the press means that the drop was refused. Putting it back
        // where it came from counts as a drop that spends nothing, so 12 to 12 with four fours
        // still leaves 4, 4, 4 and 4.
        EXPECT_EQ(Game->Holding ? DropRefusedText(*Game, Drop)
                                : DroppedText(*Game, Each.From, Drop),
                  Each.Text)
            << Each.Name;
        // The same state is asked again in the short form, which leaves out the place the player
        // has just heard: "Na bode 16. Zostáva 2." becomes "Zostáva 2."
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
    // Once all of a side's checkers are home, a die is lowered to the distance of the farthest
    // one. White's farthest here is on 22, so the cap is 25 - 22 = 3: 6 and 4 become 3 and 3, 6
    // and 2 become 3 and 2, and 3 and 1 stay. Black on 2 caps a 4 to 2. A lowered 6-4 is still two
    // dice, so "štyrikrát" is said for a real pair alone.
    const std::vector<Case> Cases = {
        {"two dice", std::nullopt, {3, 5, 0, 0}, "3 a 5."},
        {"a pair", std::nullopt, {4, 4, 4, 4}, "4 a 4, štyrikrát."},
        // Capped, the throw as it fell comes first, so that a capped 6-4 is not taken
        // for a small throw nor for a pair.
        {"dice lowered to the farthest checker home",
         MakePosition({{22, White, 5}, {23, White, 10}, {13, Black, 15}}, true),
         {6, 4, 0, 0},
         "6 a 4, po obmedzení 3 a 3."},
        {"one die of two lowered",
         MakePosition({{22, White, 5}, {23, White, 10}, {13, Black, 15}}, true),
         {6, 2, 0, 0},
         "6 a 2, po obmedzení 3 a 2."},
        {"a pair lowered",
         MakePosition({{22, White, 5}, {23, White, 10}, {13, Black, 15}}, true),
         {5, 5, 5, 5},
         "5 a 5, po obmedzení 3 a 3, štyrikrát."},
        {"dice at the cap stay as they fell",
         MakePosition({{22, White, 5}, {23, White, 10}, {13, Black, 15}}, true),
         {3, 1, 0, 0},
         "3 a 1."},
        {"black's dice lowered",
         MakePosition({{2, Black, 15}, {13, White, 15}}, false),
         {4, 1, 0, 0},
         "4 a 1, po obmedzení 2 a 1."},
        {"no move",
         MakePosition({{PlaceWhiteBar, White, 1},
                       {19, White, 14},
                       {3, Black, 2},
                       {5, Black, 2},
                       {13, Black, 11}},
                      true),
         {3, 5, 0, 0},
         "3 a 5. Žiadny ťah. Stlač K, potom Nie."},
    };
    GameFixture Fixture;
    for (const Case& Each : Cases) {
        const auto Game = Each.Position ? Fixture.Build(*Each.Position) : Fixture.Build();
        SetDice(*Game, Each.Dice);
        // Keeps the throw as it fell, because CapDice may lower the working dice and the text
        // needs both. The two dice sit at indices 1 and 2, and the leading zero fills the unused
        // index 0.
        Game->ThrownDice = {0, Each.Dice[0], Each.Dice[1]};
        Game->CapDice();
        Game->Thrown = true;
        EXPECT_EQ(ThrownText(*Game), Each.Text) << Each.Name;
    }

    const auto Game = Fixture.Build();
    EXPECT_EQ(NewGameText(*Game), "Nová hra. Ťahá biely.");
    EXPECT_EQ(TurnText(*Game), "Ťahá biely.");
    // The same game is used on purpose: the texts for the turn, for a loaded game and for a turn
    // taken back must each follow the side to move.
    Game->WhiteToMove = false;
    EXPECT_EQ(TurnText(*Game), "Ťahá čierny.");
    EXPECT_EQ(LoadedText(*Game), "Hra načítaná. Ťahá čierny.");
    EXPECT_EQ(TakenBackText(*Game), "Kolo vrátené. Ťahá čierny.");
    EXPECT_EQ(WonText(true), "Biely vyhral.");
    EXPECT_EQ(WonText(false), "Čierny vyhral.");
}

// Characters as a screen reader counts them, not bytes.
std::size_t Characters(const std::string& Text) {
    // In UTF-8 each byte after the first of a character has the top bits 10, and those bytes are
    // left out. "č" is the two bytes C4 8D and counts once. The mask keeps just two bits, so it
    // does not matter whether char is signed.
    return static_cast<std::size_t>(
        std::count_if(Text.begin(), Text.end(), [](char Byte) { return (Byte & 0xC0) != 0x80; }));
}

TEST(BoardText, ReadsTheWholePositionInShort) {
    GameFixture Fixture;
    auto Game = Fixture.Build();
    const std::string Start = PositionText(*Game);
    // The pips are the distance to bear off, summed over the checkers. For white that is 2 x 24 +
    // 5 x 13 + 3 x 8 + 5 x 6 = 167, and black's mirrored position gives the same.
    EXPECT_EQ(Start, "Na rade je biely, nehodil. Biely: 1 dva, 12 päť, 17 tri, 19 päť; pipy 167, "
                     "vyviesť 15. Čierny: 6 päť, 8 tri, 13 päť, 24 dva; pipy 167, vyviesť 15.");
    // The limit keeps the full description short enough to listen to, so it is measured in
    // characters; accented letters would make the byte count larger.
    EXPECT_LE(Characters(Start), 150u);

    Game = Fixture.Build(MakePosition({{PlaceWhiteBar, White, 1},
                                       {PlaceBlackBar, Black, 2},
                                       {PlaceWhiteOff, White, 3},
                                       {12, White, 11},
                                       {PlaceBlackOff, Black, 13}},
                                      false));
    Lift(*Game, PlaceBlackBar, {4, 4, 4, 4});
    // Spends the last of the four dice, which are counted from 1 in the game, so three fours are
    // told. The checker in hand has left the bar, yet it still counts: black's pips are 2 x 25 =
    // 50 with 2 left to bear off.
    Game->Dice[4] = 0;
    EXPECT_EQ(PositionText(*Game),
              "Na rade je čierny, kocky 4, 4 a 4. V ruke: čierny z baru. Biely: na bare jeden; "
              "12 jedenásť; vyvedené tri; pipy 168, vyviesť 12. Čierny: na bare jeden; "
              "vyvedených trinásť; pipy 50, vyviesť 2.");

    Game = Fixture.Build(MakePosition({{PlaceWhiteOff, White, 15}, {6, Black, 15}}, true));
    // All dice at zero with Thrown set means that they are used up, which must sound different
    // from a side that has not thrown yet.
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

    // White's pips are 15 x 5 = 75. Black's are 2 x 25 for the bar and 12 x 3 for point 3, 86 in
    // all, while the checker already borne off adds nothing and leaves 14.
    Game = Fixture.Build(MakePosition(
        {{PlaceBlackBar, Black, 2}, {3, Black, 12}, {PlaceBlackOff, Black, 1}, {20, White, 15}},
        false));
    SetDice(*Game, {6, 2, 0, 0});
    Game->Thrown = true;
    EXPECT_EQ(StatusText(*Game),
              "Na rade je čierny, kocky 6 a 2. Na bare máš 2. Pipy: biely 75, čierny 86.");
    EXPECT_EQ(SideText(*Game, false),
              "Čierny: na bare dva; 3 dvanásť; vyvedený jeden; pipy 86, vyviesť 14.");
    // Lifting from the bar lowers the count said for the bar from 2 to 1 but leaves black's pips
    // at 86, since the checker has not travelled yet.
    Lift(*Game, PlaceBlackBar, {6, 2, 0, 0});
    EXPECT_EQ(StatusText(*Game), "Na rade je čierny, kocky 6 a 2. V ruke: čierny z baru. Na bare "
                                 "máš 1. Pipy: biely 75, čierny 86.");
}

// A valid file may stack up to all thirty checkers on one place; each count is said in
// words, as the counts of a side's own fifteen are.
TEST(BoardText, SaysEveryCountAPlaceCanHoldInWords) {
    // The list starts at sixteen and must have a word for each count up to CheckerTotal, because
    // the loop below uses the count less 16 as an index.
    const std::vector<std::string> Words = {
        "šestnásť",     "sedemnásť",    "osemnásť",    "devätnásť",    "dvadsať",
        "dvadsaťjeden", "dvadsaťdva",   "dvadsaťtri",  "dvadsaťštyri", "dvadsaťpäť",
        "dvadsaťšesť",  "dvadsaťsedem", "dvadsaťosem", "dvadsaťdeväť", "tridsať"};
    GameFixture Fixture;
    for (int Count = 16; Count <= CheckerTotal; ++Count) {
        SCOPED_TRACE(Count);
        const std::string& Word = Words[static_cast<std::size_t>(Count - 16)];
        const std::string Many = std::to_string(Count);
        // Black takes whatever the count leaves of the thirty, down to a stack of zero when white
        // has them all.
        auto With = [&](Stack Extra) {
            return Fixture.Build(MakePosition({{13, Black, CheckerTotal - Count}, Extra}, true));
        };
        // The checkers left to bear off are those still in play, not fifteen less the tray: with
        // 16 on point 12 the text says 16, and the pips are 16 x 13 = 208. From the bar each
        // checker counts 25.
        EXPECT_EQ(SideText(*With({12, White, Count}), true), "Biely: 12 " + Word + "; pipy " +
                                                                 std::to_string(13 * Count) +
                                                                 ", vyviesť " + Many + ".");
        EXPECT_EQ(SideText(*With({PlaceWhiteBar, White, Count}), true),
                  "Biely: na bare " + Word + "; pipy " + std::to_string(25 * Count) + ", vyviesť " +
                      Many + ".");
        // In the tray the same number leaves no pips and nothing to bear off, so the count left
        // must not fall below zero when more than fifteen are off.
        EXPECT_EQ(SideText(*With({PlaceWhiteOff, White, Count}), true),
                  "Biely: vyvedených " + Word + "; pipy 0, vyviesť 0.");
    }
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
    // Worked out by hand from the distances: 15 x 24 = 360 from the farthest point, 15 x 7 = 105
    // from one step outside home, 25 + 14 = 39 with one white checker on the bar, and 2 x 25 + 13
    // = 63 with two black ones there.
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
    // The held checker from 12 still counts its 13 pips. Without it the sum would drop to 154 and
    // the checkers left to 14 for as long as it is in hand.
    EXPECT_EQ(PipCount(*Game, true), 167);
    EXPECT_EQ(LeftToBearOff(*Game, true), 15);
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
            // White's bar and tray are tried with white alone and black's with black alone, while
            // a point is tried with both colours.
            const bool Allowed = (Place != PlaceWhiteBar && Place != PlaceWhiteOff) || Colour;
            if (!Allowed || ((Place == PlaceBlackBar || Place == PlaceBlackOff) && Colour))
                continue;
            TPlocha& Each = *Game->Places[Place];
            // One game serves the whole walk, so the place is copied before it is overwritten and
            // put back afterwards. Otherwise leftover checkers on a bar or in a tray would appear
            // in the sentences about the next place.
            const TPlocha Kept = Each;
            for (const TForms& Forms : CountForms) {
                SCOPED_TRACE(NameOf(Place) + (Colour ? ", white, " : ", black, ") +
                             std::to_string(Forms.Count));
                // The count and the colour are written straight into the place without moving a
                // checker. A side may therefore have more than fifteen here, such as 15 on point 3
                // besides the 15 on 19, which does not matter for the wording.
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
                    // Comparing the search with "count above zero" checks both ways: the sentence
                    // must be there when checkers stand on the bar and must be missing when there
                    // are none.
                    EXPECT_EQ(Contains(Board, " Na bare: " + Checkers + "."), Forms.Count > 0)
                        << Board;
                } else if (IsTray(Place)) {
                    std::string Sentence = Forms.BorneOff;
                    // The form begins with a lower-case "v", a single byte, so replacing it makes
                    // the capital that opens the board's sentence. Inside a side's list the same
                    // word is used as it is.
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
                        // A stack may be the first, a middle, the last or the sole entry in the
                        // list, hence four endings. The marks on both sides matter: without them
                        // "1 dva" would also be found in "21 dva" or at the start of "1 dvanásť".
                        const bool Listed = Contains(Side, ": " + Stack + ",") ||
                                            Contains(Side, ", " + Stack + ",") ||
                                            Contains(Side, ", " + Stack + ";") ||
                                            Contains(Side, ": " + Stack + ";");
                        EXPECT_EQ(Listed, Forms.Count > 0) << Side;
                    }
                    // The spaces on both sides make this match a zero told as a count of checkers,
                    // but not "pipy 0," or "vyviesť 0.", which are followed by a punctuation mark.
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
        // The last point before the tray for each side, so a die of 1 bears a checker off.
        const int Home = Colour ? 24 : 1;
        const int Tray = Colour ? PlaceWhiteOff : PlaceBlackOff;
        const int OtherPoint = Colour ? 1 : 24;
        for (const TForms& Forms : CountForms) {
            if (Forms.Count == 0)
                continue;
            SCOPED_TRACE(std::string(Colour ? "white " : "black ") + std::to_string(Forms.Count));
            // One checker is still to go, so the tray starts one short: for a count of 5 there are
            // 11 at home and 4 borne off. The two always make fifteen, and for a count of 1 the
            // tray stack is left out.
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
            // The single die is spent by the drop, so nothing about dice follows the count. The
            // fifteenth checker gets the same sentence, without the win in it.
            EXPECT_EQ(DroppedText(*Game, Home, Drop),
                      Sentence + ": " + std::to_string(Forms.Count) + " " +
                          (Colour ? Forms.White : Forms.Black) + ".");
        }
    }
}

// "Môže ísť na bod 14, na bod 16 alebo do priehradky.": every target a place of its
// own, the points with "na bod", and exactly the places the checker may go to. At the
// cursor the same places, a run of points after one "na": "Na 14 alebo 16.", "Do
// priehradky alebo na 3.".
TEST(BoardText, EveryTargetIsToldAsAPlace) {
    // This pattern checks how the targets are worded and joined. Which places they are, and in
    // what order, is compared separately through the numbers read back from the text.
    const std::regex Lifted(
        "Zdvihnutý (biely|čierny) z (bodu \\d+|baru)\\. Môže ísť "
        "(na bod \\d+|do priehradky)((, | alebo )(na bod \\d+|do priehradky))*\\.");
    const std::regex Target("na bod (\\d+)|do priehradky");
    // White's tray closes the list, after "alebo", while black's opens it and is followed by the
    // points under a "na" of their own. A tray on its own and a single point are accepted as well.
    const std::regex AtCursor("(Na \\d+((, \\d+)* alebo (\\d+|do priehradky))?"
                              "|Do priehradky( alebo na \\d+|, na \\d+(, \\d+)* alebo \\d+)?)\\.");
    const std::regex TargetAtCursor("(\\d+)|[Dd]o priehradky");
    const auto Heard = [](const std::string& Text, const std::regex& Each, int Tray) {
        std::vector<int> Places;
        // Turns the sentence back into places: a match with a number in the group is a point, and
        // one without it is the tray of the side to move. The order is kept, so the result can be
        // compared directly with the targets.
        for (auto Match = std::sregex_iterator(Text.begin(), Text.end(), Each);
             Match != std::sregex_iterator(); ++Match)
            Places.push_back((*Match)[1].matched ? std::stoi((*Match)[1]) : Tray);
        return Places;
    };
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
            // Starting from the first die covers each throw once, regardless of order: 21 throws
            // for a position. A 3-5 fills two dice and leaves two at zero, while a 4-4 fills all
            // four.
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
                    const int Tray = Game->WhiteToMove ? PlaceWhiteOff : PlaceBlackOff;
                    const std::vector<int> Places = ::Targets(*Game, Game->Selected);
                    const std::string Text = LiftedText(*Game);
                    EXPECT_TRUE(std::regex_match(Text, Lifted)) << Text;
                    // Cuts off the opening sentence, which names the point the checker came from,
                    // so that just the targets are read.
                    EXPECT_EQ(Heard(Text.substr(Text.find("Môže")), Target, Tray), Places) << Text;
                    const std::string Short = LiftedText(*Game, true);
                    EXPECT_TRUE(std::regex_match(Short, AtCursor)) << Short;
                    EXPECT_EQ(Heard(Short, TargetAtCursor, Tray), Places) << Short;
                    // The game is built once for a position, so the checker must go back before
                    // the next place or throw is tried.
                    Game->PutBackHeldChecker();
                    ++Told;
                }
            }
        }
    }
    // Places without a move are skipped, so the loops could pass without checking a single
    // sentence. Five positions with 21 throws each are 105 throws, and more than 200 lifts must
    // have been told.
    EXPECT_GT(Told, 200);

    // Black on 5 bears off with the 5 and reaches 3 with the 2. The tray is told before the point,
    // the reverse of white's order.
    const auto Game = Fixture.Build(MakePosition({{5, Black, 15}, {24, White, 15}}, false));
    Lift(*Game, 5, {5, 2, 0, 0});
    EXPECT_EQ(LiftedText(*Game),
              "Zdvihnutý čierny z bodu 5. Môže ísť do priehradky alebo na bod 3.");
    EXPECT_EQ(LiftedText(*Game, true), "Do priehradky alebo na 3.");
}

TEST(BoardText, SaysWhereNoMoveIsLeftAndHowToGoOn) {
    GameFixture Fixture;
    const TPosition Stuck = MakePosition(
        {{12, White, 1}, {19, White, 14}, {18, Black, 2}, {21, Black, 2}, {1, Black, 11}}, true);
    auto Game = Fixture.Build(Stuck);
    EXPECT_EQ(NoMoveText(*Game), "Najprv hoď kockami.");
    // A 6 from 12 ends on 18, which two black checkers hold, and a 6 from 19 would bear off, which
    // is not allowed while 12 is outside home. So the whole side has no move.
    SetDice(*Game, {6, 0, 0, 0});
    Game->Thrown = true;
    EXPECT_EQ(NoMoveText(*Game), "Žiadny ťah. Stlač K, potom Nie.");
    // A checker in hand without a move, while another could move.
    SetDice(*Game, {4, 0, 0, 0});
    Lift(*Game, 19, {4, 0, 0, 0});
    ASSERT_TRUE(SideHasMove(*Game));
    EXPECT_EQ(NoMoveText(*Game), "Tento kameň nemá ťah. Escape ho vráti.");
    EXPECT_EQ(TurnStaysText(), "Hráš ďalej.");
    EXPECT_EQ(NewGameHintText(), "Nová hra: F2.");
    EXPECT_EQ(NotStartedText(), "Najprv začni novú hru, F2.");
    EXPECT_EQ(BoardName(), "Hracia plocha");
    EXPECT_EQ(BoardName(false), "Hracia plocha. Najprv začni novú hru, F2.");
}

TEST(BoardText, TheThrowTellsACheckerHitSinceTheLastTurn) {
    GameFixture Fixture;
    const auto Game = Fixture.Build(
        MakePosition({{PlaceWhiteBar, White, 2}, {1, White, 13}, {13, Black, 15}}, true));
    SetDice(*Game, {3, 2, 0, 0});
    Game->Thrown = true;
    // The flag tells that the side to move was hit since its last turn, and adds how many checkers
    // it has on the bar. Points 2 and 3 are free to enter, so no sentence about a missing move
    // follows.
    EXPECT_EQ(ThrownText(*Game, true), "3 a 2. Na bare máš 2.");
    EXPECT_EQ(ThrownText(*Game, false), "3 a 2.");
}

TEST(BoardText, TellsTheLastTurnInShort) {
    TTurnRecord Record;
    EXPECT_EQ(LastTurnText(Record.Latest()), "Ešte nebol žiadny ťah.");
    // Moves are gathered until Ended closes the turn and gives it a side. A hit is told after its
    // move with the point it happened on.
    Record.Moved(13, 8, false);
    Record.Moved(24, 23, true);
    Record.Ended(false);
    EXPECT_EQ(LastTurnText(Record.Latest()), "Čierny: z 13 na 8, z 24 na 23, zásah na 23.");
    EXPECT_EQ(LastTurnText(Record.BeforeLatest()), "Ešte nebol žiadny ťah.");
    // The argument names the side that was hit, not the one that hit: black's hit on 23 is true
    // for white and false for black.
    EXPECT_TRUE(Record.WasHit(true));
    EXPECT_FALSE(Record.WasHit(false));

    // An entry from the bar and a checker borne off have no point number at one end, so they are
    // told as "z baru" and "von". Ending this turn moves black's turn to the place before the
    // latest.
    Record.Moved(PlaceWhiteBar, 3, false);
    Record.Moved(20, PlaceWhiteOff, false);
    Record.Ended(true);
    EXPECT_EQ(LastTurnText(Record.Latest()), "Biely: z baru na 3, z 20 von.");
    EXPECT_EQ(LastTurnText(Record.BeforeLatest()), "Čierny: z 13 na 8, z 24 na 23, zásah na 23.");
    EXPECT_FALSE(Record.WasHit(false));

    // A turn that ends without a move still counts as a turn: it becomes the latest and pushes
    // white's back by one.
    Record.Ended(false);
    EXPECT_EQ(LastTurnText(Record.Latest()), "Čierny: bez ťahu.");
    EXPECT_EQ(LastTurnText(Record.BeforeLatest()), "Biely: z baru na 3, z 20 von.");
    // This move is still open when the record is cleared. The next turn to end is told as having
    // no move, which shows that Clear drops unfinished moves together with the finished turns.
    Record.Moved(PlaceBlackBar, 22, true);
    Record.Clear();
    EXPECT_EQ(LastTurnText(Record.Latest()), "Ešte nebol žiadny ťah.");
    Record.Ended(true);
    EXPECT_EQ(LastTurnText(Record.Latest()), "Biely: bez ťahu.");
}

} // namespace
