// The game's record: standard notation from the mover's side, the record played back,
// its file beside the saved game, the usual rules' view of a turn and the match file.
#include "game/MatExport.h"
#include "game/Notation.h"
#include "game/RecordFile.h"
#include "game/RecordReplay.h"
#include "game/RecordText.h"
#include "game/StandardRules.h"
#include "tests/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// Hand-built turns are pushed through notation, replay, saving, rule judging and export, and the
// results are compared with literal text or board counts. Opening, Turn and ThreeOpeningTurns
// supply the shared data, and most tests follow the same three turns from one form into the next.
// Places are stored as one numbering for both sides: white climbs from 1 to 24 and black descends,
// so white's 17 reads as point 8 in notation. Each test that calls Opening constructs a
// GameFixture first.
TPosition Opening() {
    return ReadPositionFile("");
}

// Builds a finished turn whose dice were not capped. A test that needs capped dice overwrites
// Capped afterwards, as the 64 played as 33 does.
TRecordedTurn Turn(bool Side, std::array<int32_t, 2> Thrown, std::vector<TRecordedMove> Moves) {
    TRecordedTurn Played{Side, std::move(Moves), Thrown, {}};
    // Capped has four slots, one for each move the dice allow: {2, 2} becomes {2, 2, 2, 2}, while
    // {3, 1} becomes {3, 1, 0, 0}, zero marking a slot with no die.
    Played.Capped = {Thrown[0], Thrown[1], Thrown[0] == Thrown[1] ? Thrown[0] : 0,
                     Thrown[0] == Thrown[1] ? Thrown[0] : 0};
    return Played;
}

// White 31: 8/5 6/5, black 52: 13/8 13/11, white 64: 24/18 18/14.
std::vector<TRecordedTurn> ThreeOpeningTurns() {
    // The turns depend on their order. Black's 13 to 11 leaves a lone checker on 11, which white's
    // last move takes, so that move must carry the hit flag or the replay refuses it.
    return {Turn(White, {3, 1}, {{17, 20, false}, {19, 20, false}}),
            Turn(Black, {5, 2}, {{13, 8, false}, {13, 11, false}}),
            Turn(White, {6, 4}, {{1, 7, false}, {7, 11, true}})};
}

} // namespace

// Checks that both sides read in their own numbering. A white place P is written as 25 - P, so 12
// to 17 gives 13/8, the same text black gets for 13 to 8. The hit flag alone adds the star, since
// no board is passed in.
TEST(Notation, PlacesAndMovesFromTheMoversSide) {
    struct Case {
        TRecordedMove Move;
        bool Side;
        const char* Expected;
    };
    // clang-format off
    const std::vector<Case> Cases = {
        {{12, 17, false},                White, "13/8"},
        {{1, 7, true},                   White, "24/18*"},
        {{PlaceWhiteBar, 3, false},      White, "bar/22"},
        {{19, PlaceWhiteOff, false},     White, "6/off"},
        {{24, PlaceWhiteOff, false},     White, "1/off"},
        {{13, 8, false},                 Black, "13/8"},
        {{6, 5, true},                   Black, "6/5*"},
        {{PlaceBlackBar, 22, false},     Black, "bar/22"},
        {{6, PlaceBlackOff, false},      Black, "6/off"},
        {{24, 18, false},                Black, "24/18"},
    };
    // clang-format on
    for (const Case& C : Cases)
        EXPECT_EQ(StandardMove(C.Move, C.Side), C.Expected) << C.Expected;
    // The same numbering as figures: one place is 24 to white and 1 to black. The mover's bar
    // counts as 25 and the tray as 0, so the distance moved is a plain subtraction even when
    // entering or bearing off.
    EXPECT_EQ(MoversPoint(1, White), 24);
    EXPECT_EQ(MoversPoint(1, Black), 1);
    EXPECT_EQ(MoversPoint(PlaceBlackBar, Black), 25);
    EXPECT_EQ(MoversPoint(PlaceBlackOff, Black), 0);
}

