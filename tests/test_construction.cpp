/*
 * Checks how a game is set up from a position file, reloaded and saved, using files in the
 * fixture's folder. Building lays the checkers out slot by slot and writes quicksave.poz; the
 * tests then compare pixels, places, label text and file bytes with fixed values. The failure
 * tests break one input after another and compare the error text, which shows the order in which
 * the inputs are read. Two of the reload tests take a snapshot of the game with Describe before
 * loading, so that a half-done load would show as a difference.
 */
#include "tests/GameFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Consecutive checker slots, both ends included, that stand on one point; the eight runs of the
// example cover slots 1 to 30 without a gap.
struct SlotRun {
    int First;
    int Last;
    bool White;
    int Point;
};

TEST(Construction, ExampleFillsTheSlotsPlaceByPlace) {
    GameFixture Fixture;
    const auto Game = Fixture.Build();
    for (const SlotRun& Run :
         {SlotRun{1, 2, White, 1}, SlotRun{3, 7, Black, 6}, SlotRun{8, 10, Black, 8},
          SlotRun{11, 15, White, 12}, SlotRun{16, 20, Black, 13}, SlotRun{21, 23, White, 17},
          SlotRun{24, 28, White, 19}, SlotRun{29, 30, Black, 24}}) {
        for (int Slot = Run.First; Slot <= Run.Last; ++Slot) {
            const TPanak& Checker = *Game->Checkers[Slot];
            EXPECT_EQ(Checker.White, Run.White) << Slot;
            EXPECT_EQ(Checker.Position, Run.Point) << Slot;
            EXPECT_EQ(Checker.X, 23 * Run.Point + 21) << Slot;
            // The first checker of a run has Y 166 and each further one 22 less. Slot 30 is the
            // second on point 24, so X is 23 * 24 + 21 = 573 and Y is 166 - 22 = 144.
            EXPECT_EQ(Checker.Y, 166 - 22 * (Slot - Run.First)) << Slot;
        }
    }
    EXPECT_EQ(Game->Checkers[1]->X, 44);
    EXPECT_EQ(Game->Checkers[30]->X, 573);
    EXPECT_EQ(Game->Checkers[30]->Y, 144);
    // The slot that means no checker still holds an object, parked at negative coordinates off the
    // board.
    const TPanak& None = *Game->Checkers[NoChecker];
    EXPECT_EQ(std::tuple(None.X, None.Y, int(None.Position), None.White),
              std::tuple(-15, -15, 0, true));

    EXPECT_EQ(Game->Places[PlaceWhiteBar]->Number, 0);
    EXPECT_EQ(Game->Places[PlaceBlackBar]->Number, 25);
    EXPECT_EQ(Game->Places[PlaceWhiteBar]->X, 100);
    EXPECT_EQ(Game->Places[PlaceBlackBar]->X, 515);
    EXPECT_EQ(Game->Places[PlaceBlackOff]->X, 15);
    EXPECT_EQ(Game->Places[PlaceWhiteOff]->X, 602);
    EXPECT_TRUE(Game->WhiteToMove);
    EXPECT_FALSE(Game->Holding);
    EXPECT_FALSE(Game->Thrown);
    EXPECT_EQ(Game->Selected, NoChecker);
    EXPECT_EQ(Fixture.Label.Caption(), "0, 0, 0, 0");
    EXPECT_EQ(Fixture.Folder.Read("quicksave.poz"), StartingPositionBytes);
}

TEST(Construction, BarsAndOffTraysLieAtTheirPixels) {
    GameFixture Fixture;
    const auto Game = Fixture.Build(MakePosition({{PlaceBlackOff, Black, 8},
                                                  {1, White, 3},
                                                  {24, Black, 5},
                                                  {PlaceWhiteOff, White, 10},
                                                  {PlaceWhiteBar, White, 2},
                                                  {PlaceBlackBar, Black, 2}},
                                                 false));
    struct Expected {
        int Slot;
        int X;
        int Y;
        int Position;
    };
    // Tray checkers are stacked 2 pixels apart: slot 8 is the eighth, at 166 - 2 * 7 = 152. Bar
    // checkers lie side by side, 23 pixels apart, white going right from 42 and black going left
    // from 573. Position 0 is shared by black's tray and white's bar, and 25 by the other two, so
    // a position alone does not tell a tray from a bar.
    for (const Expected& Each :
         {Expected{1, 15, 166, 0}, Expected{2, 15, 164, 0}, Expected{3, 15, 162, 0},
          Expected{8, 15, 152, 0}, Expected{9, 44, 166, 1}, Expected{16, 573, 78, 24},
          Expected{17, 602, 166, 25}, Expected{26, 602, 148, 25}, Expected{27, 42, 40, 0},
          Expected{28, 65, 40, 0}, Expected{29, 573, 40, 25}, Expected{30, 550, 40, 25}}) {
        const TPanak& Checker = *Game->Checkers[Each.Slot];
        EXPECT_EQ(std::tuple(Checker.X, Checker.Y, int(Checker.Position)),
                  std::tuple(Each.X, Each.Y, Each.Position))
            << "slot " << Each.Slot;
    }
    EXPECT_FALSE(Game->WhiteToMove);
}

