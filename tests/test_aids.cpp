// What the aids show, as the game decides it: the marks of a lifted checker's targets
// and of the last turn, the signs of the bars and trays, and the line under the board.
#include "game/Aids.h"
#include "game/Layout.h"
#include "game/MoveQuestions.h"
#include "game/StatusLine.h"
#include "tests/GameFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Where to release a checker so that it is dropped on Place: the bars are aimed at in their own
// row, other places at the middle of the board's zone.
std::pair<int, int> DropPress(int Place) {
    return {PlaceX(Place), IsBar(Place) ? Layout::BarRowY : Layout::BoardZoneCentreY};
}

// Builds the position as if the dice had just fallen, then lifts the top checker of From by
// pressing at that checker's own coordinates. The caller owns the game. A refused lift is reported
// but does not stop the test, because gtest's fatal assertions work only in functions that return
// void.
std::unique_ptr<THra> Lifted(GameFixture& Fixture, const TPosition& Position, const Dice4& Dice,
                             int From) {
    std::unique_ptr<THra> Game = Fixture.Build(Position);
    Game->Thrown = true;
    SetDice(*Game, Dice);
    const int Top = TopChecker(*Game, From);
    Game->PickUp(Game->Checkers[Top]->X, Game->Checkers[Top]->Y);
    EXPECT_TRUE(Game->Holding) << "from " << From;
    return Game;
}

// Keeps the order of the marks and any repeats, so the tests can check both.
std::vector<int> PlacesOf(const std::vector<TBoardMark>& Marks) {
    std::vector<int> Places;
    for (const TBoardMark& Mark : Marks)
        Places.push_back(Mark.Place);
    return Places;
}

// The match is exact to the pixel, and the checker must also count as standing on Place, so a
// checker that merely lies at those coordinates for another place does not pass.
bool CheckerAt(const THra& Game, int Place, int X, int Y) {
    for (int I = FirstChecker; I <= LastChecker; ++I) {
        const TPanak& Each = *Game.Checkers[I];
        if (CountingPlace(Each) == Place && Each.X == X && Each.Y == Y)
            return true;
    }
    return false;
}

// White to move. From 12, a 3 meets the lone black checker on 15, a 4 joins white's own on 16, and
// a 5 runs into the five black ones on 17.
const TPosition Middle = MakePosition({{1, White, 2},
                                       {12, White, 3},
                                       {16, White, 1},
                                       {19, White, 4},
                                       {20, White, 5},
                                       {6, Black, 5},
                                       {8, Black, 4},
                                       {15, Black, 1},
                                       {17, Black, 5}},
                                      true);
// White's fifteen stand five to a point, so from 19 a 3 and a 5 both lead to points that are
// already full, 22 and 24.
const TPosition AllHome = MakePosition(
    {{19, White, 5}, {22, White, 5}, {24, White, 5}, {6, Black, 10}, {8, Black, 5}}, true);
// White must enter first: a 2 hits the lone checker on 2, while a 3 is barred by the five on 3.
const TPosition OnTheBar = MakePosition({{PlaceWhiteBar, White, 1},
                                         {12, White, 14},
                                         {2, Black, 1},
                                         {3, Black, 5},
                                         {6, Black, 5},
                                         {PlaceBlackOff, Black, 4}},
                                        true);

} // namespace