TEST(Notation, TurnsAsAPlayerReadsThem) {
    // Equal moves are gathered even when they are not neighbours: the third 6/4 comes after 13/11
    // and is still counted in 6/4(3), which keeps the place of its first appearance.
    EXPECT_EQ(TurnNotation(Turn(Black, {2, 2},
                                {{6, 4, false}, {6, 4, false}, {13, 11, false}, {6, 4, false}})),
              "22: 6/4(3) 13/11");
    // A turn without moves still names its throw, followed by words in place of the moves.
    EXPECT_EQ(TurnNotation(Turn(White, {6, 6}, {})), "66: nemôže ťahať");
    TRecordedTurn Capped = Turn(White, {6, 4}, {{22, PlaceWhiteOff, false}});
    // When the capped dice differ from the thrown ones, both are written, 64>33. The move starts
    // on 22, which is white's point 3.
    Capped.Capped = {3, 3, 0, 0};
    EXPECT_EQ(TurnNotation(Capped), "64>33: 3/off");

    // White moves twice after a take-back: the other column stays empty between.
    std::vector<TRecordedTurn> Turns = ThreeOpeningTurns();
    Turns.push_back(Turn(White, {1, 1}, {}));
    Turns.push_back(Turn(Black, {6, 5}, {{24, 13, false}}));
    // The callback chooses what a cell holds, here the throw alone, so the moves of these turns
    // play no part. The last argument fills the cell of a side that did not move between two turns
    // of the other.
    const std::string Rows = TwoColumns(
        Turns, White, [](const TRecordedTurn& T) { return ThrowNotation(T); }, "-");
    EXPECT_EQ(Rows, "  1) 31                          52\n"
                    "  2) 64                          -\n"
                    "  3) 11                          65\n");
}

// ApplyMove changes the position it is given and returns true, or returns false and leaves it
// untouched. It judges the places and the hit flag only: it knows no dice, and a plain move plays
// here although white has a checker on the bar.
TEST(Replay, MovesPlayOnAPositionOrAreRefusedWhole) {
    struct Case {
        const char* Name;
        TRecordedMove Move;
        bool Side;
        bool Plays;
    };
    // One board serves all the cases: black has a lone checker on 5 that can be hit and two on 6
    // that block, while white has checkers on the bar, on 1 and on 20.
    const TPosition Start = MakePosition({{1, White, 2},
                                          {5, Black, 1},
                                          {6, Black, 2},
                                          {PlaceWhiteBar, White, 1},
                                          {24, Black, 2},
                                          {20, White, 3},
                                          {PlaceBlackOff, Black, 0}},
                                         true);
    // clang-format off
    const std::vector<Case> Cases = {
        {"a plain move",                 {1, 3, false},               White, true},
        {"a hit on a lone checker",      {1, 5, true},                White, true},
        {"a hit where nothing is hit",   {1, 3, true},                White, false},
        {"onto two of the other side",   {1, 6, false},               White, false},
        {"a hit on two",                 {1, 6, true},                White, false},
        {"from an empty point",          {2, 4, false},               White, false},
        {"from the other side's point",  {24, 22, false},             White, false},
        {"from the bar",                 {PlaceWhiteBar, 4, false},   White, true},
        {"from the other side's bar",    {PlaceBlackBar, 22, false},  Black, false},
        {"onto the own tray",            {20, PlaceWhiteOff, false},  White, true},
        {"onto the other side's tray",   {20, PlaceBlackOff, false},  White, false},
        {"onto a bar",                   {1, PlaceBlackBar, false},   White, false},
        {"no place at all",              {1, 40, false},              White, false},
    };
    // clang-format on
    for (const Case& C : Cases) {
        // A fresh copy for each case, so that a move that plays does not alter the board for the
        // next one.
        TPosition Position = Start;
        EXPECT_EQ(ApplyMove(Position, C.Move, C.Side), C.Plays) << C.Name;
        if (!C.Plays) {
            // Comparing the formatted text covers the whole position, so a half-done move, such as
            // a checker lifted but not set down, would show.
            EXPECT_EQ(FormatPosition(Position), FormatPosition(Start)) << C.Name;
        }
    }
    TPosition Hit = Start;
    ASSERT_TRUE(ApplyMove(Hit, {1, 5, true}, White));
    // The count on 5 is 1 before and after the hit, so only the owner shows that the checkers
    // changed places. The black one must turn up on its bar.
    EXPECT_EQ(Hit.Count[5], 1);
    EXPECT_TRUE(Hit.PlaceIsWhite(5));
    EXPECT_EQ(Hit.Count[PlaceBlackBar], 1);
    EXPECT_EQ(Hit.Count[1], 1);

    GameFixture Fixture;
    const std::optional<TPosition> After = Replayed(Opening(), ThreeOpeningTurns());
    ASSERT_TRUE(After);
    // Point 20 received one checker from 17 and one from 19. Point 11 now belongs to white and the
    // black checker hit there waits on the bar, with black to move next.
    EXPECT_EQ(After->Count[20], 2);
    EXPECT_EQ(After->Count[11], 1);
    EXPECT_TRUE(After->PlaceIsWhite(11));
    EXPECT_EQ(After->Count[PlaceBlackBar], 1);
    EXPECT_FALSE(After->WhiteToMove());
    // Point 1 holds white checkers at the start, so black cannot move from it. One turn that does
    // not play gives no position at all, not the position reached so far.
    EXPECT_FALSE(Replayed(Opening(), {Turn(Black, {1, 1}, {{1, 2, false}})}));
}

