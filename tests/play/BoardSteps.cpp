// The steps of the board's own input: keys on the board that holds the focus, and
// drags. Each is checked against the press of the mouse that it stands for.
#include "game/BoardText.h"
#include "game/MoveQuestions.h"
#include "platform/Image.h"
#include "tests/play/Player.h"
#include "ui/BoardPixels.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace Play {

namespace {

constexpr Qt::Key KeyOf[] = {Qt::Key_Left,  Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,
                             Qt::Key_Home,  Qt::Key_End,   Qt::Key_Return, Qt::Key_Enter,
                             Qt::Key_Space, Qt::Key_Escape};
static_assert(std::size(KeyOf) == BoardKeys);
constexpr Qt::KeyboardModifier ModifierOf[] = {Qt::NoModifier, Qt::ShiftModifier,
                                               Qt::ControlModifier, Qt::AltModifier};

constexpr Qt::Key CommandKeyOf[] = {Qt::Key_H, Qt::Key_K, Qt::Key_N, Qt::Key_P,
                                    Qt::Key_S, Qt::Key_B, Qt::Key_C, Qt::Key_T};
static_assert(std::size(CommandKeyOf) == CommandKeys);

bool PressesAtCursor(Qt::Key Key) {
    return Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Space;
}

void Type(QWidget* Target, Qt::Key Key, Qt::KeyboardModifiers Keys) {
    QKeyEvent Down(QEvent::KeyPress, Key, Keys);
    QApplication::sendEvent(Target, &Down);
    QKeyEvent Up(QEvent::KeyRelease, Key, Keys);
    QApplication::sendEvent(Target, &Up);
}

QPoint PointOf(TPoint Pixel) {
    return {Pixel.X, Pixel.Y};
}

bool DrawnAt(const TObservation::TChecker& Checker, TPoint Pixel) {
    return Checker.X == Pixel.X && Checker.Y == Pixel.Y;
}

bool MovedAway(const TObservation& Before, const TObservation& After, int Slot) {
    return !After.Holding && After.Checkers[Slot].Position != Before.Checkers[Slot].Position;
}

} // namespace

void TPlayer::Key(int Parameter) {
    BeginStep();
    const TObservation Before = Observe();
    const Qt::Key Key = KeyOf[Parameter % BoardKeys];
    const Qt::KeyboardModifiers Keys = ModifierOf[Parameter / BoardKeys % std::size(ModifierOf)];
    // Where the key must press: on the cursor's place, or for Escape on the place the
    // checker in hand was lifted from; at its top checker, or for a checker in hand in
    // the place's drop zone.
    const bool Holding = Before.HasGame && Before.Holding;
    const int Held = Before.Selected;
    const int Pressed =
        Key == Qt::Key_Escape && Holding ? ::CountingPlace(*Hra->Checkers[Held]) : CursorPlace;
    const QPoint At = !Before.HasGame ? QPoint()
                      : Holding       ? PointOf(DropPixel(Pressed))
                                      : PointOf(PickPixel(*Hra, Pressed));
    Type(Form->Image1, Key, Keys);
    const TObservation After = Observe();
    if (Keys != Qt::NoModifier) {
        Require(Unchanged(Before, After) && Boxes.empty(),
                "a key with a modifier changes nothing on the board");
        CheckState(After);
        return;
    }
    const int Shown = ShownCursorPlace();
    Require(Shown >= 0, "a key on the board shows the keyboard cursor on a place");
    const int Was = CursorPlace;
    CursorPlace = Shown;

    if (Key == Qt::Key_Escape && Holding) {
        Require(Shown == Pressed, "Escape brings the cursor to where the checker was lifted");
        ExpectDrop(Before, After, At);
        Require(!After.Holding && After.Checkers[Held].Position == Before.Checkers[Held].Position,
                "Escape puts the checker in hand back");
    } else if (Key == Qt::Key_Escape) {
        Require(Unchanged(Before, After) && Boxes.empty() && Shown == Was,
                "Escape with nothing in hand changes nothing");
    } else if (PressesAtCursor(Key)) {
        Require(Shown == Was, "a press by key leaves the cursor where it is");
        if (!Before.HasGame || !Before.Thrown) {
            Require(Unchanged(Before, After) && Boxes.empty(),
                    "a press by key before a throw changes nothing");
        } else if (!Holding) {
            ExpectPickUp(Before, After, At, PointOf(DropPixel(Shown)));
        } else {
            ExpectDrop(Before, After, At);
            Events.KeyMoves += MovedAway(Before, After, Held) ? 1 : 0;
        }
    } else if (Holding && (Shown != Was || DrawnAt(After.Checkers[Held], DropPixel(Shown)))) {
        // The checker in hand follows the cursor; a key at the end of a row may draw it
        // where it already is.
        ExpectCarried(Before, After, PointOf(DropPixel(Shown)));
    } else {
        Require(Unchanged(Before, After) && Boxes.empty(),
                "a cursor key with nothing to carry changes nothing");
    }
    CheckState(After);
}

