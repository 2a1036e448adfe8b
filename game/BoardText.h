#pragma once

#include "game/MoveRules.h"

#include <optional>
#include <string>

class THra;
struct TRecordedTurn;

// What a screen reader says about the board and what happens on it, in Slovak and
// briefly. Every phrase comes from the one table in game/Phrases.cpp.

// The board's name for screen readers; before the first game, with how to start one,
// so that the first words the board says name the way in.
std::string BoardName(bool GameBegun = true);

// A place's name and what stands on it, without a closing full stop, as the place's
// own accessible name: "13: 5 čiernych", "Bar: 1 biely", "Bar bieleho: prázdny".
std::string PlaceText(const THra& Game, int Place);

// The board's description: the place under the keyboard cursor and what stands on
// it, the checker in hand, the side to move, the dice, the bars and the trays, and a
// win.
std::string BoardText(const THra& Game, int CursorPlace);

// The same while the window has no game.
std::string NoGameText();

// The whole position, asked for, in short: the side to move and the dice left, a
// checker in hand, then each side as SideText tells it, and a win.
std::string PositionText(const THra& Game);
// One side: its bar and its tray when not empty, its points with the counts in words,
// its pip count and the checkers it has still to bear off: "Biely: 1 dva, 12 päť;
// pipy 167, vyviesť 15."
std::string SideText(const THra& Game, bool White);
// In short: the side to move, the dice left, a checker in hand, the checkers of the
// side to move on its bar, both pip counts, and a win.
std::string StatusText(const THra& Game);

// The points a side's checkers have still to travel; one on the bar travels from it.
int PipCount(const THra& Game, bool White);
// The side's checkers not yet on its tray, the one in hand too.
int LeftToBearOff(const THra& Game, bool White);

// After a lift: the checker and where it came from, and where it may go. PlaceHeard:
// the place was told as the cursor reached it, so the targets alone say what changed.
std::string LiftedText(const THra& Game, bool PlaceHeard = false);
// A lift refused, and why: "Najprv vstúp z baru."
std::string LiftRefusedText(const THra& Game, const TLiftVerdict& Verdict);
// After a drop, with the game as it left it: where the checker went, a hit, an entry,
// a checker borne off; then the dice left and, if none of them can be used, that.
// FromPlace: the place the checker was lifted from. PlaceHeard: the checker went to the
// place the cursor has told, which is then not named again, nor the bar it entered from,
// nor the colour of a tray's checkers.
std::string DroppedText(const THra& After, int FromPlace, const TDropVerdict& Verdict,
                        bool PlaceHeard = false);
// A drop refused, and why: "Bod 16 je zatvorený."
std::string DropRefusedText(const THra& Game, const TDropVerdict& Verdict);
// The place the text of a drop names, -1 for none: where the checker went, or the
// point that is full or closed.
int DropTextPlace(const TDropVerdict& Verdict);

// After a throw: the dice to play ("3 a 5."); the checkers on the bar when the other side hit
// one of the side's since its last turn; when the side has no move, that and how
// to end the turn.
std::string ThrownText(const THra& Game, bool WasHit = false);
// The turn passing: "Ťahá čierny."
std::string TurnText(const THra& Game);
// "Biely vyhral."
std::string WonText(bool White);
// After a win, said last: "Nová hra: F2."
std::string NewGameHintText();
// Asked for the next move where there is none: for the checker in hand (and how to
// put it back), before the throw, or with the dice left (and how to end the turn).
std::string NoMoveText(const THra& Game);
// "Koniec Ťahu" answered so that the turn goes on.
std::string TurnStaysText();
// A finished turn in short: "Čierny: z 13 na 8, z 24 na 23, zásah na 23."
std::string LastTurnText(const std::optional<TRecordedTurn>& Turn);
// A key that needs a game, pressed before the first one: how to start it.
std::string NotStartedText();
// "Hádž" and "Koniec Ťahu" asked for while disabled, and why; Game null: no game.
std::string ThrowRefusedText(const THra* Game);
std::string EndTurnRefusedText(const THra* Game);
// A new, a loaded and a taken-back game, each with the side to move.
std::string NewGameText(const THra& Game);
std::string LoadedText(const THra& Game);
std::string TakenBackText(const THra& Game);
