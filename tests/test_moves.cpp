/*
 * Plays single presses on prepared positions and checks exactly what they change: the checker in
 * hand, the counts per place, the dice, the pixel coordinates and the box shown at a win. A test
 * builds a position through GameFixture, sets the dice, lifts a checker, often with LiftFrom, and
 * then calls Drop. ExpectConsistent recounts the checkers to show that Places still agrees with
 * them. The last test makes random presses on random positions with that recount after each one,
 * so it reaches sequences the prepared cases do not.
 */
#include "game/Layout.h"
#include "platform/Dialogs.h"
#include "tests/GameFixture.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Every checker is counted by exactly the place its colour and position name, a
// held one by none; the bars keep their colours.
void ExpectConsistent(const THra& Game, const std::string& Context) {
    // Recounts from the checkers themselves and compares with the counts kept in Places, which
    // PickUp and Drop change one at a time. The ASSERT macros leave only this function, so a
    // caller that must stop has to look at HasFatalFailure.
    std::array<int, PlaceCount> Counted{};
    std::array<int, PlaceCount> Whites{};
    for (int I = FirstChecker; I <= LastChecker; ++I) {
        // A held checker still carries the position it was lifted from, while the count of that
        // place has already gone down by one; counting it would report a false difference.
        if (Game.Holding && I == Game.Selected)
            continue;
        const int Place = PlaceCounting(*Game.Checkers[I]);
        ++Counted[Place];
        Whites[Place] += Game.Checkers[I]->White;
    }
    int Total = 0;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        const TPlocha& Each = *Game.Places[Place];
        ASSERT_EQ(Each.Count, Counted[Place]) << Context << " place " << Place;
        // Colour is compared just for occupied places, as an empty point may keep either flag. The
        // number of whites must be the full count or 0, so a mixed stack fails.
        if (Each.Count > 0) {
            ASSERT_EQ(Whites[Place], Each.White ? Each.Count : 0) << Context << " place " << Place;
        }
        Total += Each.Count;
    }
    ASSERT_EQ(Total, Game.Holding ? 29 : 30) << Context;
    ASSERT_TRUE(Game.Places[PlaceWhiteBar]->White) << Context;
    ASSERT_FALSE(Game.Places[PlaceBlackBar]->White) << Context;
}

// The lowest slot whose checker stands on Place.
int SlotOn(const THra& Game, int Place) {
    // Gives NoChecker for an empty place. The callers below index Checkers with the result
    // unchecked, so the place they ask for has to be occupied.
    for (int I = FirstChecker; I <= LastChecker; ++I)
        if (PlaceCounting(*Game.Checkers[I]) == Place)
            return I;
    return NoChecker;
}

// Thrown dice, then a press on the top checker of a place.
void LiftFrom(THra& Game, int Place, const Dice4& Dice) {
    SetDice(Game, Dice);
    Game.Thrown = true;
    int Top = NoChecker;
    // The loop runs on after a match, so the highest slot on the place wins, and that is the top
    // checker.
    for (int I = FirstChecker; I <= LastChecker; ++I)
        if (PlaceCounting(*Game.Checkers[I]) == Place)
            Top = I;
    Game.PickUp(Game.Checkers[Top]->X, Game.Checkers[Top]->Y);
    ASSERT_TRUE(Game.Holding) << "nothing lifted from place " << Place;
    ASSERT_EQ(Game.Selected, Top);
}

// ---- picking up -------------------------------------------------------------------

TEST(PickUp, HitBoxIs21PixelsSquare) {
    struct Case {
        int Dx;
        int Dy;
        bool Lifted;
    };
    GameFixture Fixture;
    // The box reaches 10 pixels to each side of the centre, 10 + 1 + 10 = 21; an offset of 11 on
    // either axis misses.
    for (const Case& Each :
         {Case{0, 0, true}, Case{10, 10, true}, Case{-10, -10, true}, Case{10, -10, true},
          Case{11, 0, false}, Case{-11, 0, false}, Case{0, 11, false}, Case{0, -11, false}}) {
        const auto Game = Fixture.Build();
        Game->Thrown = true;
        Game->PickUp(297 + Each.Dx, 166 + Each.Dy); // slot 11, bottom of point 12
        EXPECT_EQ(Game->Holding, Each.Lifted) << Each.Dx << "," << Each.Dy;
        EXPECT_EQ(Game->Selected, Each.Lifted ? 11 : NoChecker) << Each.Dx << "," << Each.Dy;
        EXPECT_EQ(Game->Places[12]->Count, Each.Lifted ? 4 : 5);
    }
}

