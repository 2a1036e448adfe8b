// The play fuzzer's hand-written scripts, replayed at the real window with every
// invariant checked after every step.
#include "tests/play/Player.h"
#include "tests/play/Seeds.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// What each hand-written script is for must happen when it is played.
struct Purpose {
    // Each number is an exact count compared with EXPECT_EQ, so a zero is a demand too:
    // "odd-presses" has zeros throughout and fails if even one turn ends or one checker is hit.
    int TurnsEnded;
    int Hits;
    int Wins;
    int ErrorsExplained;
    int PutBackAtEndOfTurn;
    int KeyMoves;
    int DragMoves;
    int KeyCommands;
    int Jumps;
    int Listened;
    // The default lets a row leave this field out and still demand zero switches; only "aids"
    // names it, with 2. The rows use designated initializers, which must follow the order of these
    // declarations, so a new field with a default here leaves the existing rows valid.
    int AidsSwitched = 0;
};

// Plays every seed script once and compares the player's event counts with the row of the same
// name. A script added to the seeds therefore needs a row here as well.
TEST(PlayScripts, HandWrittenScriptsDoWhatTheyAreForAndKeepEveryInvariant) {
    // clang-format off
    const std::map<std::string, Purpose> Purposes = {
        {"whole-turns", {.TurnsEnded = 3, .Hits = 1, .Wins = 0, .ErrorsExplained = 0, .PutBackAtEndOfTurn = 0, .KeyMoves = 0, .DragMoves = 0, .KeyCommands = 0, .Jumps = 0, .Listened = 0}},
        {"win", {.TurnsEnded = 2, .Hits = 0, .Wins = 2, .ErrorsExplained = 0, .PutBackAtEndOfTurn = 0, .KeyMoves = 0, .DragMoves = 0, .KeyCommands = 0, .Jumps = 0, .Listened = 0}},
        {"failing-files", {.TurnsEnded = 0, .Hits = 0, .Wins = 0, .ErrorsExplained = 11, .PutBackAtEndOfTurn = 0, .KeyMoves = 0, .DragMoves = 0, .KeyCommands = 0, .Jumps = 0, .Listened = 0}},
        {"answers-of-no", {.TurnsEnded = 1, .Hits = 0, .Wins = 0, .ErrorsExplained = 0, .PutBackAtEndOfTurn = 0, .KeyMoves = 0, .DragMoves = 0, .KeyCommands = 0, .Jumps = 0, .Listened = 0}},
        {"checker-in-hand-at-the-end-of-a-turn", {.TurnsEnded = 2, .Hits = 0, .Wins = 0, .ErrorsExplained = 0, .PutBackAtEndOfTurn = 2, .KeyMoves = 0, .DragMoves = 0, .KeyCommands = 0, .Jumps = 0, .Listened = 0}},
        {"odd-presses", {.TurnsEnded = 0, .Hits = 0, .Wins = 0, .ErrorsExplained = 0, .PutBackAtEndOfTurn = 0, .KeyMoves = 0, .DragMoves = 0, .KeyCommands = 0, .Jumps = 0, .Listened = 0}},
        {"turns-by-keys", {.TurnsEnded = 3, .Hits = 1, .Wins = 0, .ErrorsExplained = 0, .PutBackAtEndOfTurn = 0, .KeyMoves = 6, .DragMoves = 0, .KeyCommands = 0, .Jumps = 0, .Listened = 0}},
        {"drags", {.TurnsEnded = 1, .Hits = 0, .Wins = 0, .ErrorsExplained = 0, .PutBackAtEndOfTurn = 0, .KeyMoves = 0, .DragMoves = 1, .KeyCommands = 0, .Jumps = 0, .Listened = 0}},
        {"zoomed-turn", {.TurnsEnded = 1, .Hits = 0, .Wins = 0, .ErrorsExplained = 0, .PutBackAtEndOfTurn = 0, .KeyMoves = 0, .DragMoves = 1, .KeyCommands = 0, .Jumps = 0, .Listened = 0}},
        {"command-keys", {.TurnsEnded = 2, .Hits = 0, .Wins = 0, .ErrorsExplained = 0, .PutBackAtEndOfTurn = 0, .KeyMoves = 2, .DragMoves = 0, .KeyCommands = 4, .Jumps = 5, .Listened = 23}},
        {"aids", {.TurnsEnded = 2, .Hits = 1, .Wins = 0, .ErrorsExplained = 0, .PutBackAtEndOfTurn = 0, .KeyMoves = 0, .DragMoves = 0, .KeyCommands = 0, .Jumps = 0, .Listened = 0, .AidsSwitched = 2}},
    };
    // clang-format on
    for (const Play::TSeed& Seed : Play::SeedScripts()) {
        // A new player for each script keeps the counts of one from running into the next.
        Play::TPlayer Player;
        try {
            Player.Play(Seed.Bytes);
        } catch (const Play::TPlayFault& Fault) {
            // A fault fails the test but does not end it. The counts of a half-played script would
            // mean little, so they are skipped and the next script is played.
            ADD_FAILURE() << Seed.Name << ": " << Fault.what();
            continue;
        }
        // This must come before the lookup, since at() throws on a missing key. Being an ASSERT,
        // it leaves the whole test, so the scripts after an unlisted one are not played.
        ASSERT_EQ(Purposes.count(Seed.Name), 1u) << Seed.Name;
        const Purpose& Wanted = Purposes.at(Seed.Name);
        const Play::TEvents& Seen = Player.Seen();
        // EXPECT lets one run report every count that differs, and the name tells which script of
        // the loop it belongs to.
        EXPECT_EQ(Seen.TurnsEnded, Wanted.TurnsEnded) << Seed.Name;
        EXPECT_EQ(Seen.Hits, Wanted.Hits) << Seed.Name;
        EXPECT_EQ(Seen.Wins, Wanted.Wins) << Seed.Name;
        EXPECT_EQ(Seen.ErrorsExplained, Wanted.ErrorsExplained) << Seed.Name;
        EXPECT_EQ(Seen.PutBackAtEndOfTurn, Wanted.PutBackAtEndOfTurn) << Seed.Name;
        EXPECT_EQ(Seen.KeyMoves, Wanted.KeyMoves) << Seed.Name;
        EXPECT_EQ(Seen.DragMoves, Wanted.DragMoves) << Seed.Name;
        EXPECT_EQ(Seen.KeyCommands, Wanted.KeyCommands) << Seed.Name;
        EXPECT_EQ(Seen.Jumps, Wanted.Jumps) << Seed.Name;
        EXPECT_EQ(Seen.Listened, Wanted.Listened) << Seed.Name;
        EXPECT_EQ(Seen.AidsSwitched, Wanted.AidsSwitched) << Seed.Name;
    }
}

