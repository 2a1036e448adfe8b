// Keyboard play, the keyboard cursor, dragging and the board's text on the real window.
#include "game/Layout.h"
#include "tests/WindowFixture.h"
#include "ui/KeyboardCursor.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

// The dice label once a turn is played out: four numbers, where a used die and an empty slot both
// read 0. After the 3 of "3, 5, 0, 0" is used it reads "0, 5, 0, 0".
const std::string NoDice = "0, 0, 0, 0";

// Types keys into the window as a player does: names separated by spaces, a name
// followed by *N stands for N presses.
void Type(QWindow* Window, const std::string& Script) {
    static const std::map<std::string, Qt::Key> Keys = {
        {"Left", Qt::Key_Left},    {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},    {"Home", Qt::Key_Home},   {"End", Qt::Key_End},
        {"Enter", Qt::Key_Return}, {"Space", Qt::Key_Space}, {"Esc", Qt::Key_Escape},
        {"F2", Qt::Key_F2},        {"F10", Qt::Key_F10}};
    std::istringstream Words(Script);
    std::string Word;
    while (Words >> Word) {
        // "Right*12" splits at the star into the name Right and 12 presses. Without a star, find
        // gives npos, the count is 1 and substr(0, npos) keeps the whole word.
        const std::size_t Star = Word.find('*');
        const int Times = Star == std::string::npos ? 1 : std::stoi(Word.substr(Star + 1));
        // A name that is not in the table makes at() throw std::out_of_range, so a misspelt script
        // fails its test instead of silently pressing nothing.
        const Qt::Key Key = Keys.at(Word.substr(0, Star));
        for (int I = 0; I < Times; ++I)
            QTest::keyClick(Window, Key);
    }
}

// A pixel of the board zone over a point or an off-tray.
QPoint Over(int Place) {
    // Only the column depends on the place. The height of 150 is inside the zone where a checker
    // can be dropped, while the refused presses further down use 60.
    return {PlaceX(Place), 150};
}

// The text of a position as the game files hold it. It serves both to write the file a game starts
// from and to compare with the game's position and its quick save.
std::string PositionBytes(const std::vector<Stack>& Stacks, bool WhiteToMove) {
    return FormatPosition(MakePosition(Stacks, WhiteToMove));
}

// Stands in for a screen reader, for which alone the board's description is made.
struct ScreenReaderListens {
    // The listener ignores its events; that one is installed is what counts. Keep this object
    // alive as long as a test reads BoardText.
    ScreenReaderListens() {
        SetAssistiveListener([](QAccessibleEvent*) {});
    }
    // Takes the listener away again, so tests that run later start without one.
    ~ScreenReaderListens() { SetAssistiveListener(nullptr); }
    // A copy would remove the listener when destroyed, while the first object still counts on it.
    ScreenReaderListens(const ScreenReaderListens&) = delete;
    ScreenReaderListens& operator=(const ScreenReaderListens&) = delete;
};

// Plays the real window by keys or by mouse, so that a test can play one game both ways and
// compare. Keys are sent to the window and Qt hands them to the widget with the focus, so
// OpenActive has to come before any script.
class KeyboardPlay : public MainWindow {
protected:
    // The window, active, with the board holding the keyboard.
    void OpenActive() {
        Open();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        ASSERT_TRUE(Form->Image1->hasFocus());
    }

    // A new game from Start by F2.
    void NewGameByKeys(const std::vector<Stack>& Start, bool WhiteToMove) {
        // The file is written before F2 is pressed, because the new game reads its starting
        // position from it.
        Folder.Write("Rozlozenie.poz", PositionBytes(Start, WhiteToMove));
        Type("F2");
    }

    // Goes to a place from wherever the cursor is, since Home and End also leave the bars. Home
    // stands on black's off-tray, so the first Right is point 1 and Right*4 is point 4. On white's
    // off-tray further Rights change nothing. The bars lie above the row: Up from black's off-tray
    // gives white's bar, Up from white's gives black's.
    void GoTo(int Place) {
        if (Place == PlaceWhiteBar || Place == PlaceBlackBar)
            Type(Place == PlaceWhiteBar ? "Home Up" : "End Up");
        else
            Type("Home Right*" + std::to_string(Place));
    }

