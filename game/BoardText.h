#pragma once

#include "game/MoveRules.h"

#include <string>

class THra;

// What a screen reader says about the board and what happens on it, in Slovak and
// briefly. Every phrase comes from the one table in game/Phrases.cpp.

// The board's name for screen readers.
std::string BoardName();

// A place's name and what stands on it, without a closing full stop, as the place's
// own accessible name: "Bod 13: 5 čiernych", "Bar bieleho: prázdny".
std::string PlaceText(const THra& Game, int Place);

// The board's description: the place under the keyboard cursor and what stands on
// it, the checker in hand, the side to move, the dice, the bars and the trays, and a
// win.
std::string BoardText(const THra& Game, int CursorPlace);

// The same while the window has no game.
std::string NoGameText();

// The whole position, asked for: the side to move, the dice left, a checker in hand,
// both bars and trays, and where each side's checkers stand.
std::string PositionText(const THra& Game);

// After a lift: the checker and where it came from, and where it may go.
std::string LiftedText(const THra& Game);
// A lift refused, and why: "Najprv vstúp z baru."
std::string LiftRefusedText(const THra& Game, const TLiftVerdict& Verdict);
// After a drop, with the game as it left it: where the checker went, a hit, an entry,
// a checker borne off; then the dice left and, if none of them can be used, that.
// FromPlace: the place the checker was lifted from.
std::string DroppedText(const THra& After, int FromPlace, const TDropVerdict& Verdict);
// A drop refused, and why: "Bod 16 je zatvorený."
std::string DropRefusedText(const THra& Game, const TDropVerdict& Verdict);

// After a throw: the dice to play, and when the side has no move, that.
std::string ThrownText(const THra& Game);
// "Na rade je čierny."
std::string TurnText(const THra& Game);
// "Biely vyhral."
std::string WonText(bool White);
// Asked for the next move where there is none: for the checker in hand, before the
// throw, or with the dice left.
std::string NoMoveText(const THra& Game);
// "Hádž" and "Koniec Ťahu" asked for while disabled, and why; Game null: no game.
std::string ThrowRefusedText(const THra* Game);
std::string EndTurnRefusedText(const THra* Game);
// A new, a loaded and a taken-back game, each with the side to move.
std::string NewGameText(const THra& Game);
std::string LoadedText(const THra& Game);
std::string TakenBackText(const THra& Game);
