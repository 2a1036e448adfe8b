/*
 * Holds the answers of the rule questions against what the moves then do. A table of positions
 * records, as one letter per place, what a press lifts, what can move and where a lifted checker
 * may go. Thrown turns an entry into a game ready for a press; the tests ask for a verdict, carry
 * out PickUp or Drop at the matching pixel, and compare the two with each other and with the
 * letters. Asking to lift must leave the game as it was, which Describe shows. The last test also
 * picks entries by index, so their order matters.
 */
#include "game/Layout.h"
#include "game/MoveQuestions.h"
#include "tests/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// A press aimed at a place: a bar in its zone, any other place in the board zone.
std::pair<int, int> DropPress(int Place) {
    const bool Bar = Place == PlaceWhiteBar || Place == PlaceBlackBar;
    return {PlaceX(Place), Bar ? Layout::BarRowY : Layout::BoardZoneCentreY};
}

// One letter per place 0..27 for what a press does there.
char LiftLetter(TLiftRefusal Refusal) {
    switch (Refusal) {
    case TLiftRefusal::None:
        return 'L';
    case TLiftRefusal::NotThrown:
        return 'T';
    case TLiftRefusal::NoChecker:
        return '.';
    case TLiftRefusal::BorneOff:
        return 'o';
    case TLiftRefusal::BarFirst:
        return 'b';
    case TLiftRefusal::NotYours:
        return 'y';
    }
    return '?';
}

char DropLetter(const TDropVerdict& Verdict) {
    // A refusal leaves the first switch and is named by its reason in the second, so a refused
    // verdict without a reason ends as a question mark and fails the comparison.
    switch (Verdict.Outcome) {
    case TDropOutcome::Back:
        return 'B';
    case TDropOutcome::Placed:
        return 'P';
    case TDropOutcome::Hit:
        return 'H';
    case TDropOutcome::Refused:
        break;
    }
    switch (Verdict.Refusal) {
    case TDropRefusal::OutsideZones:
        return 'x';
    case TDropRefusal::OtherTray:
        return 't';
    case TDropRefusal::NotHome:
        return 'n';
    case TDropRefusal::Backwards:
        return '<';
    case TDropRefusal::NoDie:
        return 'd';
    case TDropRefusal::Full:
        return 'f';
    case TDropRefusal::Closed:
        return 'c';
    case TDropRefusal::None:
        break;
    }
    return '?';
}

// A position, the dice as thrown (then capped, as a throw caps them), what a press
// on each place lifts, which places' checkers can move now, and for some places what
// a press on every place does with a checker lifted there.
struct Position {
    std::string Name;
    TPosition Stacks;
    // Kept as thrown, before capping. In the entry "not yet home" the 6 of 1, 6 is lowered because
    // white's checkers at home stand on 24, one step from the tray; so place 24, six away from 18,
    // reads d.
    Dice4 Dice;
    std::string Lifts;
    // Narrower than Lifts: in the first entry a checker can be lifted from place 5, yet 5 + 2 = 7
    // holds five own checkers and 5 + 3 = 8 is closed, so it gets no M.
    std::string Movable;
    // The place lifted from, then 28 letters. From 4 with dice 2 and 3 the first entry gives H at
    // 6, a lone black checker two away, and f at 7, three away and full.
    std::vector<std::pair<int, std::string>> Drops;
};

// A letter per place, places 0 to 27 in order:
//   lifts:  L lifted, . no checker, o borne off, b the bar first, y the other side's
//   drops:  B back, P placed, H hit; refused: x outside the zones, t the other tray,
//           n not all home, < backwards, d no die, f five own, c closed
// clang-format off
const std::vector<Position> Positions = {
    {"hits, closed points and the five-checker limit",
     MakePosition({{4, White, 1}, {5, White, 4}, {7, White, 5}, {19, White, 1}, {21, White, 4},
                   {6, Black, 1}, {8, Black, 2}, {13, Black, 12}}, true),
     {2, 3, 0, 0},
     "....LLyLy....y.....L.L......",
     "....M..M...........M.M......",
     {{4,  "t<<<BdHfdddddddddddddddddnxx"},
      {5,  "t<<<<Bdfcddddddddddddddddnxx"},
      {19, "t<<<<<<<<<<<<<<<<<<BdPPddnxx"}}},
    {"black hits and meets a closed point",
     MakePosition({{21, Black, 1}, {6, Black, 1}, {13, Black, 13},
                   {17, White, 1}, {20, White, 2}, {1, White, 12}}, false),
     {1, 4, 0, 0},
     ".y....L......L...y..yL......",
     "......M......M.......M......",
     {{21, "nddddddddddddddddHddcB<<<txx"}}},
    {"the bar first",
     MakePosition({{PlaceWhiteBar, White, 2}, {12, White, 12}, {19, White, 1},
                   {PlaceBlackBar, Black, 2}, {13, Black, 12}, {5, Black, 1}}, true),
     {3, 5, 0, 0},
     ".....b......bb.....b......Lb",
     "..........................M.",
     {{PlaceWhiteBar, "tddPdHdddddddddddddddddddnBx"}}},
    {"no entry from the bar",
     MakePosition({{PlaceWhiteBar, White, 1}, {12, White, 13}, {19, White, 1},
                   {3, Black, 2}, {5, Black, 2}, {13, Black, 11}}, true),
     {3, 5, 0, 0},
     "...b.b......bb.....b......L.",
     "............................",
     {{PlaceWhiteBar, "tddcdcdddddddddddddddddddnBx"}}},
    {"bearing off with dice lowered to the farthest checker home",
     MakePosition({{PlaceBlackOff, Black, 1}, {1, Black, 4}, {2, Black, 5}, {3, Black, 5},
                   {24, White, 15}}, false),
     {6, 4, 0, 0},
     "oLLL....................y...",
     "...M........................",
     {{3, "PddB<<<<<<<<<<<<<<<<<<<<<txx"},
      {1, "dB<<<<<<<<<<<<<<<<<<<<<<<txx"}}},
    {"not yet home",
     MakePosition({{18, White, 1}, {24, White, 14}, {1, Black, 15}}, true),
     {1, 6, 0, 0},
     ".y................L.....L...",
     "..................M.........",
     {{18, "t<<<<<<<<<<<<<<<<<BPdddddnxx"},
      {24, "t<<<<<<<<<<<<<<<<<<<<<<<Bnxx"}}},
};
// clang-format on