    // The first Enter lifts the checker under the cursor and the second drops it. The cursor moves
    // freely in between while the checker is held.
    void MoveByKeys(int From, int To) {
        GoTo(From);
        Type("Enter");
        GoTo(To);
        Type("Enter");
    }

    // Two separate clicks, not a drag: the first lifts and, being released on the spot, leaves the
    // checker in hand; the second press drops it. The move between them carries the checker to its
    // target.
    void MoveByMouse(int From, int To) {
        Click(TopCheckerCentre(From).x(), TopCheckerCentre(From).y());
        QTest::mouseMove(Form->Image1, Over(To));
        Click(Over(To).x(), Over(To).y());
    }

    // The qualified name is needed, as a plain Type here would find this member itself.
    // windowHandle() is null until the widget has a native window, so the window must be open.
    void Type(const std::string& Script) { ::Type(Form->windowHandle(), Script); }

    // "Hádž" from the menu by keys; then the dice the test needs.
    void ThrowByKeys(const Dice4& Dice) {
        // The throw goes through the menu so that the game passes through its real thrown state.
        // Its numbers are then replaced by the ones the test needs, and ShowDice brings the label
        // in line with them.
        Type("F10 Right Enter");
        ASSERT_TRUE(Hra->Thrown);
        SetDice(*Hra, Dice);
        Hra->ShowDice();
    }

    // Read from the live game, not from a file, and written in the same format as PositionBytes,
    // so the two compare as strings.
    std::string Position() const {
        return FormatPosition(PositionOf(Hra->Places, Hra->WhiteToMove));
    }

    // What the widget paints, keyboard cursor included. Canvas() gives the drawing beneath, which
    // the cursor is not part of; comparing the two tells whether the cursor shows.
    QImage Shown() const { return Form->Image1->grab().toImage(); }
    // A deep copy, so a picture kept for later comparison does not follow further drawing.
    QImage Canvas() const { return Form->Image1->Canvas()->Surface().copy(); }
    std::string BoardText() const {
        return QAccessible::queryAccessibleInterface(Form->Image1)
            ->text(QAccessible::Description)
            .toStdString();
    }
};

// A cursor starts on point 1 and stops at either end of the row. Down returns to the place where
// Up was pressed, unless a sideways step changed the bar: then it lands on a point of that bar's
// own side, 21 from black's and 3 from white's.
TEST(KeyboardCursor, MovesOverThePlacesAsTheBoardShowsThem) {
    struct Case {
        std::vector<TKey> Keys;
        int Place;
    };
    // From point 1, eleven Rights reach point 12 and twelve reach 13. Between these two the board
    // halves, and Up leads to white's bar from 12 and to black's from 13.
    const std::vector<TKey> Right11(11, vkRight);
    std::vector<TKey> Right12 = Right11;
    Right12.push_back(vkRight);
    // clang-format off
    const Case Cases[] = {
        {{}, 1},
        {{vkLeft}, PlaceBlackOff},
        {{vkLeft, vkLeft}, PlaceBlackOff},
        {{vkRight, vkRight, vkRight}, 4},
        {{vkHome}, PlaceBlackOff},
        {{vkEnd}, PlaceWhiteOff},
        {{vkEnd, vkRight}, PlaceWhiteOff},
        {{vkEnd, vkLeft}, 24},
        {{vkUp}, PlaceWhiteBar},
        {{vkUp, vkUp}, PlaceWhiteBar},
        {{vkUp, vkLeft}, PlaceWhiteBar},
        {{vkUp, vkDown}, 1},
        {{vkUp, vkRight}, PlaceBlackBar},
        {{vkUp, vkRight, vkDown}, 21},
        {{vkEnd, vkUp}, PlaceBlackBar},
        {{vkEnd, vkUp, vkDown}, PlaceWhiteOff},
        {{vkEnd, vkUp, vkLeft, vkDown}, 3},
        {{vkEnd, vkUp, vkHome}, PlaceBlackOff},
        {{vkHome, vkUp}, PlaceWhiteBar},
        {{vkHome, vkUp, vkEnd}, PlaceWhiteOff},
        {{vkReturn, vkSpace, vkEscape}, 1},
    };
    // clang-format on
    const std::vector<std::pair<std::vector<TKey>, int>> Halves = {{Right11, PlaceWhiteBar},
                                                                   {Right12, PlaceBlackBar}};
    for (const Case& Each : Cases) {
        TKeyboardCursor Cursor;
        // Move reports whether the key is one for the cursor, not whether the cursor moved: a
        // second Left on black's off-tray still gives true. Return, Space and Escape give false
        // and leave it in place.
        for (TKey Key : Each.Keys)
            EXPECT_EQ(Cursor.Move(Key), Key != vkReturn && Key != vkSpace && Key != vkEscape);
        EXPECT_EQ(Cursor.Place(), Each.Place) << Each.Keys.size() << " keys";
    }
    for (const auto& [Keys, Bar] : Halves) {
        TKeyboardCursor Cursor;
        for (TKey Key : Keys)
            Cursor.Move(Key);
        Cursor.Move(vkUp);
        EXPECT_EQ(Cursor.Place(), Bar) << "from point " << Keys.size() + 1;
    }
}

