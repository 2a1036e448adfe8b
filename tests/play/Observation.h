#pragma once

#include "game/Unit2.h"

#include <QEvent>
#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

namespace Play {

// What a step can see of the window, the game and its files.
struct TObservation {
    struct TChecker {
        bool White;
        int Position;
        int X;
        int Y;
        bool operator==(const TChecker&) const = default;
    };

    bool HasGame = false;
    std::array<bool, PlaceCount> PlaceWhite{};
    std::array<int32_t, PlaceCount> Count{};
    std::array<TChecker, NoChecker + 1> Checkers{};
    std::array<int32_t, 5> Dice{};
    bool WhiteToMove = false;
    bool Holding = false;
    bool Thrown = false;
    int32_t Selected = NoChecker;
    std::string Label;
    std::string Caption;
    std::string Menu; // "Nová Hra", "Ulož", "Nahraj Hru", "Kolo späť", "Hádž", "Koniec Ťahu"
    bool Visible = false;
    std::string QuickSave;
    std::string SaveFile;
    qint64 BoardKey = 0; // changes whenever the board is drawn on
};

bool SameGame(const TObservation& One, const TObservation& Other);
// The dice label, the caption, the menu, the window shown and the two saved files.
bool SameWindowAndFiles(const TObservation& One, const TObservation& Other);
// The parts of the game, the window and the files that differ, by name; empty if none.
std::string Differences(const TObservation& One, const TObservation& Other);
// Neither the game, the window, the files nor the board's pixels changed.
bool Unchanged(const TObservation& One, const TObservation& Other);
int CountingPlace(const TObservation::TChecker& Checker);
// The position file of the places as they count themselves, with a side to move.
std::string PositionText(const TObservation& Game, bool WhiteToMove);
bool HasWon(const TObservation& Game, bool White);
// Whether a press at At lands on the checker.
bool Under(const TObservation::TChecker& Checker, QPoint At);

// A mouse event as Qt delivers it to a widget.
void Send(QWidget* Target, QEvent::Type Type, QPoint At, Qt::MouseButton Button,
          Qt::MouseButtons Buttons, Qt::KeyboardModifiers Keys);

} // namespace Play