TEST(PickUp, PointerWindowIsOpenAt30And586) {
    struct Case {
        int CheckerX;
        int PressX;
        bool Lifted;
    };
    GameFixture Fixture;
    // The checker is placed so that the press falls inside its hit box in all four cases: at x 35
    // the box spans 25 to 45, so the press at 30 is refused by the pointer window alone. Lifting
    // works from 31 to 585.
    for (const Case& Each :
         {Case{35, 30, false}, Case{35, 31, true}, Case{581, 586, false}, Case{581, 585, true}}) {
        const auto Game = Fixture.Build();
        Game->Thrown = true;
        Game->Checkers[11]->MoveTo(Each.CheckerX, 166);
        Game->PickUp(Each.PressX, 166);
        EXPECT_EQ(Game->Holding, Each.Lifted) << Each.CheckerX << " " << Each.PressX;
    }
}

TEST(PickUp, NothingBeforeTheThrowNorFromAnOffTray) {
    GameFixture Fixture;
    auto Game = Fixture.Build();
    Game->PickUp(297, 166);
    EXPECT_FALSE(Game->Holding);
    EXPECT_EQ(Game->Places[12]->Count, 5);

    Game = Fixture.Build(MakePosition(
        {{PlaceWhiteOff, White, 5}, {20, White, 10}, {PlaceBlackOff, Black, 5}, {3, Black, 10}},
        true));
    Game->Thrown = true;
    // These x values lie at the two trays and outside the pointer window of 31 to 585, so a press
    // there lifts nothing even after the throw.
    for (int X : {602, 598, 15, 20}) {
        Game->PickUp(X, 166);
        EXPECT_FALSE(Game->Holding) << X;
    }
}

TEST(PickUp, TheHighestSlotUnderThePointerWins) {
    GameFixture Fixture;
    const auto Game = Fixture.Build();
    Game->Thrown = true;
    // The press at 297, 166 is 3 and 6 pixels from the moved checker's centre, so it lies in both
    // hit boxes, and slot 24 beats slot 11. The count of point 19 falls, not that of point 12.
    Game->Checkers[24]->MoveTo(300, 160); // a point-19 checker drawn over slot 11
    Game->PickUp(297, 166);
    EXPECT_EQ(Game->Selected, 24);
    EXPECT_EQ(Game->Places[19]->Count, 4);
    EXPECT_EQ(Game->Places[12]->Count, 5);
}

TEST(PickUp, OnlyTheSideToMove) {
    GameFixture Fixture;
    const auto Game = Fixture.Build();
    Game->Thrown = true;
    Game->PickUp(Layout::PointX(13), 166); // black, white to move
    EXPECT_FALSE(Game->Holding);
    EXPECT_EQ(Game->Places[13]->Count, 5);
    Game->WhiteToMove = false;
    // A press on empty board also resets Selected, which a refused press on the other side's
    // checker leaves set.
    Game->PickUp(Layout::PointX(13) + 50, 100);
    EXPECT_FALSE(Game->Holding);
    EXPECT_EQ(Game->Selected, NoChecker);

    // Slot 17 is the second checker of point 13: one step of 22 pixels above the bottom one at 166
    // gives y 144.
    Game->PickUp(Layout::PointX(13), 144);
    EXPECT_TRUE(Game->Holding);
    EXPECT_EQ(Game->Selected, 17);
    EXPECT_EQ(Game->Places[13]->Count, 4);
    // Lifting lowers the count of the point but leaves the checker's position and coordinates, so
    // the game still knows where it came from.
    EXPECT_EQ(Game->Checkers[17]->Position, 13);
    EXPECT_EQ(std::pair(Game->Checkers[17]->X, Game->Checkers[17]->Y),
              std::pair(Layout::PointX(13), 144));
}

