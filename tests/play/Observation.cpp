/*
 * Compares two snapshots of the game, its window and its files, and answers simple questions about
 * one of them. SameGame and SameWindowAndFiles each cover a part, so a step can allow a change in
 * one and forbid it in the other, while Unchanged forbids both and any drawing as well. Send
 * delivers a mouse event at once, so a snapshot taken after it already shows the result.
 */
#include "tests/play/Observation.h"

#include "game/Layout.h"
#include "game/PositionFile.h"
#include "tests/GameFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <cstdlib>
#include <utility>

namespace Play {

// The place depends on colour as well as position, so a checker is rebuilt from the snapshot and
// the game's own rule is asked.
int CountingPlace(const TObservation::TChecker& Checker) {
    return PlaceCounting(
        TPanak(Checker.X, Checker.Y, static_cast<uint8_t>(Checker.Position), Checker.White));
}

// With no game on either side the remaining fields are not looked at. Selected counts only while a
// checker is held, so a stale slot number makes no difference.
bool SameGame(const TObservation& One, const TObservation& Other) {
    return One.HasGame == Other.HasGame &&
           (!One.HasGame ||
            (One.PlaceWhite == Other.PlaceWhite && One.Count == Other.Count &&
             One.Checkers == Other.Checkers && One.Dice == Other.Dice &&
             One.WhiteToMove == Other.WhiteToMove && One.Holding == Other.Holding &&
             One.Thrown == Other.Thrown && (!One.Holding || One.Selected == Other.Selected)));
}

bool SameWindowAndFiles(const TObservation& One, const TObservation& Other) {
    return One.Label == Other.Label && One.Caption == Other.Caption && One.Menu == Other.Menu &&
           One.Visible == Other.Visible && One.QuickSave == Other.QuickSave &&
           One.SaveFile == Other.SaveFile;
}

// Meant for a message: if the dice and the label differ, the result is "dice, label". Unlike
// SameGame it compares the game's fields even when neither snapshot has a game.
std::string Differences(const TObservation& One, const TObservation& Other) {
    const std::pair<const char*, bool> Parts[] = {
        {"game", One.HasGame != Other.HasGame},
        {"places", One.PlaceWhite != Other.PlaceWhite || One.Count != Other.Count},
        {"checkers", One.Checkers != Other.Checkers},
        {"dice", One.Dice != Other.Dice},
        {"side", One.WhiteToMove != Other.WhiteToMove},
        {"held", One.Holding != Other.Holding || (One.Holding && One.Selected != Other.Selected)},
        {"thrown", One.Thrown != Other.Thrown},
        {"label", One.Label != Other.Label},
        {"caption", One.Caption != Other.Caption},
        {"menu", One.Menu != Other.Menu},
        {"shown", One.Visible != Other.Visible},
        {"quicksave.poz", One.QuickSave != Other.QuickSave},
        {"save.poz", One.SaveFile != Other.SaveFile},
    };
    std::string Named;
    for (const auto& [Name, Differs] : Parts)
        if (Differs)
            Named += (Named.empty() ? "" : ", ") + std::string(Name);
    return Named;
}

// Equal pixels are not enough here. The key changes on drawing, so painting the same picture again
// counts as a change.
bool Unchanged(const TObservation& One, const TObservation& Other) {
    return SameGame(One, Other) && SameWindowAndFiles(One, Other) && One.BoardKey == Other.BoardKey;
}

// The side is a parameter because the quick-save names the side that ended the turn, not the one
// now to move.
std::string PositionText(const TObservation& Game, bool WhiteToMove) {
    TPosition Position;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        Position.ColourFlag[Place] = Game.PlaceWhite[Place] ? 1 : 0;
        Position.Count[Place] = Game.Count[Place];
    }
    Position.SideFlag = WhiteToMove ? 1 : 0;
    return FormatPosition(Position);
}

// One checker of the colour short of its last position is enough to deny the win. White finishes
// at the highest position and black at the lowest.
bool HasWon(const TObservation& Game, bool White) {
    const int Home = White ? HighestPosition : LowestPosition;
    for (int I = FirstChecker; I <= LastChecker; ++I)
        if (Game.Checkers[I].White == White && Game.Checkers[I].Position != Home)
            return false;
    return true;
}

// The borders belong to the square, which is therefore 2 * HitHalfSize + 1 pixels wide and high.
bool Under(const TObservation::TChecker& Checker, QPoint At) {
    return std::abs(Checker.X - At.x()) <= Layout::HitHalfSize &&
           std::abs(Checker.Y - At.y()) <= Layout::HitHalfSize;
}

void Send(QWidget* Target, QEvent::Type Type, QPoint At, Qt::MouseButton Button,
          Qt::MouseButtons Buttons, Qt::KeyboardModifiers Keys) {
    // At is in Target's own coordinates, so callers map a point of the window first.
    QMouseEvent Event(Type, QPointF(At), QPointF(Target->mapToGlobal(At)), Button, Buttons, Keys);
    QApplication::sendEvent(Target, &Event);
}

} // namespace Play
