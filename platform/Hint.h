#pragma once

#include "platform/Image.h"

#include <QLabel>
#include <QTimer>
#include <string>

// A short text near a pixel of the board for a moment, drawn as the desktop draws a
// tool tip: no box, never active, and the keyboard focus stays where it is. A new
// hint takes the place of the one shown.
class THint : public QLabel {
public:
    explicit THint(QWidget* Owner);

    void ShowAt(TImage& Board, TPoint At, const std::string& Text);
    // The text shown now; empty when none shows.
    std::string Shown() const;

private:
    QTimer Timer;
};
