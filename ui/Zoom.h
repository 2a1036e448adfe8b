#pragma once

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "ui/Narrator.h"

#include <optional>

// The window at a whole zoom, 1× to 4×: the board in sharp squares of that many
// pixels, the dice label at its place over it in a font as many times as large, the
// menu bar as the desktop draws it. Ctrl+plus and Ctrl+minus step it, Ctrl+0 goes
// back to 1×, never past what the screen holds. The zoom is remembered for the next
// start (the setting "zoom", 1 to 4; any other value is passed over), and a screen
// reader hears the new size.
class TZoom {
public:
    static constexpr int Largest = 4;

    TZoom(TForm& Window, TImage& Board, TLabel& DiceLabel, TNarrator& Narrator);

    // The zoom remembered, as far as the screen allows.
    void Restore();
    void KeyDown(TZoomKey Key);

private:
    void Show(int Zoom);

    TForm& Window;
    TImage& Board;
    TLabel& DiceLabel;
    TNarrator& Narrator;
    std::optional<int> Remembered;
};