// Positions the turns begin from.
// clang-format off
const std::vector<Stack> Standard = {{1, White, 2}, {6, Black, 5}, {8, Black, 3}, {12, White, 5},
                                     {13, Black, 5}, {17, White, 3}, {19, White, 5}, {24, Black, 2}};
// Standard with one of black's three checkers from point 8 alone on point 4, where a white checker
// from point 1 hits it with a 3.
const std::vector<Stack> BlackBlot = {{1, White, 2}, {4, Black, 1}, {6, Black, 5}, {8, Black, 2},
                                      {12, White, 5}, {13, Black, 5}, {17, White, 3}, {19, White, 5},
                                      {24, Black, 2}};
// Standard with one of black's five checkers from point 13 on the bar, which has to enter before
// black can move another.
const std::vector<Stack> BlackOnTheBar = {{PlaceBlackBar, Black, 1}, {1, White, 2}, {6, Black, 5},
                                          {8, Black, 3}, {12, White, 5}, {13, Black, 4},
                                          {17, White, 3}, {19, White, 5}, {24, Black, 2}};
// White's twelve checkers still in play stand on points 19 to 24, so white may bear off at once;
// three are off already.
const std::vector<Stack> WhiteHome = {{19, White, 3}, {20, White, 3}, {22, White, 3}, {24, White, 3},
                                      {PlaceWhiteOff, White, 3}, {1, Black, 5}, {3, Black, 5},
                                      {6, Black, 5}};
// One checker from the end: whichever die bears off the checker on point 24 wins the game.
const std::vector<Stack> LastWhite = {{24, White, 1}, {PlaceWhiteOff, White, 14}, {1, Black, 15}};
// clang-format on

