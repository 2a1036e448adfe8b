#include "ui/Zoom.h"

#include "game/Layout.h"
#include "game/Phrases.h"
#include "platform/Settings.h"

#include <algorithm>

namespace {

const std::string ZoomSetting = "zoom";

std::optional<int> ZoomOf(const std::optional<std::string>& Setting) {
    if (!Setting || Setting->size() != 1 || (*Setting)[0] < '1' ||
        (*Setting)[0] > '0' + TZoom::Largest)
        return std::nullopt;
    return (*Setting)[0] - '0';
}

} // namespace

TZoom::TZoom(TForm& Window, TImage& Board, TLabel& DiceLabel, TNarrator& Narrator)
    : Window(Window), Board(Board), DiceLabel(DiceLabel), Narrator(Narrator) {}

void TZoom::Restore() {
    Remembered = ZoomOf(ReadSetting(ZoomSetting));
    Show(Window.ZoomThatFits(Remembered.value_or(1)));
}

// The zoom shown after a key is the one remembered, even where the screen held back a
// larger one asked for at the start: it is the one the player now sees and chose.
void TZoom::KeyDown(TZoomKey Key) {
    const int Now = Window.Zoom();
    int Zoom = 1;
    if (Key == zkIn)
        Zoom = std::max(Now, Window.ZoomThatFits(std::min(Now + 1, Largest)));
    else if (Key == zkOut)
        Zoom = std::max(Now - 1, 1);
    Show(Zoom);
    if (Remembered != Zoom && WriteSetting(ZoomSetting, std::to_string(Zoom)))
        Remembered = Zoom;
    Narrator.Say([Zoom] { return Speech::ZoomText(Zoom); });
}

void TZoom::Show(int Zoom) {
    Board.SetZoom(Zoom);
    Board.move(Layout::BoardOriginX * Zoom, Layout::BoardOriginY * Zoom);
    DiceLabel.move(Layout::DiceLabelX * Zoom, Layout::DiceLabelY * Zoom);
    Window.SetZoom(Zoom);
}