TEST(PickUp, ABarCheckerFirst) {
    struct Case {
        bool WhiteToMove;
        int Bar;
        int Point;
    };
    GameFixture Fixture;
    for (const Case& Each : {Case{true, PlaceWhiteBar, 12}, Case{false, PlaceBlackBar, 13}}) {
        const auto Game = Fixture.Build(MakePosition({{PlaceWhiteBar, White, 2},
                                                      {12, White, 13},
                                                      {PlaceBlackBar, Black, 1},
                                                      {13, Black, 14}},
                                                     Each.WhiteToMove));
        Game->Thrown = true;
        const TPanak& OnPoint = *Game->Checkers[SlotOn(*Game, Each.Point)];
        // With a checker on its own bar the side to move cannot lift from a point: the press is
        // refused and selects nothing, although the dice are thrown and the colour is right.
        Game->PickUp(OnPoint.X, OnPoint.Y);
        EXPECT_FALSE(Game->Holding);
        EXPECT_EQ(Game->Selected, NoChecker);
        const TPanak& OnBar = *Game->Checkers[SlotOn(*Game, Each.Bar)];
        Game->PickUp(OnBar.X, OnBar.Y);
        EXPECT_TRUE(Game->Holding);
        EXPECT_EQ(Game->Places[Each.Bar]->Count, Each.WhiteToMove ? 1 : 0);
        ExpectConsistent(*Game, "after lifting from a bar");
    }
}

// ---- dropping ---------------------------------------------------------------------

// The two sides with every checker home, so that both off-trays are open.
const TPosition AllHome = MakePosition({{19, White, 3},
                                        {20, White, 3},
                                        {21, White, 3},
                                        {22, White, 2},
                                        {23, White, 2},
                                        {24, White, 2},
                                        {1, Black, 3},
                                        {2, Black, 3},
                                        {3, Black, 3},
                                        {4, Black, 2},
                                        {5, Black, 2},
                                        {6, Black, 2}},
                                       true);

// Five black checkers off already: the five-checker limit of a point must not close
// a tray, or black could never win.
const TPosition BlackOffFive =
    MakePosition({{19, White, 15}, {PlaceBlackOff, Black, 5}, {1, Black, 5}, {2, Black, 5}}, false);

// The lone checker on 18 stands one step outside white's home, which runs from 19 to 24; that is
// enough to close the tray to the fourteen on 24.
const TPosition WhiteNotHome =
    MakePosition({{18, White, 1}, {24, White, 14}, {1, Black, 15}}, true);

// Each side keeps one checker home so that its dice stay as thrown.
const TPosition BarsTaken = MakePosition({{PlaceWhiteBar, White, 2},
                                          {12, White, 12},
                                          {19, White, 1},
                                          {PlaceBlackBar, Black, 2},
                                          {13, Black, 12},
                                          {6, Black, 1}},
                                         true);

// One press with a checker in hand: where the checker was lifted, which pixel is pressed, and what
// must hold afterwards.
struct DropCase {
    std::string Name;
    // A reference, not a copy, so it has to name a position that outlives the table, such as the
    // constants above.
    const TPosition& Position;
    // Replaces the side stored in Position, so that AllHome and BarsTaken serve both colours.
    bool WhiteToMove;
    int From;
    Dice4 Dice;
    int X;
    int Y;
    int Lands; // the place the checker ends on; -1 when it stays in hand
    Dice4 DiceAfter;
};

