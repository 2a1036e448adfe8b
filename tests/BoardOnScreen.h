#pragma once

#include "game/Layout.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <optional>

// The dice label covers the inside of the frame that the board draws for it; what it
// shows depends on the font and the throw, so the comparison leaves it out.
inline const QRect DiceFrameInside(Layout::DiceLabelX - 6, Layout::DiceLabelY - 5, 88, 23);

// Where the board shows in a picture of the screen: every board pixel a Scale × Scale
// block of exactly its colour, the dice label aside. Nothing when it shows nowhere.
std::optional<QPoint> FindBoard(const QImage& Shot, const QImage& Board, int Scale);