std::unique_ptr<THra> Thrown(GameFixture& Fixture, const Position& Each) {
    auto Game = Fixture.Build(Each.Stacks);
    // CapDice works on the dice already set, so it has to follow SetDice; without Thrown a press
    // would be refused as coming before the throw.
    SetDice(*Game, Each.Dice);
    Game->CapDice();
    Game->Thrown = true;
    return Game;
}

TEST(MoveRules, ALiftIsRefusedForTheReasonThePressIsAnswered) {
    GameFixture Fixture;
    for (const Position& Each : Positions) {
        auto Game = Thrown(Fixture, Each);
        std::string Lifts;
        for (int Place = 0; Place < PlaceCount; ++Place) {
            const std::string Context = Each.Name + ", place " + std::to_string(Place);
            const int Top = TopChecker(*Game, Place);
            const auto [X, Y] = Top != NoChecker
                                    ? std::pair(Game->Checkers[Top]->X, Game->Checkers[Top]->Y)
                                    : DropPress(Place);
            const std::string Before = Describe(*Game);
            const TLiftVerdict Verdict = Game->LiftVerdictAt(X, Y);
            ASSERT_EQ(Describe(*Game), Before) << Context;
            Lifts += LiftLetter(Verdict.Refusal);
            // Asking by slot has to agree with asking by pixel, also on an empty place, where Top
            // is NoChecker.
            EXPECT_EQ(Game->LiftVerdict(Top).Refusal, Verdict.Refusal) << Context;
            const bool Hit = Verdict.Refusal != TLiftRefusal::NoChecker &&
                             Verdict.Refusal != TLiftRefusal::BorneOff;
            EXPECT_EQ(Verdict.Slot, Hit ? Top : NoChecker) << Context;

            Game->PickUp(X, Y);
            EXPECT_EQ(Game->Holding, Verdict.Refusal == TLiftRefusal::None) << Context;
            // Pressing the other side's checker leaves it selected although nothing is held; the
            // other refusals leave no selection.
            const bool StaysSelected =
                Verdict.Refusal == TLiftRefusal::None || Verdict.Refusal == TLiftRefusal::NotYours;
            EXPECT_EQ(Game->Selected, StaysSelected ? Top : NoChecker) << Context;
            // A lift or a changed selection would spoil the next press, so the game is rebuilt
            // once a press has altered it.
            if (Describe(*Game) != Before)
                Game = Thrown(Fixture, Each);
        }
        EXPECT_EQ(Lifts, Each.Lifts) << Each.Name;
    }
    // A freshly built game has no throw yet; the table cannot cover this refusal because its games
    // are marked as thrown.
    const auto Game = Fixture.Build();
    const TPanak& OnPoint = *Game->Checkers[TopChecker(*Game, 12)];
    EXPECT_EQ(Game->LiftVerdictAt(OnPoint.X, OnPoint.Y).Refusal, TLiftRefusal::NotThrown);
}

