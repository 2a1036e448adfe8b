#pragma once

#include "platform/Image.h"
#include "ui/BoardDrag.h"
#include "ui/KeyboardCursor.h"

class TForm1;

// Keyboard play and dragging on the window's board. Every lift and drop becomes a
// left press at a board pixel handed to the window's Image1MouseDown, and a checker
// in hand follows the keyboard through Image1MouseMove, so that keys, drags and
// clicks obey the same rules. The keyboard cursor shows from the first key until the
// mouse is used on the board again.
class TBoardInput {
public:
    explicit TBoardInput(TForm1& Form) : Form(Form) {}

    void KeyDown(TObject* Sender, TKey Key, TShiftState Shift);
    void MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // Gives screen readers the board's text as the game and the cursor now stand.
    void Describe();

private:
    void PressAtCursor(TObject* Sender);
    void PutBackHeldChecker(TObject* Sender);
    void ShowCursor(bool Visible);

    TForm1& Form;
    TKeyboardCursor Cursor;
    TBoardDrag Drag;
};