// Each target is a place the drop rule lets the checker go to, and its mark stands
// where a checker lies once the drop is made there: on top of what the place holds, or
// alone where it hits.
TEST(Aids, TargetsMarkWhereTheDroppedCheckerLies) {
    struct Case {
        const char* Name;
        // A reference to one of the positions above, which outlive the table.
        const TPosition& Position;
        Dice4 Dice;
        int From;
        std::vector<int> Targets;
        std::vector<int> Hits;
    };
    // clang-format off
    const std::vector<Case> Cases = {
        {"a hit and its own stack",       Middle,   {3, 4, 0, 0}, 12,            {15, 16}, {15}},
        {"a closed point left out",       Middle,   {5, 1, 0, 0}, 12,            {13},     {}},
        {"full points of its own",        AllHome,  {3, 5, 0, 0}, 19,            {},       {}},
        {"empty points",                  Middle,   {3, 4, 0, 0}, 1,             {4, 5},   {}},
        {"bearing off onto the tray",     AllHome,  {1, 3, 0, 0}, 24,            {25},     {}},
        {"on a point and the tray",       AllHome,  {3, 6, 0, 0}, 22,            {25},     {}},
        {"entering, over a hit",          OnTheBar, {2, 3, 0, 0}, PlaceWhiteBar, {2},      {2}},
    };
    // clang-format on
    GameFixture Fixture;
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        const std::unique_ptr<THra> Game = Lifted(Fixture, Each.Position, Each.Dice, Each.From);
        // No last turn is passed in, so the marks can come only from the checker in hand.
        const std::vector<TBoardMark> Marks = BoardMarks(*Game, std::nullopt);
        EXPECT_EQ(PlacesOf(Marks), Each.Targets);
        // The marks must also agree, in the same order, with the list of targets the game itself
        // gives for the lifted checker.
        EXPECT_EQ(PlacesOf(Marks), Targets(*Game, Game->Selected));
        for (const TBoardMark& Mark : Marks) {
            const bool Hits = std::count(Each.Hits.begin(), Each.Hits.end(), Mark.Place) > 0;
            EXPECT_EQ(Mark.Kind, Hits ? TMarkKind::HitTarget : TMarkKind::Target) << Mark.Place;
            // A drop changes the game, so each mark is tried on a fresh one with the same checker
            // lifted.
            const std::unique_ptr<THra> After =
                Lifted(Fixture, Each.Position, Each.Dice, Each.From);
            const auto [X, Y] = DropPress(Mark.Place);
            After->Drop(X, Y);
            After->StackPoints();
            After->Redraw(X, Y);
            EXPECT_FALSE(After->Holding) << Mark.Place;
            // Read after the drop, the stacking and the redraw, so the mark is compared with where
            // the checker comes to rest and not with the point where it was released.
            EXPECT_TRUE(CheckerAt(*After, Mark.Place, Mark.X, Mark.Y))
                << "nothing lies at " << Mark.X << ", " << Mark.Y << " on " << Mark.Place;
        }
    }
}

// Black's turn: 13 to 8 and on to 5 (8 only passed), 24 to 21 with a hit, an entry from
// the bar onto 20, and two checkers from 6 to 4. Where a checker left, the mark stands
// where it lay, above what stays; where one arrived, on the top checkers.
TEST(Aids, TheLastTurnIsMarkedUntilTheThrow) {
    // The board as black's turn left it, with white to move. The record below holds only the
    // moves, so the two must agree: 13 keeps four checkers, 6 keeps three and 4 has gained two.
    GameFixture Fixture;
    const std::unique_ptr<THra> Game = Fixture.Build(MakePosition({{5, Black, 1},
                                                                   {13, Black, 4},
                                                                   {21, Black, 1},
                                                                   {20, Black, 1},
                                                                   {24, Black, 1},
                                                                   {6, Black, 3},
                                                                   {4, Black, 2},
                                                                   {PlaceBlackOff, Black, 2},
                                                                   {PlaceWhiteBar, White, 1},
                                                                   {12, White, 14}},
                                                                  true));
    TTurnRecord Record;
    EXPECT_TRUE(BoardMarks(*Game, Record.Latest()).empty()) << "no turn played yet";
    Record.Moved(13, 8, false);
    Record.Moved(8, 5, false);
    Record.Moved(24, 21, true);
    Record.Moved(PlaceBlackBar, 20, false);
    Record.Moved(6, 4, false);
    Record.Moved(6, 4, false);
    Record.Ended(false);

    // K counts the checkers of a place from 0, so on a place that still holds four, K = 4 is the
    // first free spot above them.
    const auto On = [](int Place, TMarkKind Kind, int K) {
        const auto [X, Y] = LaidCentre(Place, K);
        return TBoardMark{Place, Kind, X, Y};
    };
    // Marks come in the order of the moves, two for each. The pair from 6 to 4 shows the counting:
    // the marks on 6 climb from 3 to 4 above the three that stay, while those on 4 go down from 1
    // to 0, the two checkers lying there.
    const std::vector<TBoardMark> Expected = {
        On(13, TMarkKind::MovedFrom, 4),
        On(5, TMarkKind::MovedTo, 0),
        On(24, TMarkKind::MovedFrom, 1),
        On(21, TMarkKind::HitHere, 0),
        On(PlaceBlackBar, TMarkKind::MovedFrom, 0),
        On(20, TMarkKind::MovedTo, 0),
        On(6, TMarkKind::MovedFrom, 3),
        On(4, TMarkKind::MovedTo, 1),
        On(6, TMarkKind::MovedFrom, 4),
        On(4, TMarkKind::MovedTo, 0),
    };
    EXPECT_EQ(BoardMarks(*Game, Record.Latest()), Expected);

    // The record is unchanged; setting the throw alone must make the marks vanish.
    Game->Thrown = true;
    SetDice(*Game, {1, 2, 0, 0});
    EXPECT_TRUE(BoardMarks(*Game, Record.Latest()).empty()) << "the throw ends the marks";
}

