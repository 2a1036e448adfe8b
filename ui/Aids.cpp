/*
 * Turns the game's state into overlay shapes and a caption, and hands them to the board image, a
 * text line under it and a hint. The constructor and Toggle both go through Switch, which sets the
 * flag that Show and Refused test first. Switch itself draws no marks and sets no caption, so a
 * Show has to follow it. Show builds the whole overlay anew, so marks of an earlier position need
 * no removal.
 */
#include "ui/Aids.h"

#include "game/Aids.h"
#include "game/Layout.h"
#include "game/StatusLine.h"
#include "platform/Hint.h"
#include "platform/Settings.h"

#include <vector>

namespace {

const std::string AidsSetting = "aids";

constexpr int MarkEdge = 2;
constexpr int SignEdge = 1;

TOverlayShape SignShape(const TPlaceSign& Sign) {
    return {{Sign.X, Sign.Y},
            Layout::SignRadius,
            Sign.White ? 0xff3b2a1au : 0xffe8dcc0u,
            SignEdge,
            Sign.White ? 0xfff6f2e8u : 0xff202020u};
}

// Where the checker in hand may go in green, orange where it hits; the last turn in
// blue, dashed where a checker left, red where it hit.
TOverlayShape MarkShape(const TBoardMark& Mark) {
    struct TStyle {
        uint32_t Edge;
        uint32_t Fill;
        bool Dashed;
    };
    TStyle Style{};
    switch (Mark.Kind) {
    case TMarkKind::Target:
        // The top byte is the opacity: 0x60 is 96 of 255, so the board shows through the fill,
        // while a fill of 0 leaves only the outline.
        Style = {0xff20b040u, 0x6020b040u, false};
        break;
    case TMarkKind::HitTarget:
        Style = {0xffff8000u, 0x60ff8000u, false};
        break;
    case TMarkKind::MovedFrom:
        Style = {0xff1860d0u, 0u, true};
        break;
    case TMarkKind::MovedTo:
        Style = {0xff1860d0u, 0u, false};
        break;
    case TMarkKind::HitHere:
        Style = {0xffe01030u, 0u, false};
        break;
    }
    return {{Mark.X, Mark.Y}, Layout::MarkRadius, Style.Edge, MarkEdge, Style.Fill, Style.Dashed};
}

} // namespace

TAids::TAids(TForm& Window, TImage& Board)
    : Window(Window), Board(Board), StatusLine(new TTextLine(Window.Client())),
      RefusalHint(new THint(&Window)) {
    StatusLine->setVisible(false);
    // Calls Switch rather than Toggle, so that starting up never writes the setting back.
    if (ReadSetting(AidsSetting) == "1")
        Switch(true);
}

void TAids::Toggle() {
    Switch(!Enabled);
    WriteSetting(AidsSetting, Enabled ? "1" : "0");
}

void TAids::Switch(bool On) {
    Enabled = On;
    if (!On) {
        // Cleared here because Show returns early while the aids are off and would leave the old
        // marks standing.
        Board.SetOverlay({});
        RefusalHint->hide();
    }
    StatusLine->setVisible(On);
    FitUnderBoard();
}

// The line spans the board at every zoom; the window takes its size again.
void TAids::FitUnderBoard() {
    StatusLine->move(Board.x(), Board.y() + Board.height());
    StatusLine->SetWidth(Board.width());
    Window.SetZoom(Window.Zoom());
}

void TAids::Show(const THra* Game, const TTurnRecord& Turns, bool Started) {
    if (!Enabled)
        return;
    // Taken before the caption changes, as new text may alter the height; the window is refitted
    // only if that or the board's width differs.
    const int Height = StatusLine->height();
    StatusLine->SetCaption(StatusLineText(Game, Started));
    if (StatusLine->width() != Board.width() || StatusLine->height() != Height)
        FitUnderBoard();
    std::vector<TOverlayShape> Shapes;
    for (const TPlaceSign& Sign : PlaceSigns())
        Shapes.push_back(SignShape(Sign));
    // The signs above need no game, so they show even when Game is null; only the marks depend on
    // it.
    if (Game != nullptr)
        for (const TBoardMark& Mark : BoardMarks(*Game, Turns.Latest()))
            Shapes.push_back(MarkShape(Mark));
    Board.SetOverlay(std::move(Shapes));
}

void TAids::Refused(TPoint At, const std::string& Why) {
    if (Enabled)
        RefusalHint->ShowAt(Board, At, Why);
}
