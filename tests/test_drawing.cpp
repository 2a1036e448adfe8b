/*
 * Checks where Redraw and StackPoints put checkers and what Redraw paints on the canvas. Each test
 * builds a game through GameFixture, which also owns the canvas, then picks up or relocates
 * checkers directly, without playing moves. It then runs the layout calls and compares checker
 * coordinates, or canvas pixels with the source bitmaps. A checker's X and Y mark the centre of
 * its picture, so pixel checks subtract Layout::PictureOffset to reach its top left corner.
 */
#include "game/Layout.h"
#include "tests/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// The colour expected on the canvas at a checker's own X and Y, since its picture starts
// PictureOffset pixels left of and above that point.
QRgb CentreOf(const TBitmap& Picture) {
    return Picture.Image().pixel(Layout::PictureOffset, Layout::PictureOffset);
}

QRgb At(TCanvas& Canvas, int X, int Y) {
    return Canvas.Surface().pixel(X, Y);
}

// Moves a checker to another place, keeping the counts true.
void Relocate(THra& Game, int Slot, int From, int To, int Position) {
    // Both counts change together so the total stays the same. Y is left as it was, for Redraw or
    // StackPoints to work out.
    --Game.Places[From]->Count;
    ++Game.Places[To]->Count;
    // Position is passed apart from To because a bar and an off-tray can share a number, so it
    // does not identify a place.
    Game.Checkers[Slot]->Position = static_cast<uint8_t>(Position);
    Game.Checkers[Slot]->X = Game.Places[To]->X;
}

TEST(Redraw, PaintsEveryCheckerOverTheBoard) {
    GameFixture Fixture;
    const auto Game = Fixture.Build();
    const std::string Before = Describe(*Game);
    Game->Redraw(0, 0);
    EXPECT_EQ(Describe(*Game), Before); // nothing moves
    const QImage& Board = Game->BoardBitmap->Image();
    for (int I = FirstChecker; I <= LastChecker; ++I) {
        const TPanak& Checker = *Game->Checkers[I];
        const TBitmap& Picture = Checker.White ? *Game->WhiteBitmap : *Game->BlackBitmap;
        EXPECT_EQ(At(Fixture.Canvas, Checker.X, Checker.Y), CentreOf(Picture)) << "slot " << I;
        // The picture's box runs from Left to Left + 21. Its top left and bottom right corners
        // must show the board, which fails if the picture is painted as a full square.
        const int Left = Checker.X - Layout::PictureOffset;
        const int Top = Checker.Y - Layout::PictureOffset;
        EXPECT_EQ(At(Fixture.Canvas, Left, Top), Board.pixel(Left, Top)) << "slot " << I;
        EXPECT_EQ(At(Fixture.Canvas, Left + 21, Top + 21), Board.pixel(Left + 21, Top + 21))
            << "slot " << I;
    }
    EXPECT_EQ(At(Fixture.Canvas, 5, 5), Board.pixel(5, 5));
}

TEST(Redraw, TheHeldCheckerFollowsThePointerOnTop) {
    GameFixture Fixture;
    const auto Game = Fixture.Build();
    Game->Thrown = true;
    Game->PickUp(Layout::PointX(1), 166); // white, slot 1
    ASSERT_TRUE(Game->Holding);
    const TPanak& Black = *Game->Checkers[3]; // bottom of point 6
    Game->Redraw(Black.X, Black.Y);
    EXPECT_EQ(std::pair(Game->Checkers[1]->X, Game->Checkers[1]->Y), std::pair(Black.X, Black.Y));
    // Slot 1 now lies exactly over slot 3. Painting in plain slot order would leave black on top
    // here.
    EXPECT_EQ(At(Fixture.Canvas, Black.X, Black.Y), CentreOf(*Game->WhiteBitmap));
    // The point it left shows the board where it stood.
    EXPECT_EQ(At(Fixture.Canvas, Layout::PointX(1), 166),
              Game->BoardBitmap->Image().pixel(Layout::PointX(1), 166));
}

