#include "ui/BoardInput.h"

#include "game/BoardText.h"
#include "game/MoveQuestions.h"
#include "ui/BoardPixels.h"
#include "ui/EventSounds.h"

#include <algorithm>

namespace {

const TShiftState LeftAlone{ssLeft};

std::vector<int> MovablePlaces(const THra& Game) {
    std::vector<int> Places;
    for (int Place = 0; Place < PlaceCount; ++Place)
        if (CanMove(Game, Place))
            Places.push_back(Place);
    return Places;
}

// The keys that play or ask about the turn; before the first game they say how to
// start one, as H does.
bool NeedsAGame(TKey Key) {
    return Key == vkK || Key == vkN || Key == vkP || Key == vkS;
}

} // namespace

TBoardInput::TBoardInput(TImage& Board, const std::unique_ptr<THra>& Game, TNarrator& Narrator,
                         TBoardHandlers Handlers)
    : Board(Board), Game(Game), Narrator(Narrator), Handlers(std::move(Handlers)),
      Sounds(Narrator) {
    Sounds.Restore();
}

void TBoardInput::KeyDown(TObject* Sender, TKey Key, TShiftState Shift) {
    const bool Backwards = (Key == vkN || Key == vkT) && Shift == TShiftState{ssShift};
    if (Shift != TShiftState{} && !Backwards)
        return;
    BoardKey(Sender, Key, Backwards);
    ShowCursor(true);
}

void TBoardInput::BoardKey(TObject* Sender, TKey Key, bool Backwards) {
    if (BeforeFirstGame() && NeedsAGame(Key)) {
        if (Narrator.Listening())
            Narrator.Say(NotStartedText());
        return;
    }
    switch (Key) {
    case vkReturn:
    case vkSpace:
        PressAtCursor(Sender);
        return;
    case vkEscape:
        PutBackHeldChecker(Sender);
        return;
    case vkH:
        if (!Handlers.Throw())
            RefuseKey([this] { return ThrowRefusedText(Game.get()); });
        return;
    case vkK:
        if (!Handlers.EndTurn())
            RefuseKey([this] { return EndTurnRefusedText(Game.get()); });
        return;
    case vkM:
        Sounds.Toggle();
        return;
    case vkN:
        JumpToNextMove(Sender, Backwards);
        return;
    case vkP:
    case vkS:
    case vkB:
    case vkC:
    case vkT:
        if (Narrator.Listening())
            Narrator.Say(Game ? Asked(Key, Backwards) : NoGameText());
        return;
    default:
        if (Cursor.Move(Key))
            MoveCursorTo(Sender, Cursor.Place());
    }
}

// What a key that only asks is told.
std::string TBoardInput::Asked(TKey Key, bool Backwards) const {
    switch (Key) {
    case vkS:
        return StatusText(*Game);
    case vkB:
    case vkC:
        return SideText(*Game, Key == vkB);
    case vkT:
        return LastTurnText(Backwards ? Record.BeforeLatest() : Record.Latest());
    default:
        return PositionText(*Game);
    }
}

// Lifts the top checker of the cursor's place, or drops the checker in hand there;
// a checker just lifted is drawn at the cursor at once.
void TBoardInput::PressAtCursor(TObject* Sender) {
    if (!Game)
        return;
    const bool WasHolding = Game->Holding;
    const TPoint At = WasHolding ? DropPixel(Cursor.Place()) : PickPixel(*Game, Cursor.Place());
    Press(Sender, LeftAlone, At.X, At.Y, true);
    if (!WasHolding && Game && Game->Holding)
        MoveCursorTo(Sender, Cursor.Place());
}

// A press on the place the checker was lifted from puts it back without a die.
void TBoardInput::PutBackHeldChecker(TObject* Sender) {
    if (!Game || !Game->Holding)
        return;
    Cursor.MoveTo(CountingPlace(*Game->Checkers[Game->Selected]));
    const TPoint At = DropPixel(Cursor.Place());
    Press(Sender, LeftAlone, At.X, At.Y);
}

// The next place, along the places' order and round, whose top checker can move now;
// with a checker in hand, the next place it may go to.
void TBoardInput::JumpToNextMove(TObject* Sender, bool Backwards) {
    if (!Game)
        return;
    const std::vector<int> Places =
        Game->Holding ? Targets(*Game, Game->Selected) : MovablePlaces(*Game);
    if (Places.empty()) {
        if (Narrator.Listening())
            Narrator.Say(NoMoveText(*Game));
        return;
    }
    const int From = Cursor.Place();
    int Next = 0;
    if (Backwards) {
        const auto Before = std::find_if(Places.rbegin(), Places.rend(),
                                         [From](int Place) { return Place < From; });
        Next = Before == Places.rend() ? Places.back() : *Before;
    } else {
        const auto After = std::upper_bound(Places.begin(), Places.end(), From);
        Next = After == Places.end() ? Places.front() : *After;
    }
    // The only such place is the cursor's own: no move of the focus speaks it.
    if (Next == From && Narrator.Listening())
        Narrator.Say(PlaceText(*Game, Next), Next);
    Cursor.MoveTo(Next);
    MoveCursorTo(Sender, Next);
}

// A checker in hand follows the cursor.
void TBoardInput::MoveCursorTo(TObject* Sender, int Place) {
    Cursor.MoveTo(Place);
    if (Game && Game->Holding) {
        const TPoint At = DropPixel(Place);
        Handlers.MouseMove(Sender, {}, At.X, At.Y);
    }
}