TEST(MoveRules, DropDoesWhatTheQuestionAnswersOnEveryPlace) {
    GameFixture Fixture;
    for (const Position& Each : Positions) {
        for (const auto& [From, Expected] : Each.Drops) {
            auto Game = Thrown(Fixture, Each);
            const int Slot = TopChecker(*Game, From);
            // Asked before anything is lifted, so that the loop below can compare these with the
            // answers for the same checker in hand; lifting must not change the verdict, its place
            // or its die.
            std::vector<TDropVerdict> Unlifted;
            for (int Place = 0; Place < PlaceCount; ++Place)
                Unlifted.push_back(Game->DropVerdict(Slot, Place));
            std::vector<int> Open;
            std::string Drops;
            for (int Place = 0; Place < PlaceCount; ++Place) {
                const std::string Context =
                    Each.Name + ", from " + std::to_string(From) + " to " + std::to_string(Place);
                // A refused drop leaves the checker in hand, so the same game serves the next
                // place; after a landing a new one is built. Slot is used again there, so an entry
                // must be built with the same slots each time.
                if (!Game->Holding) {
                    Game = Thrown(Fixture, Each);
                    Game->PickUp(Game->Checkers[Slot]->X, Game->Checkers[Slot]->Y);
                    ASSERT_TRUE(Game->Holding) << Context;
                }
                const auto [X, Y] = DropPress(Place);
                const TDropVerdict Verdict = Game->DropVerdict(Slot, Place);
                const TDropVerdict AtPixel = Game->DropVerdictAt(Slot, X, Y);
                EXPECT_EQ(DropLetter(AtPixel), DropLetter(Verdict)) << Context;
                EXPECT_EQ(DropLetter(Unlifted[Place]), DropLetter(Verdict)) << Context;
                EXPECT_EQ(std::tuple(Unlifted[Place].Place, Unlifted[Place].Die),
                          std::tuple(Verdict.Place, Verdict.Die))
                    << Context;
                Drops += DropLetter(Verdict);
                const bool Moves =
                    Verdict.Outcome == TDropOutcome::Placed || Verdict.Outcome == TDropOutcome::Hit;
                if (Moves)
                    Open.push_back(Place);

                const std::string Before = Describe(*Game);
                const Dice4 DiceBefore = DiceOf(*Game);
                // Looked up before the drop, since afterwards the moving checker stands on that
                // place.
                const int Victim =
                    Verdict.Outcome == TDropOutcome::Hit ? TopChecker(*Game, Place) : NoChecker;
                Game->Drop(X, Y);
                if (Verdict.Outcome == TDropOutcome::Refused) {
                    EXPECT_EQ(Describe(*Game), Before) << Context;
                    continue;
                }
                EXPECT_FALSE(Game->Holding) << Context;
                EXPECT_EQ(PlaceCounting(*Game->Checkers[Slot]), Moves ? Place : From) << Context;
                if (!Moves) {
                    EXPECT_EQ(DiceOf(*Game), DiceBefore) << Context;
                    continue;
                }
                // Die counts from 1 and 0 means none, so DiceBefore, which starts at 0, is read at
                // Die - 1 and the game's own Dice at Die. From 4 to 6 with 2, 3 thrown,
                // DiceBefore[0] is 2, the distance, and Dice[1] becomes 0.
                ASSERT_NE(Verdict.Die, 0) << Context;
                EXPECT_EQ(DiceBefore[Verdict.Die - 1], Verdict.Distance) << Context;
                EXPECT_EQ(Game->Dice[Verdict.Die], 0) << Context;
                if (Victim != NoChecker) {
                    const TPanak& Hit = *Game->Checkers[Victim];
                    EXPECT_EQ(PlaceCounting(Hit), Hit.White ? PlaceWhiteBar : PlaceBlackBar)
                        << Context;
                }
            }
            EXPECT_EQ(Drops, Expected) << Each.Name << ", from " << From;
            // Targets is asked on a new game with nothing lifted and must list the places in
            // rising order; from 19 with 2 and 3 that is 21, 22.
            EXPECT_EQ(Targets(*Thrown(Fixture, Each), Slot), Open) << Each.Name;
        }
    }
}

TEST(MoveRules, TheMovesOpenNow) {
    GameFixture Fixture;
    for (const Position& Each : Positions) {
        const auto Game = Thrown(Fixture, Each);
        std::string Movable;
        for (int Place = 0; Place < PlaceCount; ++Place)
            Movable += CanMove(*Game, Place) ? 'M' : '.';
        EXPECT_EQ(Movable, Each.Movable) << Each.Name;
        EXPECT_EQ(SideHasMove(*Game), Each.Movable.find('M') != std::string::npos) << Each.Name;
        Game->Thrown = false;
        EXPECT_FALSE(SideHasMove(*Game)) << Each.Name;
    }

    // With a checker in hand: its own moves, or those of the others once it is back.
    struct InHand {
        // An index into Positions counted from 0, so inserting an entry further up changes which
        // one is meant.
        int Position;
        int From;
        bool SideHasMove;
    };
    for (const InHand& Each : {InHand{0, 5, true}, InHand{5, 24, true},
                               InHand{3, PlaceWhiteBar, false}, InHand{2, PlaceWhiteBar, true}}) {
        const auto Game = Thrown(Fixture, Positions[Each.Position]);
        const int Slot = TopChecker(*Game, Each.From);
        Game->PickUp(Game->Checkers[Slot]->X, Game->Checkers[Slot]->Y);
        ASSERT_TRUE(Game->Holding) << Each.From;
        // In the case with index 2 another white checker still lies on the bar, and the table
        // marks the bar M; with a checker in hand the answer is no all the same.
        EXPECT_FALSE(CanMove(*Game, Each.From)) << Each.From;
        EXPECT_EQ(SideHasMove(*Game), Each.SideHasMove) << Each.From;
    }
}

} // namespace