TEST(Drop, ZonesAndTargets) {
    // clang-format off
    const std::vector<DropCase> Cases = {
        {"x 589 bears white off",            AllHome,      true,  24,            {1, 0, 0, 0}, 589,                150, 25,            {0, 0, 0, 0}},
        {"x 608 bears white off",            AllHome,      true,  24,            {1, 0, 0, 0}, 608,                150, 25,            {0, 0, 0, 0}},
        {"x 588 aims at 24",                 AllHome,      true,  24,            {1, 0, 0, 0}, 588,                150, 24,            {1, 0, 0, 0}},
        {"x 609 is off the board",           AllHome,      true,  24,            {1, 0, 0, 0}, 609,                150, -1,            {1, 0, 0, 0}},
        {"y 74 is in",                       AllHome,      true,  24,            {1, 0, 0, 0}, 600,                74,  25,            {0, 0, 0, 0}},
        {"y 73 is out",                      AllHome,      true,  24,            {1, 0, 0, 0}, 600,                73,  -1,            {1, 0, 0, 0}},
        {"y 172 is in",                      AllHome,      true,  24,            {1, 0, 0, 0}, 600,                172, 25,            {0, 0, 0, 0}},
        {"y 173 is out",                     AllHome,      true,  24,            {1, 0, 0, 0}, 600,                173, -1,            {1, 0, 0, 0}},
        {"y 60 between bar row and board",   AllHome,      true,  24,            {1, 0, 0, 0}, 600,                60,  -1,            {1, 0, 0, 0}},
        {"x 36 bears black off",             AllHome,      false, 1,             {1, 0, 0, 0}, 36,                 150, 0,             {0, 0, 0, 0}},
        {"x 8 bears black off",              AllHome,      false, 1,             {1, 0, 0, 0}, 8,                  150, 0,             {0, 0, 0, 0}},
        {"black bears off onto five",        BlackOffFive, false, 1,             {1, 0, 0, 0}, 36,                 150, 0,             {0, 0, 0, 0}},
        {"x 37 aims at 1",                   AllHome,      false, 1,             {1, 0, 0, 0}, 37,                 150, 1,             {1, 0, 0, 0}},
        {"x 7 is off the board",             AllHome,      false, 1,             {1, 0, 0, 0}, 7,                  150, -1,            {1, 0, 0, 0}},
        {"white never aims at 0",            AllHome,      true,  19,            {6, 0, 0, 0}, 20,                 150, -1,            {6, 0, 0, 0}},
        {"black never aims at 25",           AllHome,      false, 6,             {6, 0, 0, 0}, 600,                150, -1,            {6, 0, 0, 0}},
        {"white not home cannot bear off",   WhiteNotHome, true,  24,            {1, 0, 0, 0}, 600,                150, -1,            {1, 0, 0, 0}},
        {"moving backwards",                 AllHome,      true,  21,            {2, 0, 0, 0}, Layout::PointX(19), 150, -1,            {2, 0, 0, 0}},
        {"white bar zone left edge 43",      BarsTaken,    true,  PlaceWhiteBar, {3, 0, 0, 0}, 43,                 40,  PlaceWhiteBar, {3, 0, 0, 0}},
        {"white bar zone x 42 is out",       BarsTaken,    true,  PlaceWhiteBar, {3, 0, 0, 0}, 42,                 40,  -1,            {3, 0, 0, 0}},
        {"white bar zone right edge 157",    BarsTaken,    true,  PlaceWhiteBar, {3, 0, 0, 0}, 157,                40,  PlaceWhiteBar, {3, 0, 0, 0}},
        {"white bar zone x 158 is out",      BarsTaken,    true,  PlaceWhiteBar, {3, 0, 0, 0}, 158,                40,  -1,            {3, 0, 0, 0}},
        {"white bar zone y 30",              BarsTaken,    true,  PlaceWhiteBar, {3, 0, 0, 0}, 100,                30,  PlaceWhiteBar, {3, 0, 0, 0}},
        {"white bar zone y 29 is out",       BarsTaken,    true,  PlaceWhiteBar, {3, 0, 0, 0}, 100,                29,  -1,            {3, 0, 0, 0}},
        {"white bar zone y 50",              BarsTaken,    true,  PlaceWhiteBar, {3, 0, 0, 0}, 100,                50,  PlaceWhiteBar, {3, 0, 0, 0}},
        {"white bar zone y 51 is out",       BarsTaken,    true,  PlaceWhiteBar, {3, 0, 0, 0}, 100,                51,  -1,            {3, 0, 0, 0}},
        {"white bar checker at black's bar", BarsTaken,    true,  PlaceWhiteBar, {3, 0, 0, 0}, 515,                40,  -1,            {3, 0, 0, 0}},
        {"black bar zone right edge 572",    BarsTaken,    false, PlaceBlackBar, {3, 0, 0, 0}, 572,                40,  PlaceBlackBar, {3, 0, 0, 0}},
        {"black bar zone x 573 is out",      BarsTaken,    false, PlaceBlackBar, {3, 0, 0, 0}, 573,                40,  -1,            {3, 0, 0, 0}},
        {"black bar zone left edge 458",     BarsTaken,    false, PlaceBlackBar, {3, 0, 0, 0}, 458,                40,  PlaceBlackBar, {3, 0, 0, 0}},
        {"black bar zone x 457 is out",      BarsTaken,    false, PlaceBlackBar, {3, 0, 0, 0}, 457,                40,  -1,            {3, 0, 0, 0}},
        {"black bar checker at white's bar", BarsTaken,    false, PlaceBlackBar, {3, 0, 0, 0}, 100,                40,  -1,            {3, 0, 0, 0}},
        {"white enters from the bar",        BarsTaken,    true,  PlaceWhiteBar, {3, 0, 0, 0}, Layout::PointX(3),  150, 3,             {0, 0, 0, 0}},
        {"black enters from the bar",        BarsTaken,    false, PlaceBlackBar, {2, 6, 0, 0}, 543,                120, 23,            {0, 6, 0, 0}},
        {"black entry without a die",        BarsTaken,    false, PlaceBlackBar, {2, 6, 0, 0}, 520,                120, -1,            {2, 6, 0, 0}},
    };
    // clang-format on
    GameFixture Fixture;
    // Many cases come in pairs one pixel apart and pin both sides of a border: x 589 to 608 is
    // white's tray, x 8 to 36 black's, and y 74 to 172 the board zone. White's bar zone is x 43 to
    // 157 and y 30 to 50.
    for (const DropCase& Each : Cases) {
        TPosition Position = Each.Position;
        Position.SideFlag = Each.WhiteToMove;
        const auto Game = Fixture.Build(Position);
        LiftFrom(*Game, Each.From, Each.Dice);
        const int Held = Game->Selected;
        // Taken after the lift, so a checker that returns to its own place raises the count by one
        // as well: point 24 in AllHome holds 2, then 1 while the checker is in hand, then 2 again.
        const int BeforeOnTarget = Each.Lands >= 0 ? Game->Places[Each.Lands]->Count : 0;
        Game->Drop(Each.X, Each.Y);
        EXPECT_EQ(DiceOf(*Game), Each.DiceAfter) << Each.Name;
        if (Each.Lands < 0) {
            EXPECT_TRUE(Game->Holding) << Each.Name;
            EXPECT_EQ(Game->Selected, Held) << Each.Name;
        } else {
            EXPECT_FALSE(Game->Holding) << Each.Name;
            EXPECT_EQ(Game->Selected, NoChecker) << Each.Name;
            // Black's distance on entry counts from 25, so landing on 23 uses the 2 of 2, 6 and
            // leaves 0, 6. White's counts from 0, so landing on 3 uses a 3.
            EXPECT_EQ(PlaceCounting(*Game->Checkers[Held]), Each.Lands) << Each.Name;
            EXPECT_EQ(Game->Places[Each.Lands]->Count, BeforeOnTarget + 1) << Each.Name;
        }
        ExpectConsistent(*Game, Each.Name);
    }
}