void TBoardInput::Press(TObject* Sender, TShiftState Shift, int X, int Y, bool AtCursor) {
    if (!Game || Shift != LeftAlone)
        Handlers.MouseDown(Sender, mbLeft, Shift, X, Y);
    else if (Game->Holding)
        PressToDrop(Sender, X, Y, AtCursor);
    else {
        PressToLift(Sender, X, Y, AtCursor);
        SoundLift(Game.get());
    }
}

// A move is recorded before the press that makes it, as the press may end the turn;
// Drop acts on exactly the verdict asked here. What the press did is said before what
// followed from it (the turn passing), the winner with the last checker, and how to
// go on after a win last.
void TBoardInput::PressToDrop(TObject* Sender, int X, int Y, bool AtCursor) {
    const bool White = Game->WhiteToMove;
    const int From = CountingPlace(*Game->Checkers[Game->Selected]);
    const TDropVerdict Verdict = Game->DropVerdictAt(Game->Selected, X, Y);
    const bool Moves =
        Verdict.Outcome == TDropOutcome::Placed || Verdict.Outcome == TDropOutcome::Hit;
    if (Game->Thrown && Moves)
        Record.Moved(From, Verdict.Place, Verdict.Outcome == TDropOutcome::Hit);
    const TNarrator::TMark Before = Narrator.Mark();
    SoundDrop(*Game, Verdict);
    Handlers.MouseDown(Sender, mbLeft, LeftAlone, X, Y);
    if (Game && Game->Holding && OnRefused)
        OnRefused({X, Y}, DropRefusedText(*Game, Verdict));
    if (!Game || !Narrator.Listening())
        return;
    std::string Told = Game->Holding ? DropRefusedText(*Game, Verdict)
                                     : DroppedText(*Game, From, Verdict, AtCursor);
    const bool Won = Game->HasWon(White);
    if (Won) {
        Told += Told.empty() ? "" : " ";
        Told += WonText(White);
    }
    Narrator.SayAt(Before, Told, DropTextPlace(Verdict));
    if (Won)
        Narrator.Say(NewGameHintText());
}

void TBoardInput::PressToLift(TObject* Sender, int X, int Y, bool AtCursor) {
    if (!Narrator.Listening() && !OnRefused) {
        Handlers.MouseDown(Sender, mbLeft, LeftAlone, X, Y);
        return;
    }
    const TNarrator::TMark Before = Narrator.Mark();
    const TLiftVerdict Verdict = Game->LiftVerdictAt(X, Y);
    Handlers.MouseDown(Sender, mbLeft, LeftAlone, X, Y);
    if (!Game)
        return;
    if (!Game->Holding && OnRefused)
        OnRefused({X, Y}, LiftRefusedText(*Game, Verdict));
    if (!Narrator.Listening())
        return;
    if (Game->Holding)
        Narrator.SayAt(Before, LiftedText(*Game, AtCursor),
                       CountingPlace(*Game->Checkers[Game->Selected]));
    else
        Narrator.SayAt(Before,
                       BeforeFirstGame() ? NotStartedText() : LiftRefusedText(*Game, Verdict));
}

void TBoardInput::MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    ShowCursor(false);
    const int HeldBefore = HeldSlot();
    if (Button == mbLeft)
        Press(Sender, Shift, X, Y);
    else
        Handlers.MouseDown(Sender, Button, Shift, X, Y);
    const int HeldAfter = HeldSlot();
    if (Button == mbLeft)
        Drag.Pressed({X, Y}, HeldBefore == NoChecker ? HeldAfter : NoChecker);
}

void TBoardInput::MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
    ShowCursor(false);
    Handlers.MouseMove(Sender, Shift, X, Y);
}

// The release stands for a press with the modifiers and buttons it reports, so that a
// drag with Shift or another button held is refused as such a press is.
void TBoardInput::MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (!Drag.Released(Button, {X, Y}, HeldSlot()))
        return;
    Shift.Include(ssLeft);
    Press(Sender, Shift, X, Y);
}

bool TBoardInput::BeforeFirstGame() const {
    return Game && !Handlers.GameBegun();
}

int TBoardInput::HeldSlot() const {
    return Game && Game->Holding ? Game->Selected : NoChecker;
}

// Each place's description is the status, which "where am I" reads after the place.
void TBoardInput::Describe() {
    if (!Narrator.Listening())
        return;
    const bool Begun = !BeforeFirstGame();
    if (Begun != NamedBegun) {
        NamedBegun = Begun;
        Board.SetAccessibleName(BoardName(Begun));
    }
    Board.SetAccessibleText(Game ? BoardText(*Game, Cursor.Place()) : NoGameText());
    std::vector<TAccessibleArea> Places;
    if (Game) {
        const std::string Status = StatusText(*Game);
        for (int Place = 0; Place < PlaceCount; ++Place)
            Places.push_back({PlaceText(*Game, Place), PlaceFrame(Place), Status});
    }
    Board.SetAccessibleAreas(Places);
    Board.SetAssistiveFocus(Game ? Cursor.Place() : -1);
}

void TBoardInput::RefuseKey(const std::function<std::string()>& Why) {
    if (!Narrator.Listening() && !OnRefused)
        return;
    const std::string Text = Why();
    if (Narrator.Listening())
        Narrator.Say(Text);
    if (OnRefused) {
        const TRect Frame = PlaceFrame(Cursor.Place());
        OnRefused({(Frame.Left + Frame.Right) / 2, (Frame.Top + Frame.Bottom) / 2}, Text);
    }
}

void TBoardInput::ShowCursor(bool Visible) {
    Board.SetFocusFrame(Visible ? std::optional(PlaceFrame(Cursor.Place())) : std::nullopt);
}
