#pragma once

#include "game/TurnRecord.h"
#include "game/Unit2.h"
#include "platform/Graphics.h"

#include <QImage>
#include <QPoint>
#include <optional>
#include <stdexcept>
#include <string>

namespace Play {

// An invariant that does not hold.
class TPlayFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& What);
void Require(bool Condition, const char* What);

// Thirty checkers, each counted by the place of its colour and position (a held
// one by none), the bars of their own colour, no count below 0, at most one
// checker held.
void CheckWhole(const THra& Game);

// Every checker that is not held lies at the pixel its place lays it out at: its
// stack slot on a point or an off-tray, a slot of the bar row on a bar (bars are
// never laid out again, so any slot). The point a checker was lifted from is not
// laid out again until the next drop: it keeps the held checker's slot. A held
// checker lies at HeldAt once it has followed the pointer, else where it was lifted.
void CheckLayout(const THra& Game, std::optional<QPoint> HeldAt);

// The dice are 0 to 6 and the label shows them; between turns it may read
// "0, 0, 0, 0" over dice that were left.
void CheckDiceLabel(const THra& Game, const std::string& Label);

// The record played back from the position it starts from, with the moves of the turn
// in progress, gives the game's position (a checker in hand counted where it was lifted).
void CheckRecordReplays(const THra& Game, const TTurnRecord& Record);

// A quick-save holds a whole, valid position.
void CheckQuickSave(const std::string& Bytes);

// The scene a board must show: the board picture, then every checker at its
// centre in slot order, and a held checker again on top once it follows the pointer.
class TScene {
public:
    TScene();
    bool Shows(const THra& Game, bool HeldOnTop, const QImage& Board);

private:
    TBitmap BoardPicture;
    TBitmap WhitePicture;
    TBitmap BlackPicture;
    TCanvas Expected;
};

} // namespace Play