TEST(RecordFile, ARecordComesBackOnlyToThePositionItWasSavedWith) {
    GameFixture Fixture;
    TTurnRecord Record;
    Record.Restore(Opening(), ThreeOpeningTurns());
    // A record is tied to the position its turns lead to, so the saved position is computed by
    // replaying them instead of being written out by hand.
    const TPosition Saved = *Replayed(Opening(), Record.Turns());
    const std::string Bytes = FormatRecord(Record, Saved);

    TTurnRecord Loaded;
    EXPECT_EQ(TakeRecord(Bytes, Saved, Loaded), TRecordRead::Restored);
    EXPECT_EQ(Loaded.Turns(), Record.Turns());
    EXPECT_EQ(FormatPosition(Loaded.Start()), FormatPosition(Opening()));

    TPosition OtherSide = Saved;
    OtherSide.SideFlag = 1;
    TPosition Elsewhere = Saved;
    // One checker moves from 20 to 21, which keeps the number of checkers the same. A check of
    // totals alone would let this position through.
    --Elsewhere.Count[20];
    ++Elsewhere.Count[21];
    std::string MoveChanged = Bytes;
    // The white move 1 to 7 becomes 1 to 6. The bytes keep their length and the shape of a record,
    // but the next move starts from 7, where no white checker stands, so only a replay can find
    // the change.
    MoveChanged.replace(MoveChanged.find(" 1 7 0 "), 7, " 1 6 0 ");
    struct Case {
        const char* Name;
        std::string Bytes;
        TPosition Loaded;
    };
    // Each case spoils one thing and keeps the rest valid. The last keeps 18 bytes, as long as the
    // heading "Zarivet priebeh 1" with its line break, and puts 99 in place of the one character
    // that follows.
    const std::vector<Case> Cases = {
        {"another position", Bytes, Elsewhere},
        {"the other side to move", Bytes, OtherSide},
        {"cut short", Bytes.substr(0, Bytes.size() / 2), Saved},
        {"a move changed", MoveChanged, Saved},
        {"something after its end", Bytes + "1\n", Saved},
        {"another kind of file", "0 0 1 2 0 0 0 0 0 0 0 0 0 5", Saved},
        {"empty", "", Saved},
        {"a number out of bounds", Bytes.substr(0, 18) + "99" + Bytes.substr(19), Saved},
    };
    for (const Case& C : Cases) {
        TTurnRecord Into;
        // The target is filled beforehand so that the checks below prove the old turns are
        // dropped. An ignored record leaves an empty one that starts from the loaded position,
        // ready for play to go on.
        Into.Restore(Opening(), ThreeOpeningTurns());
        EXPECT_EQ(TakeRecord(C.Bytes, C.Loaded, Into), TRecordRead::Ignored) << C.Name;
        EXPECT_TRUE(Into.Turns().empty()) << C.Name;
        EXPECT_EQ(FormatPosition(Into.Start()), FormatPosition(C.Loaded)) << C.Name;
    }
    TTurnRecord Into;
    // A file that is not there is reported apart from one that was read and refused.
    EXPECT_EQ(ReadRecordFile("missing.priebeh", Saved, Into), TRecordRead::Missing);
    EXPECT_TRUE(Into.Turns().empty());
}