TEST(Drop, WorkedExample) {
    GameFixture Fixture;
    const auto Game =
        Fixture.Build(MakePosition({{4, White, 14}, {19, White, 1}, {13, Black, 15}}, true));
    LiftFrom(*Game, 4, {3, 5, 0, 0});
    Game->Drop(200, 150); // target 8, distance 4
    EXPECT_TRUE(Game->Holding);
    EXPECT_EQ(DiceOf(*Game), (Dice4{3, 5, 0, 0}));
    Game->Drop(180, 150); // target 7, distance 3
    EXPECT_FALSE(Game->Holding);
    // The fourteen whites on point 4 take slots 1 to 14, so the one lifted from the top is slot
    // 14.
    EXPECT_EQ(Game->Checkers[14]->Position, 7);
    EXPECT_EQ(Game->Checkers[14]->X, Layout::PointX(7));
    EXPECT_EQ(DiceOf(*Game), (Dice4{0, 5, 0, 0}));
    EXPECT_EQ(Fixture.Label.Caption(), "0, 5, 0, 0");
}

TEST(Drop, EveryCaseOfPlacingOnAPoint) {
    struct Case {
        std::string Name;
        std::vector<Stack> Extra; // besides: white 9 on point 4 and 1 on 19, black on 13
        Dice4 Dice;
        int Target;
        bool Lands;
        // Dropping back in place costs nothing, while a landing sets the last matching die to 0:
        // 4, 4, 4, 4 becomes 4, 4, 4, 0.
        Dice4 DiceAfter;
        // Colour flag of the target after the drop. Point 7 starts empty with a black flag and
        // turns white when the checker lands; the empty point 8 keeps its black flag when the drop
        // is refused.
        bool TargetWhite;
        int TargetCount;
    };
    // clang-format off
    const std::vector<Case> Cases = {
        {"back in place with a full double",  {},              {4, 4, 4, 4}, 4, true,  {4, 4, 4, 4}, true,  9},
        {"back in place with used dice",      {},              {0, 5, 0, 0}, 4, true,  {0, 5, 0, 0}, true,  9},
        {"no die",                            {},              {3, 5, 0, 0}, 8, false, {3, 5, 0, 0}, false, 0},
        {"empty point with a black flag",     {},              {3, 5, 0, 0}, 7, true,  {0, 5, 0, 0}, true,  1},
        {"the last matching die of a double", {},              {4, 4, 4, 4}, 8, true,  {4, 4, 4, 0}, true,  1},
        {"a lone black checker is hit",       {{7, Black, 1}}, {3, 5, 0, 0}, 7, true,  {0, 5, 0, 0}, true,  1},
        {"four whites take a fifth",          {{7, White, 4}}, {3, 5, 0, 0}, 7, true,  {0, 5, 0, 0}, true,  5},
        {"five whites are closed",            {{7, White, 5}}, {3, 5, 0, 0}, 7, false, {3, 5, 0, 0}, true,  5},
        {"two blacks are closed",             {{7, Black, 2}}, {3, 5, 0, 0}, 7, false, {3, 5, 0, 0}, false, 2},
    };
    // clang-format on
    GameFixture Fixture;
    for (const Case& Each : Cases) {
        std::vector<Stack> Stacks = {{4, White, 9}, {19, White, 1}};
        int Whites = 10;
        int Blacks = 0;
        for (const Stack& Extra : Each.Extra) {
            Stacks.push_back(Extra);
            (Extra.White ? Whites : Blacks) += Extra.Count;
        }
        // Fills each side up to fifteen checkers. With five extra whites on 7 the rest is 15 - 15
        // = 0, so MakePosition is given an empty stack here.
        Stacks.push_back({20, White, 15 - Whites});
        Stacks.push_back({13, Black, 15 - Blacks});
        const auto Game = Fixture.Build(MakePosition(Stacks, true));
        LiftFrom(*Game, 4, Each.Dice);
        const int Held = Game->Selected;
        Game->Drop(Layout::PointX(Each.Target), 150);
        EXPECT_EQ(Game->Holding, !Each.Lands) << Each.Name;
        EXPECT_EQ(DiceOf(*Game), Each.DiceAfter) << Each.Name;
        EXPECT_EQ(Game->Checkers[Held]->Position, Each.Lands ? Each.Target : 4) << Each.Name;
        EXPECT_EQ(Game->Places[Each.Target]->White, Each.TargetWhite) << Each.Name;
        EXPECT_EQ(Game->Places[Each.Target]->Count, Each.TargetCount) << Each.Name;
        ExpectConsistent(*Game, Each.Name);
    }
}

