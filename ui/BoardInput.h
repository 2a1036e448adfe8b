#pragma once

#include "game/TurnRecord.h"
#include "game/Unit2.h"
#include "platform/Image.h"
#include "ui/BoardDrag.h"
#include "ui/KeyboardCursor.h"
#include "ui/Narrator.h"
#include "ui/SoundSwitch.h"

#include <functional>
#include <memory>

// What the board's input hands on to the window: its two board handlers, through
// which every lift and drop passes, and the two commands a key on the board runs.
// A command answers false when its menu item is disabled.
struct TBoardHandlers {
    TImage::TMouseButtonEvent MouseDown;
    std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)> MouseMove;
    std::function<bool()> Throw;
    std::function<bool()> EndTurn;
    // A game has begun: a throw or an end of turn can be asked for.
    std::function<bool()> GameBegun;
};

// Keyboard play and dragging on the window's board. Every lift and drop becomes a
// left press at a board pixel handed to the window's press handler, and a checker in
// hand follows the keyboard through its move handler, so that keys, drags and clicks
// obey the same rules. The keyboard cursor shows from the first key until the mouse
// is used on the board again. What a press did is told to screen readers.
class TBoardInput {
public:
    TBoardInput(TImage& Board, const std::unique_ptr<THra>& Game, TNarrator& Narrator,
                TBoardHandlers Handlers);

    void KeyDown(TObject* Sender, TKey Key, TShiftState Shift);
    void MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // Gives screen readers the board's text and places as the game and the cursor
    // now stand, while one listens.
    void Describe();

    // The moves of the game in play, by keys and by mouse alike; the window tells it
    // when a turn ends and when a game is built.
    TTurnRecord& Turns() { return Record; }

    // Shown why a press or a key was refused, at the board pixel it aimed at; none set,
    // nothing is asked.
    std::function<void(TPoint At, const std::string& Why)> OnRefused;

private:
    void BoardKey(TObject* Sender, TKey Key, bool Backwards);
    std::string Asked(TKey Key, bool Backwards) const;
    void PressAtCursor(TObject* Sender);
    void PutBackHeldChecker(TObject* Sender);
    void JumpToNextMove(TObject* Sender, bool Backwards);
    void MoveCursorTo(TObject* Sender, int Place);
    // A left press handed to the window, recorded and told to screen readers.
    // AtCursor: a key's press on the cursor's place, which the player has heard.
    void Press(TObject* Sender, TShiftState Shift, int X, int Y, bool AtCursor = false);
    void PressToDrop(TObject* Sender, int X, int Y, bool AtCursor);
    void PressToLift(TObject* Sender, int X, int Y, bool AtCursor);
    void ShowCursor(bool Visible);
    // A command key refused: why, to screen readers and at the cursor's place.
    void RefuseKey(const std::function<std::string()>& Why);
    int HeldSlot() const;
    bool BeforeFirstGame() const;

    TImage& Board;
    const std::unique_ptr<THra>& Game;
    TNarrator& Narrator;
    TBoardHandlers Handlers;
    TKeyboardCursor Cursor;
    TBoardDrag Drag;
    TTurnRecord Record;
    // Whether the board's name was last given for a game begun: it names F2 before.
    bool NamedBegun = false;
    TSoundSwitch Sounds;
};