TEST_F(KeyboardPlay, AWholeTurnWithTheKeyboardAlone) {
    // Scripts start with Home or End, so the place where the previous case left the cursor does
    // not matter.
    struct Case {
        std::string Name;
        std::vector<Stack> Start;
        bool WhiteMoves;
        Dice4 Dice;
        // In the first case Home and Right stand on 1, Enter lifts, Right*3 reaches 4 and Enter
        // drops there, using the 3 and hitting. Right*8 goes on to 12, and Right*5 carries that
        // checker to 17 with the 5.
        std::string Keys;
        // Black moves towards point 1, so a 2 enters from the bar on 25 - 2 = 23. In that script
        // Down returns to white's off-tray, where Up was pressed, and Left*2 reaches 23.
        std::vector<Stack> After;
        // The description starts with the place the cursor ends on, then gives the side to move
        // and the dice; checkers on the bar or borne off follow when there are some.
        std::string Text;
    };
    // clang-format off
    const std::vector<Case> Cases = {
        {"a hit, then the last die", BlackBlot, White, {3, 5, 0, 0},
         "Home Right Enter Right*3 Enter Right*8 Enter Right*5 Enter",
         {{1, White, 1}, {4, White, 1}, {6, Black, 5}, {8, Black, 2}, {12, White, 4}, {13, Black, 5},
          {17, White, 4}, {19, White, 5}, {24, Black, 2}, {PlaceBlackBar, Black, 1}},
         "17: 4 biele. Na rade je čierny. Kocky nie sú hodené. Na bare: 1 čierny."},
        {"an entry from the bar", BlackOnTheBar, Black, {2, 6, 0, 0},
         "End Up Enter Down Left*2 Enter Left*10 Enter Left*6 Enter",
         {{1, White, 2}, {6, Black, 5}, {7, Black, 1}, {8, Black, 3}, {12, White, 5}, {13, Black, 3},
          {17, White, 3}, {19, White, 5}, {23, Black, 1}, {24, Black, 2}},
         "7: 1 čierny. Na rade je biely. Kocky nie sú hodené."},
        {"bearing off", WhiteHome, White, {6, 3, 0, 0},
         "End Left*6 Enter End Enter Left*3 Enter End Space",
         {{19, White, 2}, {20, White, 3}, {22, White, 2}, {24, White, 3}, {PlaceWhiteOff, White, 5},
          {1, Black, 5}, {3, Black, 5}, {6, Black, 5}},
         "Priehradka: 5 bielych. Na rade je čierny. Kocky nie sú hodené. Vyvedených: 5 bielych."},
        {"a refused drop and Escape use no die", Standard, White, {3, 5, 0, 0},
         "Home Right Enter Right*2 Enter Esc Right*11 Enter Right*3 Enter Left*3 Enter Right*5 Enter",
         {{1, White, 2}, {6, Black, 5}, {8, Black, 3}, {12, White, 3}, {13, Black, 5}, {15, White, 1},
          {17, White, 4}, {19, White, 5}, {24, Black, 2}},
         "17: 4 biele. Na rade je čierny. Kocky nie sú hodené."},
    };
    // clang-format on
    const ScreenReaderListens Listener;
    OpenActive();
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        NewGameByKeys(Each.Start, Each.WhiteMoves);
        ThrowByKeys(Each.Dice);
        // Escape also returns the cursor to where the checker was lifted. In the refused drop it
        // goes from 3 back to 1, so Right*11 reaches 12; from 3 it would have reached 14.
        Type(Each.Keys);
        EXPECT_FALSE(Hra->Holding);
        EXPECT_EQ(Position(), PositionBytes(Each.After, !Each.WhiteMoves));
        // The quick save still names the side that has just moved, while the live game checked
        // above has already passed the turn on. Hence the opposite flags.
        EXPECT_EQ(Folder.Read("quicksave.poz"), PositionBytes(Each.After, Each.WhiteMoves));
        EXPECT_EQ(Form->Label1->Caption(), NoDice);
        EXPECT_EQ(Form->Caption(), Each.WhiteMoves ? "Na rade je čierny" : "Na rade je biely");
        EXPECT_EQ(MenuStates(), "111110");
        EXPECT_EQ(BoardText(), Each.Text);
        EXPECT_TRUE(Boxes.empty());
    }
}