TEST(Drop, AHitSendsTheCheckerToItsOwnBar) {
    struct Case {
        bool WhiteToMove;
        int From;
        int Target;
        int Bar;
        int BarX; // the hit checker becomes the second on its bar
    };
    GameFixture Fixture;
    for (const Case& Each :
         {Case{true, 4, 7, PlaceBlackBar, 550}, Case{false, 10, 7, PlaceWhiteBar, 65}}) {
        // Both movers travel three points onto 7, white upwards from 4 and black downwards from
        // 10, and find the other side's lone checker there. Each bar starts with one checker, so
        // the hit one arrives as the second. The numbers on 20 and 2 vary to keep fifteen a side.
        const auto Game = Fixture.Build(MakePosition({{4, White, 12},
                                                      {PlaceWhiteBar, White, 1},
                                                      {10, Black, 12},
                                                      {PlaceBlackBar, Black, 1},
                                                      {7, Each.WhiteToMove ? Black : White, 1},
                                                      {20, White, Each.WhiteToMove ? 2 : 1},
                                                      {2, Black, Each.WhiteToMove ? 1 : 2}},
                                                     Each.WhiteToMove));
        // A side with a checker on its bar must enter first; empty it for this move.
        const int OwnBar = Each.WhiteToMove ? PlaceWhiteBar : PlaceBlackBar;
        TPanak& OnBar = *Game->Checkers[SlotOn(*Game, OwnBar)];
        OnBar.Position = Each.WhiteToMove ? 20 : 2;
        // The position was changed by hand, so both counts have to move with it, or the recount at
        // the end would fail. The checker's pixels stay at the bar, which does not matter for the
        // lift below.
        --Game->Places[OwnBar]->Count;
        ++Game->Places[OnBar.Position]->Count;
        const int Victim = SlotOn(*Game, 7);
        LiftFrom(*Game, Each.From, {3, 0, 0, 0});
        Game->Drop(Layout::PointX(Each.Target), 150);
        EXPECT_FALSE(Game->Holding);
        const TPanak& Hit = *Game->Checkers[Victim];
        EXPECT_EQ(PlaceCounting(Hit), Each.Bar);
        // The second place on white's bar is x 65, 23 pixels from the first at 42; on black's bar
        // the second is x 550.
        EXPECT_EQ(std::pair(Hit.X, Hit.Y), std::pair(Each.BarX, 40));
        EXPECT_EQ(Game->Places[Each.Bar]->Count, 2);
        EXPECT_EQ(Game->Places[7]->Count, 1);
        EXPECT_EQ(Game->Places[7]->White, Each.WhiteToMove);
        ExpectConsistent(*Game, "hit");
    }
}

