// Arbitrary bytes as "save.poz", loaded into a running game: afterwards the game
// is whole, and it is either the position the file describes or the previous one.
#include "game/Layout.h"
#include "tests/GameFixture.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// Aborts rather than throws, so that no catch block can swallow a violation and the fuzzer keeps
// the input as a crash.
void Require(bool Condition, const char* What) {
    if (!Condition) {
        std::fprintf(stderr, "violated: %s\n", What);
        std::abort();
    }
}

// Checks the game's two records of the same facts against each other: the count stored in each
// place and the position stored in each checker.
void CheckWhole(const THra& Game) {
    int64_t Total = 0;
    std::array<int32_t, PlaceCount> Counted{};
    for (int Place = 0; Place < PlaceCount; ++Place) {
        Require(Game.Places[Place] != nullptr, "every place exists");
        Require(Game.Places[Place]->Count >= 0, "no negative count");
        Require(Game.Places[Place]->Number == PlaceNumber(Place), "place numbers");
        Require(Game.Places[Place]->X == PlaceX(Place), "place columns");
        Total += Game.Places[Place]->Count;
    }
    Require(Total == CheckerTotal, "the counts add up to thirty");
    Require(Game.Places[PlaceWhiteBar]->White, "white's bar is white");
    Require(!Game.Places[PlaceBlackBar]->White, "black's bar is black");
    for (int I = FirstChecker; I <= LastChecker; ++I) {
        Require(Game.Checkers[I] != nullptr, "every slot holds a checker");
        Require(Game.Checkers[I]->Position <= HighestPosition, "position on the board");
        const int Place = PlaceCounting(*Game.Checkers[I]);
        Require(Game.Places[Place]->White == Game.Checkers[I]->White,
                "a checker lies on a place of its colour");
        ++Counted[Place];
    }
    // The total alone would miss a swap: places counting 2 and 3 while 3 and 2 checkers lie there
    // still add up.
    for (int Place = 0; Place < PlaceCount; ++Place)
        Require(Counted[Place] == Game.Places[Place]->Count, "every checker is counted");
    const TPanak& None = *Game.Checkers[NoChecker];
    Require(None.X == Layout::NoneX && None.Y == Layout::NoneY, "the sentinel stays off the board");
}

// What a failed load must leave untouched, taken before and after each input and compared field by
// field.
struct TState {
    std::string Game;
    std::string QuickSave;
    std::string Label;
    QImage Board;
};

// One game for the whole run, in a folder on a memory file system when there is
// one, so that the quick-save's flush to disk costs nothing.
struct TRun {
    // TMPDIR has to be set before the fixture is made, since the fixture brings the game folder
    // with it.
    TRun() {
        if (::access("/dev/shm", W_OK) == 0)
            ::setenv("TMPDIR", "/dev/shm", 1);
        Fixture = std::make_unique<GameFixture>();
        Game = Fixture->Build();
    }
    TState State() {
        // copy() gives the snapshot its own pixels, so later drawing on the canvas cannot change
        // it.
        return {Describe(*Game), ReadBytes(QuickSaveFile), Fixture->Label.Caption(),
                Fixture->Canvas.Surface().copy()};
    }
    // Declared before Game so that it is destroyed after the game it built.
    std::unique_ptr<GameFixture> Fixture;
    std::unique_ptr<THra> Game;
};

// QApplication keeps a reference to the count and uses the argument array for as long as it lives,
// so both have static storage.
int ArgumentCount = 1;
char ProgramName[] = "fuzz_load_game";
char* Arguments[] = {ProgramName, nullptr};
TRun* Run = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Constructed before TheRun and therefore destroyed after it, so the fixture's Qt objects
    // never outlive the application.
    static QApplication Widgets(ArgumentCount, Arguments);
    static TRun TheRun;
    Run = &TheRun;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
    const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
    // The game carries over between inputs: a position loaded by one input is the previous game of
    // the next.
    const TState Before = Run->State();
    Run->Fixture->Folder.Write("save.poz", Bytes);

    bool Loaded = true;
    try {
        Run->Game->LoadFromFile("save.poz");
    } catch (const Exception&) {
        Loaded = false;
    }
    THra& Game = *Run->Game;
    // Runs after a refused load too, since a load that stops halfway could leave counts and
    // checkers at odds.
    CheckWhole(Game);

    // The same bytes read without the game decide which outcome was right.
    std::optional<TPosition> Expected;
    try {
        TTextFile File = TTextFile::FromBytes(Bytes);
        Expected = ReadPosition(File);
        ValidatePosition(*Expected, "save.poz");
    } catch (const EInOutError&) {
        // ReadPosition may already have filled Expected when ValidatePosition throws; without the
        // reset a refused position would count as valid.
        Expected.reset();
    }
    // Catches both mistakes: a bad file that loads and a good file that is refused.
    Require(Loaded == Expected.has_value(), "a file loads exactly when it is valid");

    const TState After = Run->State();
    if (!Loaded) {
        Require(After.Game == Before.Game, "a failed load keeps the previous game");
        Require(After.QuickSave == Before.QuickSave, "a failed load keeps the quick-save");
        Require(After.Label == Before.Label, "a failed load keeps the dice label");
        Require(After.Board == Before.Board, "a failed load keeps the board drawn");
        return 0;
    }
    // Compares with the separately read position, because CheckWhole would also pass if the load
    // had quietly kept the old game.
    for (int Place = 0; Place < PlaceCount; ++Place) {
        Require(Game.Places[Place]->White == Expected->PlaceIsWhite(Place), "colours as read");
        Require(Game.Places[Place]->Count == Expected->Count[Place], "counts as read");
    }
    Require(Game.WhiteToMove == Expected->WhiteToMove(), "side as read");
    // The previous game may have been left in any state, so a load has to clear the throw, the
    // checker in hand and the selection.
    Require(!Game.Thrown && !Game.Holding && Game.Selected == NoChecker, "a fresh turn");
    Require(Game.Dice == std::array<int32_t, 5>{}, "no dice");
    Require(After.Label == "0, 0, 0, 0", "the dice label is cleared");
    // Compared with the formatted live game rather than the input bytes, which may space the same
    // numbers differently.
    Require(After.QuickSave == FormatPosition(PositionOf(Game.Places, Game.WhiteToMove)),
            "the quick-save holds the loaded game");
    return 0;
}