// The same steps with the aids on from the start, and so off wherever F3 turned them
// on, leave the same game, window and files.
TEST(PlayScripts, TheAidsChangeNothingOfTheGame) {
    for (const Play::TSeed& Seed : Play::SeedScripts()) {
        Play::TPlayer Player;
        try {
            Player.Play(Seed.Bytes);
            // Held by value, because the same player plays again on the next line and this ending
            // has to outlast that.
            const Play::TObservation Off = Player.Ending();
            Player.Play(Seed.Bytes, true);
            // A reference is enough here, as nothing more is played before the comparisons.
            const Play::TObservation& On = Player.Ending();
            EXPECT_TRUE(Play::SameGame(Off, On)) << Seed.Name;
            EXPECT_TRUE(Play::SameWindowAndFiles(Off, On)) << Seed.Name;
        } catch (const Play::TPlayFault& Fault) {
            // A fault in either playing lands here, passes over both comparisons and lets the loop
            // go on.
            ADD_FAILURE() << Seed.Name << ": " << Fault.what();
        }
    }
}

// The test's screen holds the window at 3×, not at 4×.
TEST(PlayScripts, TheZoomedTurnIsPlayedAtThreeTimesTheSize) {
    for (const Play::TSeed& Seed : Play::SeedScripts()) {
        if (Seed.Name != "zoomed-turn")
            continue;
        Play::TPlayer Player;
        Player.Play(Seed.Bytes);
        // The purposes above have no field for zoom, so the size is checked here.
        EXPECT_EQ(Player.Seen().LargestZoom, 3);
    }
}

} // namespace