TEST(TurnRecord, TakeBackForgetsOnlyTheTurnInProgress) {
    GameFixture Fixture;
    TTurnRecord Record;
    Record.Restore(Opening(), ThreeOpeningTurns());
    // Slot 0 of both arrays is not a die: the values start at index 1, and the record stores them
    // without that slot. Compare the 6 and 4 thrown below with what Latest returns.
    Record.Threw({0, 5, 5}, {0, 5, 5, 5, 5});
    Record.Moved(13, 8, false);
    Record.TakeBack();
    EXPECT_TRUE(Record.MovesThisTurn().empty());
    // Taking back drops the move 13 to 8 but keeps the three finished turns. The next throw then
    // starts black's turn anew.
    EXPECT_EQ(Record.Turns(), ThreeOpeningTurns());
    Record.Threw({0, 6, 4}, {0, 3, 3, 0, 0});
    Record.Ended(Black);
    ASSERT_TRUE(Record.Latest());
    EXPECT_EQ(Record.Latest()->Thrown, (std::array<int32_t, 2>{6, 4}));
    EXPECT_EQ(Record.Latest()->Capped, (std::array<int32_t, 4>{3, 3, 0, 0}));
    // Once black's turn has ended it is the latest, so the one before it is white's 64.
    EXPECT_EQ(Record.BeforeLatest(), ThreeOpeningTurns().back());
}

// IsStandardPlay needs the position before the turn, because whether a die could have been played
// depends on the board. A turn fails if it leaves a playable die, makes a step the dice do not
// give or hides a hit.
TEST(StandardRules, TurnsAsTheUsualRulesJudgeThem) {
    GameFixture Fixture;
    struct Case {
        const char* Name;
        TPosition Before;
        TRecordedTurn Turn;
        bool Standard;
    };
    const TPosition Start = Opening();
    // White: three on its 3 point (22), one on its 1 point (24); black far away.
    const TPosition WhiteHome = MakePosition(
        {{22, White, 3}, {24, White, 1}, {PlaceWhiteOff, White, 11}, {6, Black, 15}}, true);
    // White on the bar, its entry with a 6 closed and with a 5 open.
    const TPosition Entering = MakePosition(
        {{PlaceWhiteBar, White, 1}, {1, White, 14}, {6, Black, 2}, {13, Black, 13}}, true);
    TRecordedTurn CappedBearOff =
        Turn(White, {6, 4}, {{22, PlaceWhiteOff, false}, {22, PlaceWhiteOff, false}});
    // The game played 33, yet the usual rules agree with the result: with nothing behind white's
    // point 3, a 6 and a 4 each bear off a checker from there.
    CappedBearOff.Capped = {3, 3, 0, 0};
    // clang-format off
    const std::vector<Case> Cases = {
        {"an opening 31",                       Start, Turn(White, {3, 1}, {{17, 20, false}, {19, 20, false}}), true},
        {"one die left where both play",        Start, Turn(White, {3, 1}, {{17, 20, false}}), false},
        {"no move where there are moves",       Start, Turn(White, {3, 1}, {}), false},
        {"a move no die gives",                 Start, Turn(White, {3, 1}, {{17, 21, false}}), false},
        {"a hit not told",                      MakePosition({{1, White, 15}, {4, Black, 1}, {13, Black, 14}}, true),
                                                Turn(White, {3, 1}, {{1, 4, false}, {4, 5, false}}), false},
        {"a high die bears off the highest",    WhiteHome, CappedBearOff, true},
        {"a capped die moves inside home",      WhiteHome, [] { TRecordedTurn T = Turn(White, {6, 5}, {{22, 24, false}, {22, 24, false}});
                                                                // Here the judgement differs. Two steps of 2 fit the
                                                                // capped dice, but the thrown 6 and 5 give no such
                                                                // step, so the turn is not standard.
                                                                T.Capped = {2, 2, 0, 0}; return T; }(), false},
        {"entry with the 5 that can",           Entering, Turn(White, {6, 5}, {{PlaceWhiteBar, 5, false}, {5, 11, false}}), true},
        {"the dice not known",                  Start, Turn(White, {0, 0}, {}), false},
        {"a double played four times",          Start, Turn(White, {2, 2}, {{1, 3, false}, {1, 3, false}, {3, 5, false}, {3, 5, false}}), true},
    };
    // clang-format on
    for (const Case& C : Cases)
        EXPECT_EQ(IsStandardPlay(C.Before, C.Turn), C.Standard) << C.Name;

    // Either die of 6 and 5 plays alone, not both: the higher one must be played.
    const TPosition OneOfTwo = MakePosition(
        {{1, White, 1}, {PlaceWhiteOff, White, 14}, {12, Black, 2}, {13, Black, 13}}, true);
    // From 1 the 6 reaches 7 and the 5 reaches 6, both open, but either way the second die would
    // land on 12, which black holds with two.
    EXPECT_TRUE(IsStandardPlay(OneOfTwo, Turn(White, {6, 5}, {{1, 7, false}})));
    EXPECT_FALSE(IsStandardPlay(OneOfTwo, Turn(White, {6, 5}, {{1, 6, false}})));
    // With the 6 closed, the 5 alone is the play.
    const TPosition OnlyTheLower = MakePosition(
        {{1, White, 1}, {PlaceWhiteOff, White, 14}, {7, Black, 2}, {12, Black, 2}, {13, Black, 11}},
        true);
    // Now 7 is held by two black checkers, and after the 5 the 6 would again land on 12. The lower
    // die is then allowed alone.
    EXPECT_TRUE(IsStandardPlay(OnlyTheLower, Turn(White, {6, 5}, {{1, 6, false}})));
}

