#pragma once

#include <array>
#include <string>
#include <vector>

// Every phrase a screen reader hears from the board, in one table, and the words they
// are built from. A colour's words: one checker, two to four, and none or five and more.
class THra;

namespace Speech {

struct TPhrases {
    const char* Board;
    std::array<const char*, 3> White;
    std::array<const char*, 3> Black;
    const char* Point;
    const char* WhiteBar;
    const char* BlackBar;
    const char* WhiteTray;
    const char* BlackTray;
    const char* EmptyPoint;
    const char* EmptyBar;
    const char* EmptyTray;
    const char* InHand;
    const char* FromPoint;
    const char* FromBar;
    const char* WhiteToMove;
    const char* BlackToMove;
    const char* Dice;
    const char* NotThrown;
    const char* DiceUsed;
    const char* OnBars;
    const char* BorneOff;
    const char* WhiteWon;
    const char* BlackWon;
    const char* NoGame;
    // where the checkers stand
    const char* WhiteSide;
    const char* BlackSide;
    const char* OnPointOf;
    // a lift
    const char* Lifted;
    const char* MayGo;
    const char* ToPoint;
    const char* ToTray;
    const char* Or;
    const char* NoMoveForThis;
    const char* LiftNotThrown;
    const char* LiftNoChecker;
    const char* LiftBorneOff;
    const char* LiftBarFirst;
    const char* LiftNotYours;
    // a drop
    const char* OnPoint;
    const char* HitOn;
    const char* Hit;
    const char* GoesToBar;
    const char* Entered;
    const char* BorneOffOne;
    const char* BackOnPoint;
    const char* BackOnBar;
    const char* Left;
    const char* LeftMany;
    const char* And;
    const char* DropOutside;
    const char* DropOtherTray;
    const char* DropNotHome;
    const char* DropBackwards;
    const char* NoDieBefore;
    const char* NoDieAfter;
    const char* IsFull;
    const char* IsClosed;
    // the turn
    const char* Threw;
    const char* FourTimes;
    const char* NoMove;
    const char* ThrowAgain;
    const char* StartFirst;
    const char* NewGame;
    const char* Loaded;
    const char* TakenBack;
};

extern const TPhrases Phrases;

const char* CheckerWord(bool White, int Count);
// "5 bielych"
std::string Checkers(bool White, int Count);
// "Bod 13", "Bar bieleho", "Priehradka čierneho"
std::string PlaceName(int Place);
const char* EmptyWord(int Place);
// The dice still to play, in their order.
std::vector<std::string> DiceLeft(const THra& Game);
// The checker in hand and where it was lifted from: "biely z bodu 12", "čierny z baru".
std::string HeldChecker(const THra& Game);

} // namespace Speech