TEST_F(KeyboardPlay, MouseAndKeyboardReachTheSameGame) {
    struct Case {
        std::string Name;
        std::vector<Stack> Start;
        bool WhiteMoves;
        Dice4 Dice;
        // Pairs of from and to in playing order. A pair such as {1, 1} puts the checker back and
        // uses no die, so 1 to 4 and 4 to 9 can still use the 3 and the 5.
        std::vector<std::pair<int, int>> Moves;
    };
    // clang-format off
    const std::vector<Case> Cases = {
        {"a hit", BlackBlot, White, {3, 5, 0, 0}, {{1, 4}, {12, 17}}},
        {"a double entering from the bar", BlackOnTheBar, Black, {2, 2, 2, 2},
         {{PlaceBlackBar, 23}, {13, 11}, {13, 11}, {6, 4}}},
        {"a checker put back on its point", Standard, White, {3, 5, 0, 0}, {{1, 1}, {1, 4}, {4, 9}}},
        {"bearing off", WhiteHome, White, {6, 5, 0, 0}, {{19, PlaceWhiteOff}, {20, PlaceWhiteOff}}},
        {"the last checker borne off wins", LastWhite, White, {1, 3, 0, 0}, {{24, PlaceWhiteOff}}},
    };
    // clang-format on
    OpenActive();
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        struct Outcome {
            std::string Game;
            QImage Canvas;
            std::string Label;
            std::string Caption;
            std::string QuickSave;
            std::string States;
            std::size_t Boxes;
        };
        std::vector<Outcome> Outcomes;
        // The mouse plays first, so Outcomes[0] is the mouse's game and Outcomes[1] the
        // keyboard's.
        for (const bool ByKeys : {false, true}) {
            Boxes.clear();
            // Both runs start with F2 from the same file; only the throw and the moves differ.
            NewGameByKeys(Each.Start, Each.WhiteMoves);
            if (ByKeys)
                ThrowByKeys(Each.Dice);
            else
                Throw(Each.Dice);
            for (const auto& [From, To] : Each.Moves) {
                if (ByKeys)
                    MoveByKeys(From, To);
                else
                    MoveByMouse(From, To);
            }
            Outcomes.push_back({Describe(*Hra), Canvas(), Form->Label1->Caption(), Form->Caption(),
                                Folder.Read("quicksave.poz"), MenuStates(), Boxes.size()});
        }
        EXPECT_EQ(Outcomes[1].Game, Outcomes[0].Game);
        // Equal pixel for pixel even though the keyboard run showed a cursor, because the cursor
        // is never drawn into the canvas.
        EXPECT_EQ(Outcomes[1].Canvas, Outcomes[0].Canvas);
        EXPECT_EQ(Outcomes[1].Label, Outcomes[0].Label);
        EXPECT_EQ(Outcomes[1].Caption, Outcomes[0].Caption);
        EXPECT_EQ(Outcomes[1].QuickSave, Outcomes[0].QuickSave);
        EXPECT_EQ(Outcomes[1].States, Outcomes[0].States);
        EXPECT_EQ(Outcomes[1].Boxes, Outcomes[0].Boxes);
        EXPECT_FALSE(Hra->Holding);
    }
}

TEST_F(KeyboardPlay, TheCursorLeavesNoTraceOnceTheMouseIsUsed) {
    OpenActive();
    const QPoint Carried(300, 100);
    const QPoint Refused(300, 60); // between the bars and the board zone
    // A grabbed picture may have another pixel format than the canvas, and QImage's comparison
    // treats different formats as unequal, so the format is matched first.
    auto SameAs = [](const QImage& Shown, const QImage& Expected) {
        return Shown.convertToFormat(Expected.format()) == Expected;
    };

    NewGameByKeys(Standard, White);
    Throw({3, 5, 0, 0});
    Click(TopCheckerCentre(12).x(), TopCheckerCentre(12).y());
    QTest::mouseMove(Form->Image1, Carried);
    // This picture and MousePressed come from a game played by mouse alone. The keyboard game
    // below must arrive at the same pixels once the mouse takes over.
    const QImage MouseMoved = Canvas();
    QTest::mouseClick(Form->Image1, Qt::LeftButton, {}, Refused);
    // The press between the zones is refused, so the checker stays in hand and the next picture
    // shows it held.
    ASSERT_TRUE(Hra->Holding);
    const QImage MousePressed = Canvas();
    // The pointer rests over the dice label, where the board sees no move.
    QTest::mouseMove(Form->Label1, Form->Label1->rect().center());

    NewGameByKeys(Standard, White);
    ThrowByKeys({3, 5, 0, 0});
    // Lifts from point 12, as the mouse did, and takes the checker on to 14, so that the cursor
    // stands away from where it was lifted.
    Type("Home Right*12 Enter Right*2");
    EXPECT_FALSE(SameAs(Shown(), Canvas())) << "the cursor shows";
    const TRect Frame = *Form->Image1->FocusFrame();
    // At the corner of the cursor's frame the canvas still has the plain board's pixel: the frame
    // exists only in what the widget paints.
    EXPECT_EQ(Canvas().pixel(Frame.Left, Frame.Top),
              Hra->BoardBitmap->Image().pixel(Frame.Left, Frame.Top));
    QTest::mouseMove(Form->Image1, Carried);
    // One mouse move puts the carried checker under the pointer and hides the cursor, both in the
    // canvas and on the screen.
    EXPECT_EQ(Canvas(), MouseMoved);
    EXPECT_TRUE(SameAs(Shown(), MouseMoved));

    Type("Left");
    EXPECT_FALSE(SameAs(Shown(), Canvas())) << "the cursor shows again";
    QTest::mouseClick(Form->Image1, Qt::LeftButton, {}, Refused);
    EXPECT_EQ(Canvas(), MousePressed);
    EXPECT_TRUE(SameAs(Shown(), MousePressed));

    // Lifting, carrying and showing the cursor must leave the game's own pictures as loaded, so
    // they are compared with the files read afresh.
    for (const auto& [Name, Picture] : {std::pair("board.bmp", Hra->BoardBitmap.get()),
                                        {"biely.bmp", Hra->WhiteBitmap.get()},
                                        {"cierny.bmp", Hra->BlackBitmap.get()}}) {
        TBitmap Stored;
        Stored.LoadFromFile(Name);
        EXPECT_EQ(Picture->Image(), Stored.Image()) << Name;
    }
}

