/*
 * Checks how a game's four dice are thrown, capped and shown, each test on a game freshly built by
 * GameFixture. The capping and label tests put known values into the dice with SetDice, call one
 * method and compare the dice or the caption with the expected result. The throwing tests leave
 * the values to chance and check what must hold for whatever falls. They compare two records of a
 * throw: ThrownDice with the two dice as they fell, and the four dice, which may have been capped
 * since.
 */
#include "tests/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// The cap is the distance from the mover's farthest checker in its home to the edge: 25 minus the
// point for white on 19 to 24, the point itself for black on 1 to 6. White on 22 gives 25 - 22 =
// 3, so 6 and 4 both become 3. With no checker at home the cap is 1. A die at or below the cap
// keeps its value, so a used die stays 0.
TEST(CapDice, LowersTheMoversDiceToItsFarthestHomeChecker) {
    struct Case {
        std::string Name;
        TPosition Position;
        Dice4 Before;
        Dice4 After;
    };
    // clang-format off
    const std::vector<Case> Cases = {
        {"white on 19 caps at 6",                         MakePosition({{19, White, 15}, {6, Black, 15}}, true),                                                       {6, 5, 0, 0}, {6, 5, 0, 0}},
        {"black on 6 caps at 6",                          MakePosition({{19, White, 15}, {6, Black, 15}}, false),                                                      {6, 6, 6, 6}, {6, 6, 6, 6}},
        {"white from 22",                                 MakePosition({{22, White, 5}, {23, White, 5}, {24, White, 5}, {13, Black, 15}}, true),                       {6, 4, 0, 0}, {3, 3, 0, 0}},
        {"white pair from 22",                            MakePosition({{22, White, 5}, {23, White, 5}, {24, White, 5}, {13, Black, 15}}, true),                       {5, 5, 5, 5}, {3, 3, 3, 3}},
        {"checkers far from home do not suspend the cap", MakePosition({{5, White, 10}, {21, White, 5}, {13, Black, 15}}, true),                                       {6, 2, 0, 0}, {4, 2, 0, 0}},
        {"no white checker home",                         MakePosition({{5, White, 13}, {PlaceWhiteBar, White, 2}, {13, Black, 15}}, true),                            {6, 2, 0, 0}, {1, 1, 0, 0}},
        {"black bar and borne-off checkers do not count", MakePosition({{3, Black, 5}, {PlaceBlackOff, Black, 5}, {PlaceBlackBar, Black, 5}, {12, White, 15}}, false), {5, 4, 0, 0}, {3, 3, 0, 0}},
        {"white borne off never raises the cap",          MakePosition({{PlaceWhiteOff, White, 10}, {23, White, 3}, {24, White, 2}, {13, Black, 15}}, true),           {6, 1, 0, 0}, {2, 1, 0, 0}},
        {"only the mover's cap",                          MakePosition({{23, White, 15}, {13, Black, 15}}, true),                                                      {6, 6, 6, 6}, {2, 2, 2, 2}},
        {"used dice stay 0",                              MakePosition({{23, White, 15}, {13, Black, 15}}, true),                                                      {6, 0, 0, 0}, {2, 0, 0, 0}},
    };
    // clang-format on
    GameFixture Fixture;
    // A new game for each case keeps one case's dice and checkers out of the next.
    for (const Case& Each : Cases) {
        const auto Game = Fixture.Build(Each.Position);
        SetDice(*Game, Each.Before);
        Game->CapDice();
        EXPECT_EQ(DiceOf(*Game), Each.After) << Each.Name;
    }
}

TEST(ShowDice, JoinsTheFourDice) {
    GameFixture Fixture;
    const auto Game = Fixture.Build();
    for (const auto& [Values, Text] :
         std::vector<std::pair<Dice4, std::string>>{{{3, 5, 0, 0}, "3, 5, 0, 0"},
                                                    {{4, 4, 4, 4}, "4, 4, 4, 4"},
                                                    {{0, 0, 0, 0}, "0, 0, 0, 0"}}) {
        SetDice(*Game, Values);
        Game->ShowDice();
        EXPECT_EQ(Fixture.Label.Caption(), Text);
    }
}

