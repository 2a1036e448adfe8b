#include "ui/BoardInput.h"

#include "game/BoardText.h"
#include "ui/BoardPixels.h"
#include "ui/Unit1.h"

namespace {

const TShiftState LeftAlone{ssLeft};

int HeldSlot() {
    return Hra && Hra->Holding ? Hra->Selected : NoChecker;
}

} // namespace

void TBoardInput::KeyDown(TObject* Sender, TKey Key, TShiftState Shift) {
    if (Shift != TShiftState{})
        return;
    if (Key == vkReturn || Key == vkSpace) {
        PressAtCursor(Sender);
    } else if (Key == vkEscape) {
        PutBackHeldChecker(Sender);
    } else if (Cursor.Move(Key) && HeldSlot() != NoChecker) {
        const TPoint At = DropPixel(Cursor.Place());
        Form.Image1MouseMove(Sender, {}, At.X, At.Y);
    }
    ShowCursor(true);
}

// Lifts the top checker of the cursor's place, or drops the checker in hand there;
// a checker just lifted is drawn at the cursor at once.
void TBoardInput::PressAtCursor(TObject* Sender) {
    if (!Hra)
        return;
    const bool WasHolding = Hra->Holding;
    const TPoint At = WasHolding ? DropPixel(Cursor.Place()) : PickPixel(*Hra, Cursor.Place());
    Form.Image1MouseDown(Sender, mbLeft, LeftAlone, At.X, At.Y);
    if (!WasHolding && HeldSlot() != NoChecker) {
        const TPoint Over = DropPixel(Cursor.Place());
        Form.Image1MouseMove(Sender, {}, Over.X, Over.Y);
    }
}

// A press on the place the checker was lifted from puts it back without a die.
void TBoardInput::PutBackHeldChecker(TObject* Sender) {
    const int Held = HeldSlot();
    if (Held == NoChecker)
        return;
    Cursor.MoveTo(CountingPlace(*Hra->Checkers[Held]));
    const TPoint At = DropPixel(Cursor.Place());
    Form.Image1MouseDown(Sender, mbLeft, LeftAlone, At.X, At.Y);
}

void TBoardInput::MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    ShowCursor(false);
    const int HeldBefore = HeldSlot();
    Form.Image1MouseDown(Sender, Button, Shift, X, Y);
    const int HeldAfter = HeldSlot();
    if (Button == mbLeft)
        Drag.Pressed({X, Y}, HeldBefore == NoChecker ? HeldAfter : NoChecker);
}

void TBoardInput::MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
    ShowCursor(false);
    Form.Image1MouseMove(Sender, Shift, X, Y);
}

// The release stands for a press with the modifiers and buttons it reports, so that a
// drag with Shift or another button held is refused as such a press is.
void TBoardInput::MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (!Drag.Released(Button, {X, Y}, HeldSlot()))
        return;
    Shift.Include(ssLeft);
    Form.Image1MouseDown(Sender, mbLeft, Shift, X, Y);
}

void TBoardInput::Describe() {
    Form.Image1->SetAccessibleText(Hra ? BoardText(*Hra, Cursor.Place()) : NoGameText());
    if (!Hra)
        return;
    std::vector<TAccessibleArea> Places;
    Places.reserve(PlaceCount);
    for (int Place = 0; Place < PlaceCount; ++Place)
        Places.push_back({PlaceText(*Hra, Place), PlaceFrame(Place)});
    Form.Image1->SetAccessibleAreas(Places);
    Form.Image1->SetAssistiveFocus(Cursor.Place());
}

void TBoardInput::ShowCursor(bool Visible) {
    Form.Image1->SetFocusFrame(Visible ? std::optional(PlaceFrame(Cursor.Place())) : std::nullopt);
}
