#pragma once

#include "game/MoveRules.h"
#include "platform/Handles.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

// The game draws on, writes to and enables these window parts; it only points to them.
class TBitmap;
class TCanvas;
class TLabel;
class TMenuItem;

// Place indices.
inline constexpr int PlaceBlackOff = 0;
inline constexpr int PlaceWhiteOff = 25;
inline constexpr int PlaceWhiteBar = 26;
inline constexpr int PlaceBlackBar = 27;
inline constexpr int PlaceCount = 28;
inline constexpr int FirstPoint = 1;
inline constexpr int LastPoint = 24;

constexpr bool IsBar(int Place) {
    return Place == PlaceWhiteBar || Place == PlaceBlackBar;
}

constexpr bool IsTray(int Place) {
    return Place == PlaceBlackOff || Place == PlaceWhiteOff;
}

constexpr bool IsPoint(int Place) {
    return Place >= FirstPoint && Place <= LastPoint;
}

// Checker slots: 1..30 the checkers, 31 the sentinel that stands for none.
inline constexpr int FirstChecker = 1;
inline constexpr int LastChecker = 30;
inline constexpr int CheckerTotal = 30;
inline constexpr int NoChecker = 31;

// Position numbers of the two ends of the row.
inline constexpr int LowestPosition = 0;
inline constexpr int HighestPosition = 25;

// House rules.
inline constexpr int WhiteHomeLowest = 19;
inline constexpr int BlackHomeHighest = 6;
inline constexpr int ClosedPointCount = 5;

inline const std::string StartingPositionFile = "Rozlozenie.poz";
inline const std::string QuickSaveFile = "quicksave.poz";

// Model.cpp: one place: a point, a bar or an off-tray.
class TPlocha {
public:
    TPlocha(bool White, int32_t Number, int32_t X, int32_t Count);

    bool White;
    int32_t Count;
    int32_t X;
    int32_t Number;
};

// Model.cpp: one checker.
class TPanak {
public:
    TPanak(int32_t X, int32_t Y, uint8_t Position, bool White);
    void MoveTo(int32_t X, int32_t Y);

    bool White;
    uint8_t Position;
    int32_t X;
    int32_t Y;
};

// Model.cpp: the x pixel and position number of each place.
int32_t PlaceX(int Place);
int32_t PlaceNumber(int Place);
// The centre of the K-th checker (from 0) laid on Place, as a game is built.
std::pair<int32_t, int32_t> LaidCentre(int Place, int K);

// The place that counts a checker, named by its colour and position number: position
// 0 is white's bar or black's off-tray, 25 white's off-tray or black's bar.
int CountingPlace(const TPanak& Checker);

// The game: pictures, places, checkers, dice and the turn's state. Its operations are
// spread over one source file per concern, as grouped here.
class THra {
public:
    // Construction.cpp: building, rebuilding from a position file, saving, releasing.
    THra(HWND Owner, TCanvas* Canvas, TLabel* DiceLabel, TMenuItem* SaveItem,
         const std::string& FileName);
    virtual ~THra();
    THra(const THra&) = delete;
    THra& operator=(const THra&) = delete;
    void LoadFromFile(const std::string& FileName);
    void SaveToFile(const std::string& FileName) const;

    // Dice.cpp: throwing, the cap by the farthest checker home, the dice label.
    void ThrowDice();
    void CapDice();
    void ShowDice();

    // MoveRules.cpp: what a press would do, asked without changing the game. A
    // checker's answers are the same in hand and not: lifting touches no place the
    // drop rules read.
    TLiftVerdict LiftVerdictAt(int32_t X, int32_t Y) const;
    // The same for a press that hits the checker in Slot.
    TLiftVerdict LiftVerdict(int Slot) const;
    TDropVerdict DropVerdictAt(int Slot, int32_t X, int32_t Y) const;
    // The same for a press aimed at Place as a press in its drop zone is.
    TDropVerdict DropVerdict(int Slot, int Place) const;

    // Moves.cpp: lifting and putting down a checker, hits, bearing off, the win.
    void PickUp(int32_t X, int32_t Y);
    void Drop(int32_t X, int32_t Y);
    // Puts a held checker back on the place it was lifted from, counted again.
    void PutBackHeldChecker();
    // All of the side's checkers are borne off, counting checker Arriving as off too.
    bool HasWon(bool White, int Arriving = NoChecker) const;

    // Drawing.cpp: painting the board and laying out the stacks.
    void Redraw(int32_t X, int32_t Y);
    void StackPoints();
    void DrawChecker(int I);

    std::unique_ptr<TBitmap> WhiteBitmap;
    std::unique_ptr<TBitmap> BlackBitmap;
    std::unique_ptr<TBitmap> BoardBitmap;
    TCanvas* Canvas = nullptr;
    std::array<std::unique_ptr<TPlocha>, PlaceCount> Places;
    std::array<std::unique_ptr<TPanak>, NoChecker + 1> Checkers; // slot 0 unused
    std::array<int32_t, 5> Dice{};                               // die 0 unused
    // The two dice as they fell, before the cap; 0 until the first throw of a game.
    std::array<int32_t, 3> ThrownDice{}; // die 0 unused
    bool WhiteToMove = false;
    bool Holding = false;
    bool Thrown = false;
    int32_t Selected = NoChecker;
    TLabel* DiceLabel = nullptr;
    TMenuItem* SaveItem = nullptr;
    HWND Owner = nullptr;

private:
    // Moves.cpp
    void PlaceOn(const TDropVerdict& Verdict);
    void LayOnBar(TPanak& Checker, int Bar);
    void ReturnToBar(int Bar);
};