// 36 equally likely outcomes of a throw; a fair generator exceeds the bound about
// once in a million runs (chi-square, 35 degrees of freedom).
TEST(ThrowDice, ThrowsAreUniformAndPairsDouble) {
    GameFixture Fixture;
    const auto Game = Fixture.Build(); // white has checkers on 19: nothing is capped
    constexpr int Throws = 72000;
    std::array<int, 36> Outcomes{};
    for (int Throw = 0; Throw < Throws; ++Throw) {
        // Cleared each round, so that the check below shows that this very throw set it.
        Game->Thrown = false;
        Game->ThrowDice();
        ASSERT_TRUE(Game->Thrown);
        const Dice4 Dice = DiceOf(*Game);
        // Must come before the count below: a die outside 1 to 6 could index past the 36 outcomes.
        ASSERT_TRUE(Dice[0] >= 1 && Dice[0] <= 6 && Dice[1] >= 1 && Dice[1] <= 6);
        const Dice4 Expected = Dice[0] == Dice[1] ? Dice4{Dice[0], Dice[0], Dice[0], Dice[0]}
                                                  : Dice4{Dice[0], Dice[1], 0, 0};
        ASSERT_EQ(Dice, Expected);
        ASSERT_EQ(Game->ThrownDice, (std::array<int32_t, 3>{0, Dice[0], Dice[1]}));
        // The order of the dice matters: 3 and 5 count at 2 * 6 + 4 = 16, 5 and 3 at 4 * 6 + 2 =
        // 26.
        ++Outcomes[(Dice[0] - 1) * 6 + Dice[1] - 1];
    }
    // 72000 / 36 = 2000 per outcome; one that fell 2100 times adds 100 * 100 / 2000 = 5 to the
    // sum.
    const double Expected = Throws / 36.0;
    double ChiSquare = 0;
    for (int Count : Outcomes)
        ChiSquare += (Count - Expected) * (Count - Expected) / Expected;
    EXPECT_LT(ChiSquare, 89.95);
    const Dice4 Last = DiceOf(*Game);
    EXPECT_EQ(Fixture.Label.Caption(), std::to_string(Last[0]) + ", " + std::to_string(Last[1]) +
                                           ", " + std::to_string(Last[2]) + ", " +
                                           std::to_string(Last[3]));
}

TEST(ThrowDice, CapsAfterTheThrow) {
    GameFixture Fixture;
    const auto Game = Fixture.Build(MakePosition({{24, White, 15}, {13, Black, 15}}, true));
    // Until a pair falls the dice as thrown differ from the capped ones shown.
    bool SawBiggerThrow = false;
    // A throw of 1 and 1 looks the same capped or not and proves nothing, so the loop goes on
    // until a die above 1 falls.
    do {
        Game->ThrowDice();
        const int32_t First = Game->ThrownDice[1];
        const int32_t Second = Game->ThrownDice[2];
        ASSERT_TRUE(First >= 1 && First <= 6 && Second >= 1 && Second <= 6);
        // White on 24 caps every die to 1. Whether it is a pair must be judged by the dice as they
        // fell: 6 and 4 show as "1, 1, 0, 0", though both are 1 once capped.
        EXPECT_EQ(Fixture.Label.Caption(), First == Second ? "1, 1, 1, 1" : "1, 1, 0, 0");
        SawBiggerThrow = SawBiggerThrow || First > 1 || Second > 1;
    } while (!SawBiggerThrow);
}

TEST(ThrowDice, TheThrowAsItFellLastsUntilTheNextThrowOrReload) {
    GameFixture Fixture;
    const auto Game = Fixture.Build(MakePosition({{24, White, 15}, {13, Black, 15}}, true));
    EXPECT_EQ(Game->ThrownDice, (std::array<int32_t, 3>{}));
    Game->ThrowDice();
    const std::array<int32_t, 3> Thrown = Game->ThrownDice;
    // Puts the dice as they are when all are used; neither this nor another capping may touch the
    // record of the throw.
    Game->Dice.fill(0);
    Game->CapDice();
    EXPECT_EQ(Game->ThrownDice, Thrown);
    Game->LoadFromFile(StartingPositionFile);
    EXPECT_EQ(Game->ThrownDice, (std::array<int32_t, 3>{}));
}

} // namespace