TEST(MatExport, TheUsualTurnsAsAMatchAndTheRestInTheComment) {
    GameFixture Fixture;
    TTurnRecord Record;
    std::vector<TRecordedTurn> Turns = ThreeOpeningTurns();
    // The 2 stays unused although it could be played, which makes this fourth turn the first that
    // the usual rules reject.
    Turns.push_back(Turn(Black, {4, 2}, {{13, 9, false}})); // a die left
    Record.Restore(Opening(), Turns);
    const std::string Text = MatText(Record);
    EXPECT_NE(Text.find("; - na bode smie stáť najviac päť kameňov;"), std::string::npos) << Text;
    EXPECT_NE(Text.find("; Ťah 4 platí len podľa domácich pravidiel (skončený s nepoužitou "
                        "kockou), preto on a ďalšie ťahy nie sú zapísané ako ťahy:\n"),
              std::string::npos)
        << Text;
    // In the comment the turns are numbered singly, so this is 4, while the match rows below
    // number pairs of turns.
    EXPECT_NE(Text.find(";  4) Čierny 42: 13/9\n"), std::string::npos) << Text;
    // Taking everything from this heading to the end of the text proves that the rejected turn
    // left no trace among the moves: row 2 ends after white's 64.
    const std::string Body = Text.substr(Text.find("\n 0 point match"));
    EXPECT_EQ(Body, "\n 0 point match\n\n"
                    " Game 1\n"
                    " Biely : 0                      Čierny : 0\n"
                    "  1) 31: 8/5 6/5                 52: 13/8 13/11\n"
                    "  2) 64: 24/18 18/14*\n");

    // From another starting position none of the turns may stand as match moves, so all go to the
    // comment and the game keeps only its names. The turns need not even play on this board: 17 is
    // empty, yet 8/5 is listed.
    Record.Restore(MakePosition({{1, White, 15}, {24, Black, 15}}, true), ThreeOpeningTurns());
    const std::string Elsewhere = MatText(Record);
    EXPECT_NE(Elsewhere.find("; Hra nezačala zo základného postavenia"), std::string::npos);
    EXPECT_NE(Elsewhere.find(";  1) Biely 31: 8/5 6/5\n"), std::string::npos) << Elsewhere;
    EXPECT_EQ(Elsewhere.substr(Elsewhere.find(" Game 1")),
              " Game 1\n Biely : 0                      Čierny : 0\n");
}

TEST(RecordText, TheWindowNamesTheColumnsAndEndsWithTheNewestTurn) {
    GameFixture Fixture;
    TTurnRecord Record;
    // A record that has begun but holds no turn shows a sentence in place of the columns.
    Record.Begin(Opening());
    EXPECT_EQ(RecordWindowText(Record, ""), "Ešte nebol žiadny ťah.");
    Record.Restore(Opening(), ThreeOpeningTurns());
    // A notice goes on a line of its own above the columns. The text ends without a line break, so
    // the last line is the newest turn and not an empty one.
    EXPECT_EQ(RecordWindowText(Record, "Pozor."),
              "Pozor.\n"
              "     Biely                       Čierny\n"
              "  1) 31: 8/5 6/5                 52: 13/8 13/11\n"
              "  2) 64: 24/18 18/14*");
}