// A hit at a place that a checker then leaves again stays marked.
TEST(Aids, AHitOnAPassedPlaceStaysMarked) {
    GameFixture Fixture;
    const std::unique_ptr<THra> Game = Fixture.Build(MakePosition(
        {{5, Black, 1}, {13, Black, 14}, {PlaceWhiteBar, White, 1}, {12, White, 14}}, true));
    TTurnRecord Record;
    Record.Moved(13, 8, true);
    Record.Moved(8, 5, false);
    Record.Ended(false);
    std::vector<TMarkKind> Kinds;
    for (const TBoardMark& Mark : BoardMarks(*Game, Record.Latest()))
        Kinds.push_back(Mark.Kind);
    // Here 8 appears twice, once for the hit and once for the checker leaving it, whereas a place
    // passed without a hit gets no mark at all.
    EXPECT_EQ(PlacesOf(BoardMarks(*Game, Record.Latest())), (std::vector<int>{13, 8, 8, 5}));
    EXPECT_EQ(Kinds, (std::vector<TMarkKind>{TMarkKind::MovedFrom, TMarkKind::HitHere,
                                             TMarkKind::MovedFrom, TMarkKind::MovedTo}));
}

// Each sign stands in the frame, clear of every checker its place can hold.
TEST(Aids, SignsTellWhoseEachBarAndTrayIs) {
    GameFixture Fixture;
    const std::unique_ptr<THra> Game = Fixture.Build();
    std::vector<int> Places;
    for (const TPlaceSign& Sign : PlaceSigns()) {
        Places.push_back(Sign.Place);
        EXPECT_EQ(Sign.White, Game->Places[Sign.Place]->White) << Sign.Place;
        // Half of all checkers is one side's full set, the most a bar or tray can have to hold.
        for (int K = 0; K < CheckerTotal / 2; ++K) {
            const auto [X, Y] = LaidCentre(Sign.Place, K);
            // Being apart on one axis is enough. Treating the checker and the sign as squares is
            // stricter than comparing circles, and squares that just touch count as overlapping.
            const bool Apart = std::abs(X - Sign.X) > Layout::PictureOffset + Layout::SignRadius ||
                               std::abs(Y - Sign.Y) > Layout::PictureOffset + Layout::SignRadius;
            EXPECT_TRUE(Apart) << Sign.Place << " checker " << K;
        }
        EXPECT_GE(Sign.X - Layout::SignRadius, 0);
        EXPECT_LE(Sign.X + Layout::SignRadius, Layout::BoardWidth);
    }
    // The order in which the signs are listed does not matter, but a missing or doubled sign still
    // fails. The expected places are in ascending order.
    std::sort(Places.begin(), Places.end());
    EXPECT_EQ(Places,
              (std::vector<int>{PlaceBlackOff, PlaceWhiteOff, PlaceWhiteBar, PlaceBlackBar}));
}