// H and K stand for their menu items, N and Shift+N for the question which places have a
// move; the keys that ask change nothing but what a screen reader hears. Each shows the
// keyboard cursor where it was, but N, which moves it. With another modifier a key
// belongs to others.
void TPlayer::CommandKey(int Parameter) {
    BeginStep();
    const auto Which = static_cast<Play::CommandKey>(Parameter % CommandKeys);
    const Qt::KeyboardModifiers Keys = ModifierOf[Parameter / CommandKeys % std::size(ModifierOf)];
    const Qt::Key Key = CommandKeyOf[Parameter % CommandKeys];
    const bool Backwards =
        Keys == Qt::ShiftModifier && (Which == Play::CommandKey::N || Which == Play::CommandKey::T);
    const TObservation Before = Observe();
    if (Keys != Qt::NoModifier && !Backwards) {
        Type(Form->Image1, Key, Keys);
        const TObservation After = Observe();
        Require(Unchanged(Before, After) && Boxes.empty(),
                "a key with a modifier changes nothing on the board");
        CheckState(After);
        return;
    }
    const int Was = CursorPlace;
    switch (Which) {
    case Play::CommandKey::H:
    case Play::CommandKey::K: {
        TMenuItem& Item = Which == Play::CommandKey::H ? *Form->Hd1 : *Form->KoniecKola1;
        Events.KeyCommands += Item.Enabled() ? 1 : 0;
        Run(Which == Play::CommandKey::H ? Command::Throw : Command::EndTurn,
            [this, Key] { Type(Form->Image1, Key, Qt::NoModifier); });
        Require(ShownCursorPlace() == Was, "H and K show the keyboard cursor where it was");
        return;
    }
    case Play::CommandKey::N:
        Type(Form->Image1, Key, Keys);
        Jump(Before, Backwards);
        return;
    default:
        Ask(Which, Key, Keys, Backwards);
    }
}

// While a screen reader listens, it hears the answer alone: what earlier steps said is
// spoken before the key, and the key's own words once its event has ended.
void TPlayer::Ask(Play::CommandKey Which, Qt::Key Key, Qt::KeyboardModifiers Keys, bool Backwards) {
    // Events due since the last step may make the board take the focus, which is told
    // a round of events later.
    for (int Round = 0; Listening && Round < 2; ++Round)
        QApplication::processEvents();
    const TObservation Before = Observe();
    const int Was = CursorPlace;
    Heard.clear();
    Type(Form->Image1, Key, Keys);
    if (Listening)
        QApplication::processEvents();
    const TObservation After = Observe();
    Require(Unchanged(Before, After) && Boxes.empty(), "a key that asks changes nothing");
    Require(ShownCursorPlace() == Was, "a key that asks shows the keyboard cursor where it was");
    if (Listening) {
        const std::string Expected = Answered(Which, Backwards);
        if (Heard != std::vector<std::string>{Expected}) {
            std::string Said;
            for (const std::string& Each : Heard)
                Said += " \"" + Each + "\"";
            Fail("a key that asks is answered \"" + Expected + "\"; a screen reader heard" +
                 (Said.empty() ? " nothing" : Said));
        }
    }
    CheckState(After);
}

std::string TPlayer::Answered(Play::CommandKey Which, bool Backwards) const {
    if (!Hra)
        return NoGameText();
    // Before the first game neither "Hádž" nor "Koniec Ťahu" is on: the position and
    // the status would tell of a turn nobody can play yet.
    const bool BeforeFirstGame = ExpectedMenu[4] == '0' && ExpectedMenu[5] == '0';
    if (BeforeFirstGame && (Which == Play::CommandKey::P || Which == Play::CommandKey::S))
        return NotStartedText();
    switch (Which) {
    case Play::CommandKey::S:
        return StatusText(*Hra);
    case Play::CommandKey::B:
        return SideText(*Hra, true);
    case Play::CommandKey::C:
        return SideText(*Hra, false);
    case Play::CommandKey::T:
        return LastTurnText(TurnsSeen.size() < (Backwards ? 2U : 1U)
                                ? std::nullopt
                                : std::optional(TurnsSeen[TurnsSeen.size() - (Backwards ? 2 : 1)]));
    default:
        return ::PositionText(*Hra);
    }
}