TEST(Redraw, LaysOutTheOffTraysInSlotOrder) {
    GameFixture Fixture;
    const auto Game = Fixture.Build();
    for (int Slot : {2, 7, 12}) {
        const int From = Game->Checkers[Slot]->Position;
        Game->Checkers[Slot]->White = false; // borne-off checkers of black
        Relocate(*Game, Slot, From, PlaceBlackOff, LowestPosition);
    }
    // A Y that no tray uses, so the 166 expected below can only come from Redraw.
    Game->Checkers[30]->Y = 0;
    Relocate(*Game, 30, 24, PlaceWhiteOff, HighestPosition);
    Game->Checkers[30]->White = true;
    Game->Redraw(0, 0);
    // Tray checkers lie 2 pixels apart going up from 166: the third one, slot 12, gets 166 - 2 * 2
    // = 162.
    EXPECT_EQ(Game->Checkers[2]->Y, 166);
    EXPECT_EQ(Game->Checkers[7]->Y, 164);
    EXPECT_EQ(Game->Checkers[12]->Y, 162);
    EXPECT_EQ(Game->Checkers[2]->X, 15);
    EXPECT_EQ(Game->Checkers[30]->Y, 166);
    EXPECT_EQ(Game->Checkers[30]->X, 602);
}

TEST(Redraw, BarCheckersStayOnTheBarRow) {
    GameFixture Fixture;
    const auto Game = Fixture.Build(MakePosition({{PlaceBlackOff, Black, 3},
                                                  {PlaceWhiteBar, White, 2},
                                                  {PlaceWhiteOff, White, 3},
                                                  {PlaceBlackBar, Black, 2},
                                                  {10, White, 10},
                                                  {13, Black, 10}},
                                                 true));
    Game->Redraw(0, 0);
    // The other 3 + 3 + 10 + 10 = 26 checkers fill the lower slots, so the bars start at 27.
    // Choosing the row by Position alone would treat these as tray checkers.
    for (int Slot : {27, 28}) // white's bar, numbered 0 like black's off-tray
        EXPECT_EQ(Game->Checkers[Slot]->Y, 40);
    for (int Slot : {29, 30}) // black's bar, numbered 25 like white's off-tray
        EXPECT_EQ(Game->Checkers[Slot]->Y, 40);
}

TEST(StackPoints, StacksByPointInSlotOrder) {
    GameFixture Fixture;
    const auto Game = Fixture.Build();
    // Slots 4 (point 6), 9 (point 8) and 17 (point 13) are black.
    Relocate(*Game, 4, 6, 2, 2);
    // Slot 17 arrives before slot 9, yet must end above it: the stack follows slot numbers, not
    // order of arrival.
    Relocate(*Game, 17, 13, 2, 2);
    Relocate(*Game, 9, 8, 2, 2);
    Game->StackPoints();
    // Checkers on a point stand 22 pixels apart: 166, 166 - 22 = 144, 144 - 22 = 122.
    for (const auto& [Slot, Y] : {std::pair(4, 166), std::pair(9, 144), std::pair(17, 122)}) {
        EXPECT_EQ(Game->Checkers[Slot]->X, Layout::PointX(2));
        EXPECT_EQ(Game->Checkers[Slot]->Y, Y) << "slot " << Slot;
    }
    // Point 6 closes its gap.
    EXPECT_EQ(Game->Checkers[3]->Y, 166);
    // With slot 4 gone, slot 5 is second on the point and takes the height 144.
    EXPECT_EQ(Game->Checkers[5]->Y, 144);
}

TEST(StackPoints, AnEmptyPointIsNotVisitedWhileItsCheckerIsHeld) {
    GameFixture Fixture;
    const auto Game =
        Fixture.Build(MakePosition({{5, White, 1}, {20, White, 14}, {13, Black, 15}}, true));
    Game->Thrown = true;
    Game->PickUp(Layout::PointX(5), 166);
    ASSERT_TRUE(Game->Holding);
    Game->Redraw(300, 100);
    Game->StackPoints();
    // The held checker was alone on point 5. It must stay where Redraw carried it, not return to
    // the foot of that point.
    EXPECT_EQ(std::pair(Game->Checkers[1]->X, Game->Checkers[1]->Y), std::pair(300, 100));
}

} // namespace