TEST(Drop, BackOnTheBarAtTheSlotOfItsNewCount) {
    GameFixture Fixture;
    const auto Game = Fixture.Build(BarsTaken); // white's bar: slots 27 at x 42, 28 at x 65
    // LiftFrom would take the top checker, slot 28; this test needs the lower one, so it sets the
    // dice and presses at 42 itself.
    SetDice(*Game, {3, 0, 0, 0});
    Game->Thrown = true;
    Game->PickUp(42, 40);
    ASSERT_EQ(Game->Selected, 27);
    // The press lies inside white's bar zone. The count goes from 1 back to 2, which gives the
    // checker the second place at x 65.
    Game->Drop(100, 40);
    // The bar is not laid out again: the checker takes the slot of the new count,
    // over the one already lying there.
    EXPECT_EQ(std::pair(Game->Checkers[27]->X, Game->Checkers[27]->Y), std::pair(65, 40));
    EXPECT_EQ(Game->Checkers[28]->X, 65);
    EXPECT_EQ(DiceOf(*Game), (Dice4{3, 0, 0, 0}));
    ExpectConsistent(*Game, "back on the bar");
}

TEST(Drop, BearingOffWithCappedDice) {
    GameFixture Fixture;
    const auto Game = Fixture.Build(
        MakePosition({{22, White, 5}, {23, White, 5}, {24, White, 5}, {13, Black, 15}}, true));
    // White's farthest checker at home is on 22, and 25 - 22 = 3, so both the 6 and the 4 are
    // lowered to 3.
    SetDice(*Game, {6, 4, 0, 0});
    Game->CapDice();
    ASSERT_EQ(DiceOf(*Game), (Dice4{3, 3, 0, 0}));
    // LiftFrom writes the dice again, so it is given the capped ones; passing 6, 4 would undo the
    // cap.
    LiftFrom(*Game, 22, DiceOf(*Game));
    Game->Drop(600, 150);
    EXPECT_EQ(DiceOf(*Game), (Dice4{3, 0, 0, 0}));
    EXPECT_EQ(Game->Places[PlaceWhiteOff]->Count, 1);
    EXPECT_EQ(Fixture.Label.Caption(), "3, 0, 0, 0");
}

TEST(Drop, TheLastCheckerOffWins) {
    GameFixture Fixture;
    const auto Game = Fixture.Build(
        MakePosition({{PlaceWhiteOff, White, 14}, {24, White, 1}, {13, Black, 15}}, true));
    LiftFrom(*Game, 24, {1, 1, 1, 1});
    Game->Drop(600, 150);
    ASSERT_EQ(Fixture.Boxes.size(), 1u);
    EXPECT_EQ(Fixture.Boxes[0].Text, "Vyhral si!!! Pokračujte stlačením OK");
    EXPECT_EQ(Fixture.Boxes[0].Caption, "Backgammon - Výhra");
    EXPECT_EQ(Fixture.Boxes[0].Type, MB_OK);
    EXPECT_FALSE(Fixture.SaveItem.Enabled());
    EXPECT_FALSE(Game->Holding);
    // A win clears Thrown but neither passes the turn to black nor wipes the dice that are left,
    // hence 1, 1, 1, 0 on the label.
    EXPECT_FALSE(Game->Thrown);
    EXPECT_TRUE(Game->WhiteToMove);
    EXPECT_EQ(Fixture.Label.Caption(), "1, 1, 1, 0");
    ExpectConsistent(*Game, "after the win");
}