TEST_F(KeyboardPlay, ADragDropsWhereItIsReleasedAsASecondPressThereWould) {
    struct Case {
        std::string Name;
        QPoint Release; // from the checker's centre, or on a point when Point > 0
        int Point;
        Qt::KeyboardModifiers Keys;
        Qt::MouseButton AlsoHeld;
        bool Dropped;
    };
    const int Distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    // clang-format off
    const Case Cases[] = {
        {"far, on an allowed target", {}, 4, {}, Qt::NoButton, true},
        {"far, on a refused target", {}, 3, {}, Qt::NoButton, false},
        {"within the double-click distance", {Distance, -Distance}, 0, {}, Qt::NoButton, false},
        {"with Shift", {}, 4, Qt::ShiftModifier, Qt::NoButton, false},
        {"with the right button held", {}, 4, {}, Qt::RightButton, false},
    };
    // clang-format on
    OpenActive();
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        Choose(*Form->N4);
        Throw({3, 5, 0, 0});
        const QPoint Pressed = TopCheckerCentre(1);
        // Cases without a point release at an offset from the press; the others release over the
        // column of the point given. With dice 3 and 5 a checker from 1 may go to 4, but not to 3.
        const QPoint Released = Each.Point > 0 ? Over(Each.Point) : Pressed + Each.Release;
        QTest::mousePress(Form->Image1, Qt::LeftButton, {}, Pressed);
        ASSERT_TRUE(Hra->Holding);
        QTest::mouseMove(Form->Image1, Released);
        // The other button goes down before the left one is released and comes up after it, so it
        // is held at the moment that decides about the drop.
        if (Each.AlsoHeld != Qt::NoButton)
            QTest::mousePress(Form->Image1, Each.AlsoHeld, {}, Released);
        QTest::mouseRelease(Form->Image1, Qt::LeftButton, Each.Keys, Released);
        if (Each.AlsoHeld != Qt::NoButton)
            QTest::mouseRelease(Form->Image1, Each.AlsoHeld, {}, Released);
        EXPECT_EQ(Hra->Holding, !Each.Dropped);
        EXPECT_EQ(Hra->Places[4]->Count, Each.Dropped ? 1 : 0);
        // Standard has two checkers on point 1 and one was lifted. It reads 1 whether the drop was
        // made or not, because a release that does not drop leaves the checker in hand.
        EXPECT_EQ(Hra->Places[1]->Count, 1);
        EXPECT_EQ(Form->Label1->Caption(), Each.Dropped ? "0, 5, 0, 0" : "3, 5, 0, 0");
    }

    // Only a press that lifts starts a drag: not one that drops, nor one that lifts nothing.
    for (const bool Holding : {true, false}) {
        SCOPED_TRACE(Holding ? "a dropping press" : "a press on an empty point");
        Choose(*Form->N4);
        Throw({3, 5, 0, 0});
        if (Holding)
            Click(TopCheckerCentre(1).x(), TopCheckerCentre(1).y());
        // With a checker in hand this press drops it on 4; with none it finds point 4 empty.
        // Either way nothing is held afterwards, and the release over 12 must neither drop nor
        // lift there.
        QTest::mousePress(Form->Image1, Qt::LeftButton, {}, Over(4));
        QTest::mouseMove(Form->Image1, TopCheckerCentre(12));
        QTest::mouseRelease(Form->Image1, Qt::LeftButton, {}, TopCheckerCentre(12));
        EXPECT_FALSE(Hra->Holding);
        EXPECT_EQ(Hra->Places[12]->Count, 5);
    }
}

