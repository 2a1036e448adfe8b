#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// Every phrase a screen reader hears from the board, in one table, and the words they
// are built from. A colour's words: one checker, two to four, and none or five and more.
class THra;

namespace Speech {

// Words for every count a place can hold: none up to all thirty checkers.
inline constexpr std::size_t SpokenCounts = 31;

struct TPhrases {
    const char* Board;
    std::array<const char*, 3> White;
    std::array<const char*, 3> Black;
    const char* Point;
    const char* WhiteBar;
    const char* BlackBar;
    const char* WhiteTray;
    const char* BlackTray;
    // a bar or a tray that holds checkers, which say whose it is
    const char* Bar;
    const char* Tray;
    const char* EmptyPoint;
    const char* EmptyBar;
    const char* EmptyTray;
    const char* InHand;
    const char* FromPoint;
    const char* FromBar;
    const char* WhiteToMove;
    const char* BlackToMove;
    // the turn passing, said at every turn and so in two words
    const char* WhiteMoves;
    const char* BlackMoves;
    const char* Dice;
    const char* NotThrown;
    const char* DiceUsed;
    const char* OnBars;
    // a tray's count: one checker, two to four, none or five and more
    std::array<const char*, 3> BorneOff;
    const char* WhiteWon;
    const char* BlackWon;
    const char* NoGame;
    // where the checkers stand, and the counts in words: "Biely: 1 dva, 12 päť"
    const char* WhiteSide;
    const char* BlackSide;
    std::array<const char*, SpokenCounts> Counts;
    const char* ClauseBreak;
    const char* OnBar;
    const char* Pips;
    const char* ToBearOff;
    const char* NotThrownYet;
    const char* DiceNow;
    const char* DiceGone;
    // the status
    const char* YouOnBar;
    const char* PipsWhite;
    const char* PipsBlack;
    // the line under the board: "Na rade je biely, hod 6 a 4 → 3 a 3."
    const char* ThrowFell;
    const char* CappedTo;
    const char* ToBearOffWhite;
    const char* RulesHint;
    // a lift
    const char* Lifted;
    const char* MayGo;
    const char* ToPoint;
    // where the cursor's place was just heard, a run of points by number: "Na 4 alebo 7."
    const char* ToNumbers;
    const char* ToTray;
    const char* Or;
    const char* NoMoveForThis;
    const char* PutBackHint;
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
    // a drop on the place the cursor has just told
    const char* HitHere;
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
    const char* FourTimes;
    // a throw the cap lowered, after the dice as they fell: "6 a 4, po obmedzení 2 a 2."
    const char* Capped;
    const char* NoMove;
    const char* EndTurnHint;
    const char* TurnStays;
    const char* NewGameHint;
    const char* ThrowAgain;
    const char* StartFirst;
    const char* NewGame;
    const char* Loaded;
    const char* TakenBack;
    // a turn told again: "Čierny: z 13 na 8, z baru na 23, zásah na 23"
    const char* MoveFrom;
    const char* MoveFromBar;
    const char* MoveTo;
    const char* Off;
    const char* HitAt;
    const char* NoMoveMade;
    const char* NoTurnYet;
    // the window's zoom: "Zväčšenie 2×"
    const char* Zoomed;
    // the game's record: a turn without a move, a record file that a load passed over
    const char* CannotMove;
    const char* RecordIgnored;
    // the key M: "Zvuky vypnuté."
    const char* SoundOn;
    const char* SoundOff;
};

extern const TPhrases Phrases;

// Of three words, the one that goes with Count: one, two to four, none or five and more.
const char* NumberForm(const std::array<const char*, 3>& Words, int Count);
const char* CheckerWord(bool White, int Count);
// "päť"; a count beyond the words in digits.
std::string CountWord(int Count);
// "Vyvedených: 5 bielych"
std::string BorneOffCount(bool White, int Count);
// "Vyvedených: 5", where the checker just borne off tells whose they are.
std::string BorneOffNumber(int Count);
// "5 bielych"
std::string Checkers(bool White, int Count);
// "Bod 13", "Bar bieleho", "Priehradka čierneho"
std::string PlaceName(int Place);
// The same as the cursor meets it, where less says enough: a point's number ("13"),
// a bar or a tray that is not empty, whose checkers tell whose it is ("Bar").
std::string PlaceLabel(int Place, bool Empty);
const char* EmptyWord(int Place);
// "3", "3 a 5", "4, 4 a 4".
std::string Listed(const std::vector<std::string>& Items);
// The dice still to play, in their order.
std::vector<std::string> DiceLeft(const THra& Game);
// "Biely: " or "Čierny: "
const char* SideLabel(bool White);
// The text with its first letter, a plain one, made capital.
std::string Capitalised(std::string Text);
// The checker in hand and where it was lifted from: "biely z bodu 12", "čierny z baru".
std::string HeldChecker(const THra& Game);
// "Zväčšenie 2×"
std::string ZoomText(int Zoom);
// "Zvuky zapnuté." or "Zvuky vypnuté."
std::string SoundText(bool On);

} // namespace Speech
