/*
 * Loads a game from a position file and saves one back. BuildGame makes the pictures, places and
 * checkers in a separate TBuiltGame; LoadFromFile then writes the quick save and moves the result
 * into the live game, which starts with no dice thrown. The constructor loads by the same path.
 */
#include "game/Layout.h"
#include "game/PositionFile.h"
#include "game/Unit2.h"
#include "platform/Graphics.h"

namespace {

// A game's pictures, places and checkers, built aside so that a failure leaves
// the game they are meant for as it was.
struct TBuiltGame {
    std::unique_ptr<TBitmap> BoardBitmap;
    std::unique_ptr<TBitmap> WhiteBitmap;
    std::unique_ptr<TBitmap> BlackBitmap;
    std::array<std::unique_ptr<TPlocha>, PlaceCount> Places;
    std::array<std::unique_ptr<TPanak>, NoChecker + 1> Checkers;
    bool WhiteToMove = false;
};

std::unique_ptr<TBitmap> LoadPicture(const std::string& FileName, bool Transparent) {
    auto Picture = std::make_unique<TBitmap>();
    Picture->LoadFromFile(FileName);
    if (Transparent)
        Picture->SetTransparent(true);
    return Picture;
}

TBuiltGame BuildGame(const std::string& FileName) {
    TBuiltGame Game;
    Game.BoardBitmap = LoadPicture("board.bmp", false);
    Game.WhiteBitmap = LoadPicture("biely.bmp", true);
    Game.BlackBitmap = LoadPicture("cierny.bmp", true);

    const TPosition Position = ReadPositionFile(FileName);
    // Slots fill in order of place, and from the bottom of each stack up, so a checker's slot
    // number follows from the position loaded and does not identify it across loads.
    int NextSlot = FirstChecker;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        const bool White = Position.PlaceIsWhite(Place);
        const int32_t Count = Position.Count[Place];
        Game.Places[Place] =
            std::make_unique<TPlocha>(White, PlaceNumber(Place), PlaceX(Place), Count);
        for (int K = 0; K < Count; ++K) {
            const auto [X, Y] = LaidCentre(Place, K);
            Game.Checkers[NextSlot++] =
                std::make_unique<TPanak>(X, Y, static_cast<uint8_t>(PlaceNumber(Place)), White);
        }
    }
    // Selected rests at NoChecker, so this slot holds a placeholder off the board instead of a
    // null pointer.
    Game.Checkers[NoChecker] =
        std::make_unique<TPanak>(Layout::NoneX, Layout::NoneY, LowestPosition, true);
    Game.WhiteToMove = Position.WhiteToMove();
    return Game;
}

} // namespace

THra::THra(HWND Owner, TCanvas* Canvas, TLabel* DiceLabel, TMenuItem* SaveItem,
           const std::string& FileName)
    : Canvas(Canvas), DiceLabel(DiceLabel), SaveItem(SaveItem), Owner(Owner) {
    LoadFromFile(FileName);
}

THra::~THra() = default;

void THra::LoadFromFile(const std::string& FileName) {
    TBuiltGame Game = BuildGame(FileName);
    // Must stay ahead of the moves below: they empty Game.Places, and a write that throws has to
    // leave the live game as it was.
    WritePositionFile(QuickSaveFile, Game.Places, Game.WhiteToMove);

    BoardBitmap = std::move(Game.BoardBitmap);
    WhiteBitmap = std::move(Game.WhiteBitmap);
    BlackBitmap = std::move(Game.BlackBitmap);
    Places = std::move(Game.Places);
    Checkers = std::move(Game.Checkers);
    WhiteToMove = Game.WhiteToMove;
    Thrown = false;
    Holding = false;
    Selected = NoChecker;
    Dice.fill(0);
    ThrownDice.fill(0);
    ShowDice();
    Redraw(0, 0);
}

// The dice and a checker in hand are not passed on, so a game saved after a throw loads as one
// before it.
void THra::SaveToFile(const std::string& FileName) const {
    WritePositionFile(FileName, Places, WhiteToMove);
}