// Only a move of the start-drag distance makes a drag, along either axis: a press at
// the edge of a checker's hit box that slips onto the next point stays a click. A
// click of another button during a drag ends it without a drop.
TEST_F(KeyboardPlay, ASlipStaysAClickAndAnotherButtonEndsADrag) {
    // StillHeld means that the release did nothing, PutBack that the checker is on point 1 again
    // with no die used, and DroppedOnTwo that it moved by the 1.
    enum Outcome { StillHeld, PutBack, DroppedOnTwo };
    struct Case {
        std::string Name;
        QPoint Pressed; // from the checker's centre
        QPoint Release; // from the press
        Qt::MouseButton ClickedBetween;
        Outcome Expected;
    };
    // Measured along each axis by itself: if the distance were 10, a slip of 9 across and 9 down
    // would stay a click, although the straight line is nearly 13.
    const int Distance = QGuiApplication::styleHints()->startDragDistance();
    // A press this far from the centre still lifts the checker, and a small slip from there is
    // already nearer the next point.
    const int Edge = Layout::HitHalfSize;
    const int Step = Layout::PointColumnStep;
    // clang-format off
    const Case Cases[] = {
        {"a slip sideways onto the next point", {Edge, 0}, {Distance - 1, 0}, Qt::NoButton, StillHeld},
        {"a slip down and sideways", {Edge, 0}, {Distance - 1, Distance - 1}, Qt::NoButton, StillHeld},
        {"the distance sideways", {Edge, 0}, {Distance, 0}, Qt::NoButton, DroppedOnTwo},
        {"sideways point to point at the same height", {}, {Step, 0}, Qt::NoButton, DroppedOnTwo},
        {"straight down on its own point", {}, {0, Distance}, Qt::NoButton, PutBack},
        {"the right button clicked on the way", {}, {Step, 0}, Qt::RightButton, StillHeld},
        {"the middle button clicked on the way", {}, {Step, 0}, Qt::MiddleButton, StillHeld},
    };
    // clang-format on
    OpenActive();
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        Choose(*Form->N4);
        // The 1 makes point 2 an allowed target. A checker still held therefore shows that no drop
        // was tried, not that one was refused.
        Throw({1, 5, 0, 0});
        const QPoint Pressed = TopCheckerCentre(1) + Each.Pressed;
        const QPoint Released = Pressed + Each.Release;
        QTest::mousePress(Form->Image1, Qt::LeftButton, {}, Pressed);
        ASSERT_TRUE(Hra->Holding);
        QTest::mouseMove(Form->Image1, Released);
        // Pressed and released while the left button stays down, so only the left is involved in
        // the final release; the drag has ended all the same.
        if (Each.ClickedBetween != Qt::NoButton)
            QTest::mouseClick(Form->Image1, Each.ClickedBetween, {}, Released);
        QTest::mouseRelease(Form->Image1, Qt::LeftButton, {}, Released);
        EXPECT_EQ(Hra->Holding, Each.Expected == StillHeld);
        // Two only when the checker came back; held or moved to point 2, it is missing here.
        EXPECT_EQ(Hra->Places[1]->Count, Each.Expected == PutBack ? 2 : 1);
        EXPECT_EQ(Hra->Places[2]->Count, Each.Expected == DroppedOnTwo ? 1 : 0);
        EXPECT_EQ(Form->Label1->Caption(),
                  Each.Expected == DroppedOnTwo ? "0, 5, 0, 0" : "1, 5, 0, 0");
    }
}

} // namespace