TEST(Construction, PictureFailuresComeFirst) {
    GameFixture Fixture;
    std::filesystem::remove("board.bmp");
    std::filesystem::remove("Rozlozenie.poz");
    // Both files are gone, yet the error names the picture, so pictures are read before the
    // position.
    EXPECT_EQ(ErrorOf([&] { Fixture.Build(); }), "Cannot open file \"" + Fixture.Folder.Path +
                                                     "/board.bmp\". No such file or directory");
    Fixture.Folder.CopyData();
    Fixture.Folder.Write("cierny.bmp", "BM not a picture");
    EXPECT_EQ(ErrorOf([&] { Fixture.Build(); }), "Bitmap image is not valid");
    EXPECT_FALSE(Fixture.Folder.Exists("quicksave.poz"));
}

TEST(Construction, PositionAndQuickSaveFailuresBuildNoGame) {
    GameFixture Fixture;
    std::filesystem::remove("Rozlozenie.poz");
    EXPECT_EQ(ErrorOf([&] { Fixture.Build(); }), "File not found");
    Fixture.Folder.CopyData();
    ::mkdir("quicksave.poz", 0755);
    // A directory now has the name of the quick save, so the write fails, and that fails the whole
    // build.
    EXPECT_EQ(ErrorOf([&] { Fixture.Build(); }), "File access denied");
    EXPECT_EQ(Fixture.Label.Caption(), "");
}

TEST(Reload, QuickSaveRightAfterConstructionChangesNothing) {
    GameFixture Fixture;
    const auto Game = Fixture.Build();
    const std::string Before = Describe(*Game);
    Game->LoadFromFile("quicksave.poz");
    EXPECT_EQ(Describe(*Game), Before);
    EXPECT_EQ(Fixture.Folder.Read("quicksave.poz"), StartingPositionBytes);
}

TEST(Reload, RebuildsFromAnotherFileAndWritesTheQuickSave) {
    GameFixture Fixture;
    const auto Game = Fixture.Build();
    // Thrown dice give the load something to reset: the flag and the label must be back at their
    // starting values afterwards.
    Game->ThrowDice();
    const TPosition Other = MakePosition({{3, Black, 15}, {22, White, 15}}, false);
    Fixture.Folder.Write("save.poz", FormatPosition(Other));
    Game->LoadFromFile("save.poz");
    // Slots are filled in place order, so the 15 checkers on place 3 take slots 1 to 15 and those
    // on place 22 start at 16.
    EXPECT_EQ(Game->Checkers[1]->Position, 3);
    EXPECT_EQ(Game->Checkers[16]->Position, 22);
    EXPECT_FALSE(Game->WhiteToMove);
    EXPECT_FALSE(Game->Thrown);
    EXPECT_EQ(Fixture.Label.Caption(), "0, 0, 0, 0");
    EXPECT_EQ(Fixture.Folder.Read("quicksave.poz"), FormatPosition(Other));
}

TEST(Reload, FailureKeepsThePreviousGameWhole) {
    GameFixture Fixture;
    const auto Game = Fixture.Build();
    // With dice thrown, a load that reset them before failing would change the label.
    Game->ThrowDice();
    const std::string Label = Fixture.Label.Caption();
    const std::string Before = Describe(*Game);
    Fixture.Folder.Write("short.poz", "0 0 1 2");
    Fixture.Folder.Write("bad.poz", "0 0 1 x");
    for (const char* Name : {"missing.poz", "short.poz", "bad.poz"}) {
        EXPECT_NE(ErrorOf([&] { Game->LoadFromFile(Name); }), "no error") << Name;
        EXPECT_EQ(Describe(*Game), Before) << Name;
        EXPECT_EQ(Fixture.Label.Caption(), Label) << Name;
    }
    Fixture.Folder.Write("board.bmp", "");
    // The position file is good here; the load fails because it reads the pictures again.
    EXPECT_EQ(ErrorOf([&] { Game->LoadFromFile("quicksave.poz"); }), "Bitmap image is not valid");
    EXPECT_EQ(Describe(*Game), Before);
    Game->Redraw(100, 100);
    EXPECT_EQ(Fixture.Folder.Read("quicksave.poz"), StartingPositionBytes);
}

TEST(Save, WritesThePlacesAsTheyCountThemselves) {
    GameFixture Fixture;
    const auto Game = Fixture.Build();
    // Only the places change, not the checkers, so the saved bytes show which of the two the save
    // reads. White still counts 15, with one on point 2 instead of two on point 1.
    Game->Places[1]->Count = 1;
    Game->Places[2]->Count = 1;
    Game->Places[2]->White = true;
    Game->WhiteToMove = false;
    Game->SaveToFile("save.poz");
    std::string Expected = StartingPositionBytes;
    // Place 0 takes the first four characters, so the seven from offset 4 are the number pairs of
    // places 1 and 2. The last character is the side to move, 0 for black.
    Expected.replace(4, 7, "1 1 1 1");
    Expected.back() = '0';
    EXPECT_EQ(Fixture.Folder.Read("save.poz"), Expected);
}

} // namespace