// The next place round the row, in the places' order or against it, whose top checker
// can move; with a checker in hand, the next place it may go to, carried there.
void TPlayer::Jump(const TObservation& Before, bool Backwards) {
    const TObservation After = Observe();
    const int Shown = ShownCursorPlace();
    Require(Shown >= 0, "N shows the keyboard cursor");
    std::vector<int> Places;
    if (Before.HasGame && Before.Holding)
        Places = Targets(*Hra, Before.Selected);
    for (int Place = 0; Before.HasGame && !Before.Holding && Place < PlaceCount; ++Place)
        if (CanMove(*Hra, Place))
            Places.push_back(Place);
    int Expected = CursorPlace;
    for (int Step = 1; Step <= PlaceCount && !Places.empty(); ++Step) {
        const int Place = (CursorPlace + (Backwards ? PlaceCount - Step : Step)) % PlaceCount;
        if (std::find(Places.begin(), Places.end(), Place) != Places.end()) {
            Expected = Place;
            break;
        }
    }
    Require(Shown == Expected, "N goes round to the next place with a move");
    CursorPlace = Shown;
    Events.Jumps += Places.empty() ? 0 : 1;
    if (!Places.empty() && Before.Holding)
        ExpectCarried(Before, After, PointOf(DropPixel(Shown)));
    else
        Require(Unchanged(Before, After) && Boxes.empty(), "N changes nothing in the game");
    CheckState(After);
}

// A press, up to three moves with the buttons held and a release, each at the pixel
// its aim gives when it comes. A release stands for a press only after a lift by the
// same drag and at the start-drag distance or farther along an axis.
void TPlayer::Drag(uint8_t Flags) {
    BeginStep();
    const TPress Press = PressOf(Flags);
    const TObservation Before = Observe();
    const QPoint From = Resolve(Script->NextAim());
    QWidget* Target = SendPress(Press, From);
    TObservation Now = Observe();
    ExpectPress(Before, Now, Target, Press, From);
    CheckState(Now);
    // Each event of the drag answers for the boxes it shows: a drop by the press may win.
    Boxes.clear();
    const bool Lifted = Target == Form->Image1 && Before.HasGame && !Before.Holding && Now.Holding;
    const int Carried = Lifted ? Now.Selected : NoChecker;

    const uint8_t Tail = Script->Next();
    const auto With = static_cast<ReleaseWith>((Tail >> 2) % 4);
    for (int Moves = Tail % 4; Moves > 0; --Moves) {
        const QPoint To = Resolve(Script->NextAim());
        const TObservation Previous = Now;
        // While a button is held, Qt gives every move to the widget pressed.
        if (Target != nullptr)
            Send(Target, QEvent::MouseMove, Target->mapFrom(Form->Client(), OnScreen(To)),
                 Qt::NoButton, Press.Held, Press.Keys);
        Now = Observe();
        if (Target == Form->Image1 && Previous.HasGame && Previous.Holding)
            ExpectCarried(Previous, Now, To);
        else
            Require(Unchanged(Previous, Now) && Boxes.empty(),
                    "a drag with nothing in hand changes nothing");
        CheckState(Now);
        Boxes.clear();
    }

    const QPoint To = Resolve(Script->NextAim());
    Qt::KeyboardModifiers Keys = Press.Keys;
    Qt::MouseButtons Held = Press.Held & ~Press.Button;
    if (With == ReleaseWith::Shift)
        Keys |= Qt::ShiftModifier;
    if (With == ReleaseWith::Ctrl)
        Keys |= Qt::ControlModifier;
    if (With == ReleaseWith::OtherButton)
        Held |= Press.Button == Qt::RightButton ? Qt::LeftButton : Qt::RightButton;
    const TObservation Previous = Now;
    if (Target != nullptr)
        Send(Target, QEvent::MouseButtonRelease, Target->mapFrom(Form->Client(), OnScreen(To)),
             Press.Button, Held, Keys);
    const TObservation After = Observe();
    const int Distance = StartDragDistance();
    const bool Far =
        std::abs(To.x() - From.x()) >= Distance || std::abs(To.y() - From.y()) >= Distance;
    const bool Drops = Carried != NoChecker && Previous.Holding && Previous.Selected == Carried &&
                       Far && Keys == Qt::NoModifier && Held == Qt::NoButton;
    if (Drops) {
        ExpectDrop(Previous, After, To);
        Events.DragMoves += MovedAway(Previous, After, Carried) ? 1 : 0;
    } else {
        Require(Unchanged(Previous, After) && Boxes.empty(),
                "a release that drops nothing changes nothing");
    }
    CheckState(After);
}

int TPlayer::ShownCursorPlace() const {
    const std::optional<TRect> Frame = Form->Image1->FocusFrame();
    for (int Place = 0; Frame && Place < PlaceCount; ++Place)
        if (PlaceFrame(Place) == *Frame)
            return Place;
    return -1;
}

} // namespace Play