TEST(Drop, AWinAfterARefusedDropPutsTheHeldCheckerBack) {
    GameFixture Fixture;
    // White has all fifteen off before black's press, so the win is reported even though that drop
    // is itself refused. The checker in hand must go back to 13, whose count rises from 13 to 14.
    const auto Game = Fixture.Build(
        MakePosition({{PlaceWhiteOff, White, 15}, {13, Black, 14}, {10, Black, 1}}, false));
    LiftFrom(*Game, 13, {6, 5, 0, 0});
    Game->Drop(Layout::PointX(12), 150); // distance 1: no die
    EXPECT_EQ(Fixture.Boxes.size(), 1u);
    EXPECT_FALSE(Game->Holding);
    EXPECT_EQ(Game->Selected, NoChecker);
    EXPECT_EQ(Game->Places[13]->Count, 14);
    ExpectConsistent(*Game, "after a win on a refused drop");
}

// ---- the rules hold their invariants under any sequence of presses -------------------

TPosition RandomPosition(std::mt19937& Random) {
    // Deals fifteen checkers a side onto random places. A point belongs to the side that reaches
    // it first, while bars and trays have their owner from the start. Points may hold more than
    // five, and a side can even be dealt entirely into its tray.
    std::array<int, PlaceCount> Counts{};
    std::array<int, PlaceCount> Colour{}; // 1 white, 2 black
    Colour[PlaceWhiteBar] = 1;
    Colour[PlaceWhiteOff] = 1;
    Colour[PlaceBlackBar] = 2;
    Colour[PlaceBlackOff] = 2;
    for (int Side = 1; Side <= 2; ++Side) {
        // Left goes down only when a checker is placed, so a draw on the other side's place is
        // repeated. The side's own bar and tray are always open to it, so there is a place left to
        // draw.
        for (int Left = 15; Left > 0;) {
            std::uniform_int_distribution<int> Any(0, PlaceCount - 1);
            const int Place = Any(Random);
            if (Colour[Place] != 0 && Colour[Place] != Side)
                continue;
            Colour[Place] = Side;
            ++Counts[Place];
            --Left;
        }
    }
    TPosition Position;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        Position.Count[Place] = Counts[Place];
        Position.ColourFlag[Place] = Colour[Place] == 1 ? 1 : 0;
    }
    Position.SideFlag = Random() % 2;
    return Position;
}

TEST(Rules, RandomPressesKeepEveryCheckerCounted) {
    GameFixture Fixture;
    // The fixed seed repeats the same run, so a failing round and press can be reached again. That
    // holds within one standard library, as the distributions may give other numbers in another.
    std::mt19937 Random(20261215);
    std::uniform_int_distribution<int> AnyX(0, Layout::BoardWidth - 1);
    std::uniform_int_distribution<int> AnyY(0, Layout::BoardHeight - 1);
    // Slightly more than the 10 pixels the hit box reaches, so aimed presses include near misses
    // at its edge.
    std::uniform_int_distribution<int> Near(-12, 12);
    std::uniform_int_distribution<int> AnySlot(FirstChecker, LastChecker);
    for (int Round = 0; Round < 40; ++Round) {
        const auto Game = Fixture.Build(RandomPosition(Random));
        for (int Press = 0; Press < 300; ++Press) {
            // Covers the start of a round, a turn just ended below, and a win, which clears
            // Thrown.
            if (!Game->Thrown)
                Game->ThrowDice();
            const bool AtAChecker = Random() % 2 == 0;
            const TPanak& Aim = *Game->Checkers[AnySlot(Random)];
            const int X = AtAChecker ? Aim.X + Near(Random) : AnyX(Random);
            const int Y = AtAChecker ? Aim.Y + Near(Random) : AnyY(Random);
            if (Game->Holding) {
                Game->Drop(X, Y);
                // After a drop the points are laid out and drawn again, so the next aimed press
                // starts from the checkers' new coordinates.
                Game->StackPoints();
                Game->Redraw(X, Y);
            } else {
                Game->PickUp(X, Y);
            }
            const std::string Context =
                "round " + std::to_string(Round) + " press " + std::to_string(Press);
            ExpectConsistent(*Game, Context);
            // A failed ASSERT inside ExpectConsistent does not end this test by itself; going on
            // with wrong counts would only bury the first failure under later ones.
            if (HasFatalFailure())
                return;
            // The turn ends when the dice are used up, or by chance about once in 40 presses, so a
            // side without a move does not block the rest of the round.
            if (Fixture.Label.Caption() == "0, 0, 0, 0" || Random() % 40 == 0) {
                // Has to come before the side changes, or the checker in hand would stay held into
                // the other side's turn.
                Game->PutBackHeldChecker();
                Game->Thrown = false;
                Game->WhiteToMove = !Game->WhiteToMove;
            }
        }
    }
}

} // namespace