// Checks whole sentences, so wording and punctuation count too. Fell holds the throw in its
// entries 1 and 2, and Dice what is left to play, with 0 for a die already used; the text shows an
// arrow where the two differ.
TEST(StatusLine, TellsTheTurnTheThrowAndTheCounts) {
    struct Case {
        const char* Name;
        std::optional<TPosition> Position; // none: the starting position
        bool Thrown;
        std::array<int32_t, 3> Fell;
        Dice4 Dice;
        const char* Text;
    };
    // White's six checkers on 23 are 2 pips each from the tray, 12 in all, and black's one on the
    // bar needs 25. With nine and fourteen already off, six and one remain to bear off.
    const TPosition Late = MakePosition({{PlaceWhiteOff, White, 9},
                                         {23, White, 6},
                                         {PlaceBlackOff, Black, 14},
                                         {PlaceBlackBar, Black, 1}},
                                        false);
    // In both won positions the loser is to move, and black's win also leaves a die unplayed. The
    // text must name the winner regardless, in place of the turn and the counts.
    const TPosition WhiteWon = MakePosition(
        {{PlaceWhiteOff, White, 15}, {PlaceBlackOff, Black, 3}, {4, Black, 12}}, false);
    const TPosition BlackWon = MakePosition({{PlaceBlackOff, Black, 15}, {20, White, 15}}, true);
    // clang-format off
    const std::vector<Case> Cases = {
        {"before the throw",   std::nullopt, false, {0, 0, 0}, {0, 0, 0, 0}, "Na rade je biely, nehodil. Pipy: biely 167, čierny 167. Vyviesť: biely 15, čierny 15."},
        {"a capped throw",     std::nullopt, true,  {0, 6, 4}, {3, 3, 0, 0}, "Na rade je biely, hod 6 a 4 → 3 a 3. Pipy: biely 167, čierny 167. Vyviesť: biely 15, čierny 15."},
        {"a pair, one used",   std::nullopt, true,  {0, 5, 5}, {5, 0, 5, 5}, "Na rade je biely, hod 5 a 5 → 5, 5 a 5. Pipy: biely 167, čierny 167. Vyviesť: biely 15, čierny 15."},
        {"every die used",     std::nullopt, true,  {0, 2, 1}, {0, 0, 0, 0}, "Na rade je biely, hod 2 a 1, kocky minuté. Pipy: biely 167, čierny 167. Vyviesť: biely 15, čierny 15."},
        {"late, black on bar", Late,         true,  {0, 6, 2}, {0, 2, 0, 0}, "Na rade je čierny, hod 6 a 2 → 2. Pipy: biely 12, čierny 25. Vyviesť: biely 6, čierny 1."},
        {"white won",          WhiteWon,     false, {0, 0, 0}, {0, 0, 0, 0}, "Biely vyhral. Nová hra: F2."},
        {"black won, dice left", BlackWon,   true,  {0, 4, 3}, {4, 0, 0, 0}, "Čierny vyhral. Nová hra: F2."},
    };
    // clang-format on
    GameFixture Fixture;
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        const std::unique_ptr<THra> Game =
            Each.Position ? Fixture.Build(*Each.Position) : Fixture.Build();
        Game->Thrown = Each.Thrown;
        Game->ThrownDice = Each.Fell;
        SetDice(*Game, Each.Dice);
        EXPECT_EQ(StatusLineText(Game.get(), true), Each.Text);
        // With false the line falls back to the key hints, whatever the state of the game.
        EXPECT_EQ(StatusLineText(Game.get(), false), "Nová hra: F2. Pravidlá: F1.");
    }
    // Without a game the hints appear even when the second argument is true, so a null game must
    // be accepted.
    EXPECT_EQ(StatusLineText(nullptr, true), "Nová hra: F2. Pravidlá: F1.");
}
