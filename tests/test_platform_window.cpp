/*
 * Drives the window layer through Qt test events and direct calls, then compares what its
 * handlers, accessibility interfaces, painted pixels and message boxes give back. The board
 * fixtures build on one another: a bare host widget with a recording board comes first, and
 * derived fixtures add a second accessibility model with an event recorder, or a paint counter.
 * Form and application tests use a sample window whose handlers count their calls. Message boxes
 * are met in two ways: a replaced handler answers without showing one, or a timer set beforehand
 * operates the real modal box from inside its own loop. Handlers, the creation-failure switch and
 * the file size limit are process-wide, so the code that changes them also puts them back.
 */
#include "platform/AccessibleParts.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Image.h"
#include "platform/Menus.h"
#include "tests/Fixtures.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

// GoogleTest finds this by argument-dependent lookup when a comparison of shift states fails. It
// therefore stands outside the unnamed namespace below, where that lookup would not see it. A
// state of ssShift and ssLeft prints as "{ ssShift ssLeft }" and an empty one as "{ }".
void PrintTo(const TShiftState& Shift, std::ostream* Out) {
    // Indexed by enumerator value, so the order must follow the enumeration, with ssShift as 0 and
    // ssDouble as 6 and no gaps between them.
    const char* Names[] = {"ssShift", "ssAlt",    "ssCtrl",  "ssLeft",
                           "ssRight", "ssMiddle", "ssDouble"};
    *Out << '{';
    for (int Element = ssShift; Element <= ssDouble; ++Element)
        if (Shift.Contains(static_cast<TShiftStateElement>(Element)))
            *Out << ' ' << Names[Element];
    *Out << " }";
}

namespace {

// The value SetShortCut takes for F2. The function keys count up by one from 112 for F1, so 113 is
// F2 and 123 is F12, as the shortcut test checks.
constexpr int VirtualKeyF2 = 113;
// Size in pixels of the board in both fixtures that build one. The form's client area is expected
// to match it exactly, and the focus frame test tiles it with 4 by 4 bitmaps.
constexpr int BoardWidth = 616;
constexpr int BoardHeight = 195;

// The arguments of one message box call. Owner is kept for comparison by address and is not
// dereferenced.
struct ShownBox {
    HWND Owner;
    std::string Text;
    std::string Caption;
    unsigned Type;
};

// Records every message box while alive and answers with Answer.
class RecordedBoxes {
public:
    // The handler captures this, so the object must stay where it was built for as long as the
    // handler is set.
    RecordedBoxes() {
        SetMessageBoxHandler(
            [this](HWND Owner, const std::string& Text, const std::string& Caption, unsigned Type) {
                Shown.push_back({Owner, Text, Caption, Type});
                return Answer;
            });
    }
    // Sets no handler rather than an earlier one, so two recorders must not overlap: the end of
    // the inner one would also end the recording of the outer one.
    ~RecordedBoxes() { SetMessageBoxHandler(nullptr); }

    std::vector<ShownBox> Shown;
    // Read at each call, not at construction, so a test can change it on a live recorder, as the
    // one that answers IDNO does.
    int Answer = IDOK;
};

// An object without an interface gives a null string, which compares equal to an empty one. A
// missing interface thus shows up as a failed comparison of names and not as a crash.
QString AccessibleName(QObject* Object) {
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Object);
    return Interface != nullptr ? Interface->text(QAccessible::Name) : QString();
}

// A window as the program builds one: a board, a label over it, and a menu bar
// with a submenu and a command standing on the bar.
class SampleForm : public TForm {
public:
    // The base is complete before the initializers run, so Client() can serve as a parent there.
    // The menu items are members declared after the three pointers, yet they are all constructed
    // before this body adds them to the menu.
    SampleForm()
        : Menu(new TMainMenu(this)), Board(new TImage(Client(), BoardWidth, BoardHeight)),
          Label(new TLabel(Client())) {
        File.Add(&NewGame);
        File.Add(&Save);
        Menu->Add(&File);
        Menu->Add(&Throw);
        SetMenu(Menu);
        NewGame.SetShortCut(VirtualKeyF2);
        Label->move(288, 16);
        Label->SetCaption("Kocka");
        // Both handlers capture this and are merely stored here. The create handler runs later, by
        // the time CreateForm returns, which is why a test cannot change the new instance before
        // it.
        OnCreate = [this](TObject*) { FormCreate(); };
        OnDestroy = [this](TObject*) { FormDestroy(); };
    }

    // Counts before it may throw, so a test can tell a handler that ran and failed from one that
    // was not called at all.
    void FormCreate() {
        ++Created;
        if (FailCreate)
            throw EInOutError("File not found", ENOENT);
    }
    // Counts through a pointer so that the number can be read after the application loop has ended
    // without touching the form. The counter must outlive the form.
    void FormDestroy() { ++*DestroyCount; }

    TMainMenu* Menu;
    TImage* Board;
    TLabel* Label;
    TMenuItem File{"Súbor"};
    TMenuItem NewGame{"Nová Hra"};
    TMenuItem Save{"Ulož"};
    TMenuItem Throw{"Hádž"};
    int Created = 0;
    // Starts at a shared dummy, so the destroy handler has a valid place to count even in tests
    // that do not look at it.
    int* DestroyCount = &IgnoredDestroys;
    // Static because the create handler runs inside CreateForm, before the caller has a form to
    // set anything on. It stays set across tests unless reset, which ApplicationTest does in its
    // destructor.
    inline static bool FailCreate = false;
    inline static int IgnoredDestroys = 0;
};

// Runs Step on the next turn of the message loop.
void Later(QObject* Context, std::function<void()> Step) {
    // A timer of 0 ms fires once control is back in an event loop, so a step queued before
    // Application->Run() runs inside that loop. If Context is destroyed first, the step is
    // dropped.
    QTimer::singleShot(0, Context, std::move(Step));
}

// Inspect gets the modal message box as soon as it shows, and must answer it.
void WhenBoxShows(std::function<void(QMessageBox&)> Inspect) {
    // Must be called before the box is opened, because opening it blocks the caller until it is
    // answered. The timer keeps firing in the box's own event loop, which is how Inspect gets to
    // run while the test itself is waiting. One call serves one box.
    auto* Poll = new QTimer;
    Poll->setInterval(5);
    QObject::connect(Poll, &QTimer::timeout, [Poll, Inspect] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (Box == nullptr)
            return;
        // Stopped before Inspect runs, since the keys and clicks sent there can process events,
        // and another tick would inspect the same box again. Deletion is deferred because the
        // timer is still emitting its signal.
        Poll->stop();
        Poll->deleteLater();
        Inspect(*Box);
        // A box that Inspect did not answer would keep the test waiting for ever, so it is closed
        // by force and the test fails instead of hanging.
        if (Box->isVisible()) {
            ADD_FAILURE() << "the box was left open";
            Box->done(0);
        }
    });
    Poll->start();
}

// --- Board control -------------------------------------------------------------

struct Press {
    TMouseButton Button;
    TShiftState Shift;
    int X;
    int Y;
};

struct Move {
    TShiftState Shift;
    int X;
    int Y;
};

class BoardTest : public testing::Test {
protected:
    // Host owns the board as its child and deletes it, so the pointer is not deleted here. The
    // board stays at the host's origin, which makes a position in the host's window equal to the
    // same position on the board.
    BoardTest() : Board(new TImage(&Host, BoardWidth, BoardHeight)) {
        Board->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                    int Y) {
            EXPECT_EQ(Sender, Board);
            Presses.push_back({Button, Shift, X, Y});
        };
        Board->OnMouseMove = [this](TObject*, TShiftState Shift, int X, int Y) {
            Moves.push_back({Shift, X, Y});
        };
        Host.show();
        // EXPECT and not ASSERT, because a failing ASSERT returns a value from the function, which
        // a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Host));
        // Taken after show(), since a widget has no native window handle before its window is
        // created. Events sent to this window pass through Qt's own dispatch to the board instead
        // of being handed to it directly.
        Window = Host.windowHandle();
    }

    QWidget Host;
    TImage* Board;
    QWindow* Window = nullptr;
    std::vector<Press> Presses;
    std::vector<Move> Moves;
};

struct PressCase {
    const char* Name;
    // A button pressed beforehand at another position and released at the end of the case, or
    // NoButton for none.
    Qt::MouseButton AlreadyHeld;
    Qt::MouseButton Button;
    Qt::KeyboardModifiers Keys;
    TMouseButton Reported;
    TShiftState Shift;
};

TEST_F(BoardTest, PressReportsButtonShiftStateAndPosition) {
    // clang-format off
    const PressCase Cases[] = {
        {"left alone",               Qt::NoButton,    Qt::LeftButton,   Qt::NoModifier,      mbLeft,   {ssLeft}},
        {"left with Shift",          Qt::NoButton,    Qt::LeftButton,   Qt::ShiftModifier,   mbLeft,   {ssShift, ssLeft}},
        {"left with Ctrl",           Qt::NoButton,    Qt::LeftButton,   Qt::ControlModifier, mbLeft,   {ssCtrl, ssLeft}},
        {"left with Alt",            Qt::NoButton,    Qt::LeftButton,   Qt::AltModifier,     mbLeft,   {ssAlt, ssLeft}},
        {"right alone",              Qt::NoButton,    Qt::RightButton,  Qt::NoModifier,      mbRight,  {ssRight}},
        {"middle alone",             Qt::NoButton,    Qt::MiddleButton, Qt::NoModifier,      mbMiddle, {ssMiddle}},
        {"left while right is held", Qt::RightButton, Qt::LeftButton,   Qt::NoModifier,      mbLeft,   {ssLeft, ssRight}},
    };
    // clang-format on
    for (const PressCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        if (Case.AlreadyHeld != Qt::NoButton)
            QTest::mousePress(Window, Case.AlreadyHeld, {}, {5, 6});
        // The press of the held button is reported too, so it is dropped here. In the last case
        // the right button goes down at (5, 6), the list is cleared, and the left press at (123,
        // 45) must be the one entry, with ssLeft and ssRight.
        Presses.clear();
        QTest::mousePress(Window, Case.Button, Case.Keys, {123, 45});
        // Both releases come before the assertion on the count, which would otherwise leave the
        // test with a button still down.
        QTest::mouseRelease(Window, Case.Button, Case.Keys, {123, 45});
        if (Case.AlreadyHeld != Qt::NoButton)
            QTest::mouseRelease(Window, Case.AlreadyHeld, {}, {5, 6});
        ASSERT_EQ(Presses.size(), 1u);
        EXPECT_EQ(Presses[0].Button, Case.Reported);
        EXPECT_EQ(Presses[0].Shift, Case.Shift);
        EXPECT_EQ(Presses[0].X, 123);
        EXPECT_EQ(Presses[0].Y, 45);
    }
}

TEST_F(BoardTest, SecondPressOfDoubleClickComesOnceWithDouble) {
    // Qt gives a widget press, release, double-click, release, with the double-click event in
    // place of a second press. A board that listened to press events alone would report one press
    // here, and one that treated the double-click as an extra would report three.
    QTest::mouseDClick(Window, Qt::LeftButton, {}, {200, 100});
    ASSERT_EQ(Presses.size(), 2u);
    EXPECT_EQ(Presses[0].Shift, TShiftState({ssLeft}));
    EXPECT_EQ(Presses[1].Shift, TShiftState({ssLeft, ssDouble}));
    EXPECT_EQ(Presses[1].X, 200);
    EXPECT_EQ(Presses[1].Y, 100);
}

TEST_F(BoardTest, MovesAreReportedWithoutAButton) {
    // A widget gets moves without a button down only if it tracks the mouse. How many move events
    // arrive is left open, so the last one is checked and not the count.
    QTest::mouseMove(Window, {10, 20});
    QTest::mouseMove(Window, {300, 150});
    ASSERT_FALSE(Moves.empty());
    EXPECT_EQ(Moves.back().Shift, TShiftState());
    EXPECT_EQ(Moves.back().X, 300);
    EXPECT_EQ(Moves.back().Y, 150);
}

TEST_F(BoardTest, ErrorInAMouseHandlerIsShownAndEventsGoOn) {
    RecordedBoxes Boxes;
    // The empty entry marks that the handler was called before it threw. An exception must not
    // travel up through Qt's event dispatch, so it has to be caught around the handler. Two clicks
    // giving two calls and two boxes show that the first error did not stop later events.
    Board->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
        Presses.push_back({});
        throw Exception("Bitmap image is not valid");
    };
    QTest::mouseClick(Window, Qt::LeftButton, {}, {50, 50});
    QTest::mouseClick(Window, Qt::LeftButton, {}, {60, 50});
    EXPECT_EQ(Presses.size(), 2u);
    ASSERT_EQ(Boxes.Shown.size(), 2u);
    EXPECT_EQ(Boxes.Shown[0].Text, "Bitmap image is not valid");
    EXPECT_EQ(Boxes.Shown[0].Caption, "Zarivet");
    EXPECT_EQ(Boxes.Shown[0].Type, MB_OK | MB_ICONERROR);
}

TEST_F(BoardTest, ReleaseReportsTheButtonAndTheButtonsStillHeld) {
    struct Release {
        TMouseButton Button;
        TShiftState Shift;
        int X;
        int Y;
    };
    std::vector<Release> Releases;
    Board->OnMouseUp = [&](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
        EXPECT_EQ(Sender, Board);
        Releases.push_back({Button, Shift, X, Y});
    };
    struct Case {
        const char* Name;
        Qt::MouseButton AlreadyHeld;
        Qt::MouseButton Button;
        Qt::KeyboardModifiers Keys;
        TMouseButton Reported;
        TShiftState Shift;
    };
    // clang-format off
    const Case Cases[] = {
        {"left alone", Qt::NoButton, Qt::LeftButton, Qt::NoModifier, mbLeft, {}},
        {"left with Shift", Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier, mbLeft, {ssShift}},
        {"right alone", Qt::NoButton, Qt::RightButton, Qt::NoModifier, mbRight, {}},
        {"left while right is held", Qt::RightButton, Qt::LeftButton, Qt::NoModifier, mbLeft, {ssRight}},
    };
    // clang-format on
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        if (Each.AlreadyHeld != Qt::NoButton)
            QTest::mousePress(Window, Each.AlreadyHeld, {}, {5, 6});
        // Pressed at (20, 30) but released at (123, 45), so a report that reused the position of
        // the press would fail.
        QTest::mousePress(Window, Each.Button, Each.Keys, {20, 30});
        // Drops whatever was reported while the buttons went down, so that the next release stands
        // alone.
        Releases.clear();
        QTest::mouseRelease(Window, Each.Button, Each.Keys, {123, 45});
        // Counted before the held button is let go, because that release is reported as well and
        // would make two. The released button is no longer part of the shift state: left alone
        // gives an empty set, and left while right is held gives ssRight.
        ASSERT_EQ(Releases.size(), 1u);
        if (Each.AlreadyHeld != Qt::NoButton)
            QTest::mouseRelease(Window, Each.AlreadyHeld, {}, {5, 6});
        EXPECT_EQ(Releases[0].Button, Each.Reported);
        EXPECT_EQ(Releases[0].Shift, Each.Shift);
        EXPECT_EQ(Releases[0].X, 123);
        EXPECT_EQ(Releases[0].Y, 45);
    }
}

TEST_F(BoardTest, TabOrAClickGivesTheBoardTheKeyboard) {
    QPushButton Other("Iné", &Host);
    // Placed just below the board so that it does not cover (50, 50), which is clicked later.
    Other.move(0, BoardHeight);
    // A widget has the keyboard focus only while its window is active, so hasFocus() would be
    // false without this wait.
    Host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Host));
    Other.setFocus();
    QTest::keyClick(Window, Qt::Key_Tab);
    EXPECT_TRUE(Board->hasFocus());
    Other.setFocus();
    QTest::mouseClick(Window, Qt::LeftButton, {}, {50, 50});
    EXPECT_TRUE(Board->hasFocus());
}

TEST_F(BoardTest, KeysAreReportedWithTheirModifiersAndOthersPassOn) {
    std::vector<std::pair<TKey, TShiftState>> Keys;
    Board->OnKeyDown = [&](TObject* Sender, TKey Key, TShiftState Shift) {
        EXPECT_EQ(Sender, Board);
        Keys.emplace_back(Key, Shift);
    };
    Host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Host));
    Board->setFocus();
    struct Case {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        // Empty for a key the handler must not get, such as A or PageUp. Return and the keypad's
        // Enter are both expected as vkReturn, and the keypad modifier that comes with Enter must
        // not appear in the shift state.
        std::optional<TKey> Reported;
        TShiftState Shift;
    };
    // clang-format off
    const Case Cases[] = {
        {Qt::Key_Left, Qt::NoModifier, vkLeft, {}},
        {Qt::Key_Right, Qt::NoModifier, vkRight, {}},
        {Qt::Key_Up, Qt::NoModifier, vkUp, {}},
        {Qt::Key_Down, Qt::NoModifier, vkDown, {}},
        {Qt::Key_Home, Qt::NoModifier, vkHome, {}},
        {Qt::Key_End, Qt::NoModifier, vkEnd, {}},
        {Qt::Key_Return, Qt::NoModifier, vkReturn, {}},
        {Qt::Key_Enter, Qt::KeypadModifier, vkReturn, {}},
        {Qt::Key_Space, Qt::NoModifier, vkSpace, {}},
        {Qt::Key_Escape, Qt::NoModifier, vkEscape, {}},
        {Qt::Key_Left, Qt::ShiftModifier, vkLeft, {ssShift}},
        {Qt::Key_Return, Qt::ControlModifier, vkReturn, {ssCtrl}},
        {Qt::Key_A, Qt::NoModifier, std::nullopt, {}},
        {Qt::Key_PageUp, Qt::NoModifier, std::nullopt, {}},
    };
    // clang-format on
    for (const Case& Each : Cases) {
        SCOPED_TRACE(QKeySequence(Each.Key).toString().toStdString());
        Keys.clear();
        QTest::keyClick(Window, Each.Key, Each.Modifiers);
        if (!Each.Reported) {
            // Nothing was recorded for such a key, so the checks below, which read the first
            // entry, are skipped.
            EXPECT_TRUE(Keys.empty());
            continue;
        }
        ASSERT_EQ(Keys.size(), 1u);
        EXPECT_EQ(Keys[0].first, *Each.Reported);
        EXPECT_EQ(Keys[0].second, Each.Shift);
    }
}

TEST_F(BoardTest, ScreenReadersSeeANamedDrawingSurfaceWithItsText) {
    Board->SetAccessibleName("Hracia plocha");
    Board->SetAccessibleText("Bod 13: 5 čiernych.");
    // Qt creates this interface for the widget and keeps it, so the test uses it without deleting
    // it.
    QAccessibleInterface* Seen = QAccessible::queryAccessibleInterface(Board);
    ASSERT_NE(Seen, nullptr);
    EXPECT_EQ(Seen->role(), QAccessible::Canvas);
    EXPECT_EQ(Seen->text(QAccessible::Name), "Hracia plocha");
    EXPECT_EQ(Seen->text(QAccessible::Description), "Bod 13: 5 čiernych.");
    EXPECT_TRUE(Seen->state().focusable);
}

// Four boxes in a row, each 10 wide and 20 high, given as left, top, right and bottom with the
// right and bottom edges left out: {10, 0, 20, 20} covers x from 10 to 19. Indexes count from 0
// and the names from 1, so area 2 is "Bod 3".
const std::vector<TAccessibleArea> FourPoints = {{"Bod 1: 2 biele", {0, 0, 10, 20}},
                                                 {"Bod 2: prázdny", {10, 0, 20, 20}},
                                                 {"Bod 3: prázdny", {20, 0, 30, 20}},
                                                 {"Bod 4: prázdny", {30, 0, 40, 20}}};

// The board's areas as screen readers see them, and what they are told about them:
// the focus moving to one, a new name, and the texts that hidden notifications speak.
class BoardPartsTest : public BoardTest {
protected:
    // Heard is a second set of parts over the same board, with a callback that records its events.
    // What is set on the board can be read through Seen, and what is set on Heard comes out in
    // Told, so a test that needs both must set both. The lists that the callback fills are
    // declared after Heard and do not exist yet while it is being constructed.
    BoardPartsTest() : Heard(*Board, [this](QAccessibleEvent* Event) { Record(Event); }) {
        Board->SetAccessibleAreas(FourPoints);
        Heard.SetAreas(FourPoints);
        Seen = QAccessible::queryAccessibleInterface(Board);
    }

    // "focus NAME" for a focus told, "name NAME" for a new name, "text TEXT" for the
    // board's new text, "say TEXT" for a notification shown; and the parts told of, as
    // a screen reader finds them again.
    void Record(QAccessibleEvent* Event) {
        // Name and role are read while the event is being delivered, because a part that is
        // retired afterwards loses both.
        QAccessibleInterface* Part = Event->accessibleInterface();
        const std::string Name = Part->text(QAccessible::Name).toStdString();
        const QAccessible::Role Role = Part->role();
        if (Event->type() == QAccessible::Focus && Role == QAccessible::ListItem) {
            Told.push_back("focus " + Name);
            // Ids are kept rather than pointers. Once a part has been deleted its id finds no
            // interface, where a stored pointer would dangle.
            FocusParts.push_back(QAccessible::uniqueId(Part));
            // Called from inside the event, so its questions come at the very moment the focus is
            // told.
            if (WhenFocused)
                WhenFocused(Part);
        }
        if (Event->type() == QAccessible::NameChanged && Role == QAccessible::ListItem)
            Told.push_back("name " + Name);
        // The event is about the board itself, so the text is taken from Heard, which is where the
        // tests set it.
        if (Event->type() == QAccessible::DescriptionChanged && Role == QAccessible::Canvas)
            Told.push_back("text " + Heard.Description().toStdString());
        if (Event->type() == QAccessible::ObjectShow && Role == QAccessible::Notification) {
            Told.push_back("say " + Name);
            Notices.push_back(QAccessible::uniqueId(Part));
        }
    }

    // Brings a test to a known start: the window is active, the board has the focus, area 0 is the
    // focused one, and what was told on the way is thrown away. Heard is not informed of the
    // widget's focus, so FocusEntered() is called by hand. A failing ASSERT here leaves this
    // helper but not the test that called it.
    void Focus() {
        Host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Host));
        Board->setFocus();
        Heard.FocusEntered();
        Heard.SetFocus(0);
        EndEvent();
        FocusParts.clear();
    }
    // Lets the event that made a change end; returns what assistive technology was
    // told meanwhile.
    std::vector<std::string> EndEvent() {
        // Reports gathered during an event come out when the posted events run. The swap empties
        // the list, so a second call returns only what was told since the first.
        QCoreApplication::processEvents();
        std::vector<std::string> Events;
        Events.swap(Told);
        return Events;
    }
    // What assistive technology is told once the keys have paused, waiting a while
    // after the first event for any that follow it.
    std::vector<std::string> AfterPause() {
        // If nothing is told, the full 2000 ms pass and the result is empty, which is how a test
        // shows that no event comes. The further 400 ms let an unwanted second event get into the
        // list.
        if (QTest::qWaitFor([this] { return !Told.empty(); }, 2000))
            QTest::qWait(400);
        return EndEvent();
    }
    // Lets a screen reader's questions about the last focus be over.
    void Settle() {
        // The wait must be longer than the time for which descriptions are held back after a
        // focus, since a test expects them right after it.
        QTest::qWait(800);
        EndEvent();
    }
    // Puts a semicolon after each name, so no focused child gives an empty string and two of them
    // would show as two entries instead of passing for one.
    static std::string Focused(QAccessibleInterface* Parent) {
        std::string Names;
        for (int I = 0; I < Parent->childCount(); ++I)
            if (Parent->child(I)->state().focused)
                Names += Parent->child(I)->text(QAccessible::Name).toStdString() + ";";
        return Names;
    }

    TAccessibleParts Heard;
    std::vector<std::string> Told;
    std::vector<QAccessible::Id> FocusParts;
    std::vector<QAccessible::Id> Notices;
    QAccessibleInterface* Seen = nullptr;
    // What a screen reader asks as it gets to a focus.
    std::function<void(QAccessibleInterface* Area)> WhenFocused;
};

TEST_F(BoardPartsTest, TheAreasAreNamedItemsInsideTheBoard) {
    ASSERT_EQ(Seen->childCount(), 4);
    // Accessibility rectangles are in screen coordinates, so the board's position is added. The
    // probe is 5 pixels inside each box: for area 2 it is at (25, 5) from the origin, within x 20
    // to 29.
    const QPoint Origin = Board->mapToGlobal(QPoint());
    for (int I = 0; I < 4; ++I) {
        QAccessibleInterface* Area = Seen->child(I);
        EXPECT_EQ(Area->role(), QAccessible::ListItem);
        EXPECT_EQ(Area->parent(), Seen);
        EXPECT_EQ(Seen->indexOfChild(Area), I);
        EXPECT_EQ(Area->rect(), QRect(Origin + QPoint(10 * I, 0), QSize(10, 20)));
        EXPECT_EQ(Seen->childAt(Origin.x() + 10 * I + 5, Origin.y() + 5), Area);
    }
    EXPECT_EQ(Seen->child(1)->text(QAccessible::Name), "Bod 2: prázdny");
    // A second list replaces the first and is not added to it: the count stays at 4, and the
    // children give the new names.
    Board->SetAccessibleAreas({{"Bod 1: 1 biely", {0, 0, 10, 20}},
                               {"Bod 2: 1 biely", {10, 0, 20, 20}},
                               {"Bod 3: prázdny", {20, 0, 30, 20}},
                               {"Bod 4: prázdny", {30, 0, 40, 20}}});
    EXPECT_EQ(Seen->child(0)->text(QAccessible::Name), "Bod 1: 1 biely");
    EXPECT_EQ(Seen->child(1)->text(QAccessible::Name), "Bod 2: 1 biely");
    EXPECT_EQ(Seen->childCount(), 4);
}

// A text set while a menu or a box holds the focus claims no focus inside the board.
TEST_F(BoardPartsTest, AnAreaIsFocusedOnlyWhileTheBoardHasTheFocus) {
    Board->clearFocus();
    // The same focus goes to both sets of parts, to the board for the states read through Seen and
    // to Heard for the events.
    Board->SetAssistiveFocus(2);
    Heard.SetFocus(2);
    EXPECT_EQ(EndEvent(), std::vector<std::string>{});
    EXPECT_EQ(Focused(Seen), "");
    // Leaves Heard on area 0, so the move to area 2 that follows is a change and has to be told.
    Focus();
    Board->SetAssistiveFocus(2);
    Heard.SetFocus(2);
    EXPECT_EQ(EndEvent(), std::vector<std::string>{"focus Bod 3: prázdny"});
    EXPECT_EQ(Focused(Seen), "Bod 3: prázdny;");
    EXPECT_EQ(Seen->focusChild(), Seen->child(2));
    Board->clearFocus();
    EXPECT_EQ(Focused(Seen), "");
    EXPECT_EQ(Seen->focusChild(), nullptr);
    // Drops anything told as the focus left, so the next check sees only what its return brings.
    EndEvent();
    Board->setFocus();
    // No area is set again here: area 2 was kept while the focus was elsewhere and is told once
    // more when it comes back.
    Heard.FocusEntered();
    EXPECT_EQ(EndEvent(), std::vector<std::string>{"focus Bod 3: prázdny"});
    EXPECT_EQ(Focused(Seen), "Bod 3: prázdny;");
}

// Each list: the areas focused one after another within one burst of keys. Every one
// is told at once, each time to a part never told before; a part told before has
// retired: it is no child, no item, not focused and has no name, so a screen reader
// that gets to it late passes over it, and one that still holds it takes the last
// area for a new one. Only the last area's part stands for it, focused.
TEST_F(BoardPartsTest, ABurstOfMovesEndsWithItsLastAreaTold) {
    // Each list goes on from where the last one ended, and no step repeats the current area, so
    // every step must be told. Starting at 0, the lists end at 1, 3, 0, 1 and 1. Going 1, 2, 1
    // returns to an area within one burst, which must still get a new part.
    const std::vector<std::vector<int>> Bursts = {{1}, {2, 3}, {2, 1, 0}, {1, 2, 1}, {2, 1}};
    Focus();
    std::vector<QAccessible::Id> TellsBefore;
    for (const std::vector<int>& Each : Bursts) {
        std::vector<std::string> Expected;
        for (int Area : Each) {
            Heard.SetFocus(Area);
            // Gives each move an event turn of its own, as separate keys would have, while Told
            // keeps collecting for the whole burst.
            QCoreApplication::processEvents();
            Expected.push_back("focus " + FourPoints[static_cast<size_t>(Area)].Name);
        }
        EXPECT_EQ(EndEvent(), Expected) << Expected.back();
        const int Last = Each.back();
        // The ids add up over all the bursts, to 1, 3, 6, 9 and then 11.
        ASSERT_EQ(FocusParts.size(), TellsBefore.size() + Each.size());
        QAccessibleInterface* LastPart = QAccessible::accessibleInterface(FocusParts.back());
        ASSERT_NE(LastPart, nullptr);
        EXPECT_EQ(LastPart, Heard.Child(Last));
        EXPECT_EQ(Heard.IndexOf(LastPart), Last);
        EXPECT_TRUE(LastPart->state().focused);
        EXPECT_EQ(LastPart->text(QAccessible::Name).toStdString(),
                  FourPoints[static_cast<size_t>(Last)].Name);
        // Goes through the tells of earlier bursts too, and not just those of this one. Their ids
        // must still find an interface, which holds because 11 moves are far fewer than the number
        // after which retired parts go.
        for (size_t Tell = 0; Tell + 1 < FocusParts.size(); ++Tell) {
            EXPECT_NE(FocusParts[Tell], FocusParts.back());
            QAccessibleInterface* Old = QAccessible::accessibleInterface(FocusParts[Tell]);
            ASSERT_NE(Old, nullptr);
            EXPECT_EQ(Old->role(), QAccessible::NoRole);
            EXPECT_EQ(Heard.IndexOf(Old), -1);
            EXPECT_FALSE(Old->state().focused);
            EXPECT_TRUE(Old->state().disabled && Old->state().invisible);
            EXPECT_EQ(Old->text(QAccessible::Name), "");
        }
        TellsBefore = FocusParts;
    }
}

// Keys handled within one event that come back to where they started: the place is
// told again, to a new part, which a screen reader speaks.
TEST_F(BoardPartsTest, MovesThatComeBackWithinOneEventTellThePlaceAgain) {
    Focus();
    QAccessibleInterface* Before = Heard.Child(0);
    // No events are processed between the two moves, so area 1 is never told and a single focus on
    // area 0 comes out. Its part must be a new one even though the area is the same as at the
    // start.
    Heard.SetFocus(1);
    Heard.SetFocus(0);
    EXPECT_EQ(EndEvent(), std::vector<std::string>{"focus Bod 1: 2 biele"});
    EXPECT_NE(Heard.Child(0), Before);
    EXPECT_EQ(Before->role(), QAccessible::NoRole);
    EXPECT_EQ(EndEvent(), std::vector<std::string>{});
}

// Retired parts stay for a reader that is behind, but not for ever.
TEST_F(BoardPartsTest, RetiredPartsGoAfterManyMoves) {
    Focus();
    for (int Move = 0; Move < 200; ++Move) {
        // Alternates between areas 1 and 2, starting from area 0, so each of the 200 moves is a
        // change and gets a new part.
        Heard.SetFocus(Move % 2 + 1);
        EndEvent();
    }
    ASSERT_EQ(FocusParts.size(), 200u);
    // The first part has 199 tells after it and must be gone. The one at index 150 has 49 after it
    // and must still be found. How many retired parts are kept may change only between those
    // bounds.
    EXPECT_EQ(QAccessible::accessibleInterface(FocusParts.front()), nullptr);
    EXPECT_NE(QAccessible::accessibleInterface(FocusParts[150]), nullptr);
}

// Each list: the areas renamed within one event, and the name-changed events that
// assistive technology gets at its end: one for each area whose name differs from
// the one it was last told.
TEST_F(BoardPartsTest, ARenamedAreaIsToldItsNewNameOnce) {
    struct Case {
        const char* Name;
        // Area index and new name, applied in this order. The cases build on one another: "the
        // same name again" expects nothing because the first case has already told that name, and
        // "renamed and back" ends on the name told by the case before it.
        std::vector<std::pair<size_t, std::string>> Renames;
        std::vector<std::string> Told;
    };
    // clang-format off
    const std::vector<Case> Cases = {
        {"one rename",              {{1, "Bod 2: 1 biely"}},                         {"name Bod 2: 1 biely"}},
        {"the same name again",     {{1, "Bod 2: 1 biely"}},                         {}},
        {"renamed twice",           {{1, "Bod 2: 2 biele"}, {1, "Bod 2: 3 biele"}},  {"name Bod 2: 3 biele"}},
        {"renamed and back",        {{1, "Bod 2: 4 biele"}, {1, "Bod 2: 3 biele"}},  {}},
        {"two areas",               {{0, "Bod 1: prázdny"}, {3, "Bod 4: 1 biely"}},  {"name Bod 1: prázdny", "name Bod 4: 1 biely"}},
        {"the focused area",        {{2, "Bod 3: 1 čierny"}},                        {"name Bod 3: 1 čierny"}},
    };
    // clang-format on
    Focus();
    Heard.SetFocus(2);
    EndEvent();
    std::vector<TAccessibleArea> Areas = FourPoints;
    for (const Case& Each : Cases) {
        for (const auto& [Area, Name] : Each.Renames) {
            Areas[Area].Name = Name;
            // The whole list is handed over after each single rename, so an area renamed twice
            // gets two calls before the event ends.
            Heard.SetAreas(Areas);
        }
        EXPECT_EQ(EndEvent(), Each.Told) << Each.Name;
    }
}

// The board's text changes with each key. A screen reader would take it in before
// the focus a key brought, so it is told once the keys pause, after the focus and
// what was announced with it, and once for a row of keys.
TEST_F(BoardPartsTest, TheBoardsNewTextIsToldOnceTheKeysPause) {
    Focus();
    // Set first but expected last. By the end of the event only the focus and the announcement
    // have been told, the latter followed by the name of the area that got the focus.
    Heard.Describe("Bod 4: prázdny. Na rade je biely.");
    Heard.SetFocus(3);
    Heard.Announce("Najprv hoď kockami.");
    EXPECT_EQ(EndEvent(), (std::vector<std::string>{"focus Bod 4: prázdny",
                                                    "say Najprv hoď kockami. Bod 4: prázdny"}));
    EXPECT_EQ(AfterPause(), std::vector<std::string>{"text Bod 4: prázdny. Na rade je biely."});
    // The same text again is no change, so this waits its full time and gets nothing.
    Heard.Describe("Bod 4: prázdny. Na rade je biely.");
    EXPECT_EQ(AfterPause(), std::vector<std::string>{});
    // Keys in a row, each an event of its own: the last text, once.
    Heard.Describe("Bod 4: prázdny. Na rade je čierny.");
    Heard.SetFocus(2);
    EXPECT_EQ(EndEvent(), std::vector<std::string>{"focus Bod 3: prázdny"});
    // Follows the previous key without a pause, so the text about "Na rade je čierny" is never
    // told. Of the three texts set in this row, only the last comes out.
    Heard.Describe("Bod 3: prázdny. Na rade je biely.");
    Heard.Describe("Bod 3: prázdny. Kocky: 3, 5.");
    Heard.SetFocus(1);
    EXPECT_EQ(EndEvent(), std::vector<std::string>{"focus Bod 2: prázdny"});
    EXPECT_EQ(AfterPause(), std::vector<std::string>{"text Bod 3: prázdny. Kocky: 3, 5."});
}

TEST_F(BoardPartsTest, AnnouncementsAreSpokenOnceAndTogetherWithAFocusTheyCameWith) {
    Focus();
    // Announcements made within one event are joined with a space into one notification, and an
    // empty one produces none.
    Heard.Announce("Hodil si 3 a 5.");
    Heard.Announce("Na rade je čierny.");
    EXPECT_EQ(EndEvent(), std::vector<std::string>{"say Hodil si 3 a 5. Na rade je čierny."});
    Heard.Announce("");
    EXPECT_EQ(EndEvent(), std::vector<std::string>{});
    // The focus first: told after, it would cut the announcement short.
    Heard.SetFocus(3);
    Heard.Announce("Kameň vrátený.");
    EXPECT_EQ(EndEvent(), (std::vector<std::string>{"focus Bod 4: prázdny",
                                                    "say Kameň vrátený. Bod 4: prázdny"}));
    Heard.SetFocus(2);
    // Ends the first move's event before the second begins. Both focuses are told, but the
    // announcement belongs to the second and carries only its name, "Bod 2".
    QCoreApplication::processEvents();
    Heard.SetFocus(1);
    Heard.Announce("Zdvihnutý.");
    EXPECT_EQ(EndEvent(), (std::vector<std::string>{"focus Bod 3: prázdny", "focus Bod 2: prázdny",
                                                    "say Zdvihnutý. Bod 2: prázdny"}));
}

// A screen reader that is behind reads a notification some time after it showed: by
// then many more may have come, and each still has its own text.
TEST_F(BoardPartsTest, EachAnnouncementKeepsItsTextUntilASlowReaderReadsIt) {
    Focus();
    std::vector<std::string> Texts;
    // Each text is made and told in an event of its own, and only afterwards are all 16 read back
    // by id. Notifications that shared one reused interface would then all give the last text.
    for (int Number = 1; Number <= 16; ++Number) {
        Texts.push_back("Oznam " + std::to_string(Number) + ".");
        Heard.Announce(Texts.back());
        EXPECT_EQ(EndEvent(), std::vector<std::string>{"say " + Texts.back()});
    }
    ASSERT_EQ(Notices.size(), Texts.size());
    for (size_t Number = 0; Number < Notices.size(); ++Number) {
        QAccessibleInterface* Notice = QAccessible::accessibleInterface(Notices[Number]);
        ASSERT_NE(Notice, nullptr) << Texts[Number];
        EXPECT_EQ(Notice->text(QAccessible::Name).toStdString(), Texts[Number]);
        EXPECT_EQ(Notice->role(), QAccessible::Notification);
        // The notification's parent is a status bar and not the board, which keeps announcements
        // out of the board's children.
        EXPECT_EQ(Notice->parent()->role(), QAccessible::StatusBar);
    }
}

// An announcement that names the area the focus came to says it once: not followed by
// the area's name.
TEST_F(BoardPartsTest, AnAnnouncementThatNamesTheFocusedAreaIsNotFollowedByItsName) {
    Focus();
    Heard.SetFocus(3);
    // The second argument is the index of the area that the text itself names, so 3 stands for
    // "bod 4". It equals the focused area and no name is added. Further down, 2 is passed while
    // area 1 has the focus, and "Bod 2: prázdny" does follow.
    Heard.Announce("Vrátený na bod 4.", 3);
    EXPECT_EQ(EndEvent(),
              (std::vector<std::string>{"focus Bod 4: prázdny", "say Vrátený na bod 4."}));
    Settle();
    Heard.SetFocus(1);
    Heard.Announce("Na bode 3.", 2);
    EXPECT_EQ(EndEvent(),
              (std::vector<std::string>{"focus Bod 2: prázdny", "say Na bode 3. Bod 2: prázdny"}));
}

// A screen reader speaks a focused area's description after its name: the description
// is kept from the questions that come with the focus, however late they come, and
// given to those that come once they are over ("where am I").
TEST_F(BoardPartsTest, AFocusedAreasDescriptionWaitsUntilItsFocusHasBeenSpoken) {
    std::vector<TAccessibleArea> Described = FourPoints;
    for (TAccessibleArea& Area : Described)
        Area.Description = "Na rade je biely.";
    Heard.SetAreas(Described);
    // Starts with a text that no area has, so a hook that never ran is not mistaken for an empty
    // answer.
    QString AskedWithTheFocus = "not asked";
    // Must be set before Focus(), which brings the focus to area 0 and so causes the question.
    WhenFocused = [&AskedWithTheFocus](QAccessibleInterface* Area) {
        AskedWithTheFocus = Area->text(QAccessible::Description);
    };
    Focus();
    EXPECT_EQ(AskedWithTheFocus, "");
    Settle();
    EXPECT_EQ(Heard.Child(0)->text(QAccessible::Description), "Na rade je biely.");
    EXPECT_EQ(Heard.Child(1)->text(QAccessible::Description), "Na rade je biely.");

    // Told, then left before the screen reader got to it.
    WhenFocused = nullptr;
    Heard.SetFocus(2);
    Settle();
    Heard.SetFocus(3);
    Settle();
    // By now area 2 was told about 1600 ms ago and left about 800 ms ago, yet its first question
    // still gets no description. Asked again 600 ms later, it gives the text.
    EXPECT_EQ(Heard.Child(2)->text(QAccessible::Description), "");
    QTest::qWait(600);
    EXPECT_EQ(Heard.Child(2)->text(QAccessible::Description), "Na rade je biely.");
}

// Shown nowhere: the board's parts are no widgets, and the announcements no children.
TEST_F(BoardPartsTest, NothingNewShowsOnTheScreen) {
    Focus();
    // Made on the board itself and not on Heard, because what is checked is the board's own
    // children, both as widgets and as seen through Seen.
    Board->Announce("Hodil si 3 a 5.");
    QCoreApplication::processEvents();
    EXPECT_TRUE(Board->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(Seen->childCount(), 4);
    for (int I = 0; I < Seen->childCount(); ++I)
        EXPECT_EQ(Seen->child(I)->role(), QAccessible::ListItem);
}

class BoardPaintTest : public BoardTest {
protected:
    // Folder is declared before the bitmaps, so it is in place when this body saves and loads
    // files by their bare names.
    BoardPaintTest() {
        for (const auto& [Name, Colour] : {std::pair("red.bmp", Qt::red), {"blue.bmp", Qt::blue}}) {
            QImage Plain(4, 4, QImage::Format_RGB888);
            Plain.fill(Colour);
            EXPECT_TRUE(Plain.save(Name, "BMP"));
        }
        Red.LoadFromFile("red.bmp");
        Blue.LoadFromFile("blue.bmp");
        // Lets the paints that come from showing the window happen before the filter is installed,
        // so that the count starts at zero for the test.
        QApplication::processEvents();
        Board->installEventFilter(&Counter);
    }

    // Paints of the board, once the events that follow the drawing have run.
    int PaintsAfterEvents() {
        // Gives a second, unwanted repaint time to arrive and be counted, so an expected count
        // also means that no more came.
        QTest::qWait(20);
        QApplication::processEvents();
        return Counter.Paints;
    }

    // The board's pixel as the window on screen shows it (grab() would paint anew).
    QColor OnScreen(int X, int Y) {
        const QImage Shown = Host.screen()->grabWindow(Host.winId()).toImage();
        return Shown.pixelColor(Board->mapTo(&Host, QPoint(X, Y)));
    }

    struct PaintCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* Event) override {
            Paints += Event->type() == QEvent::Paint;
            // Lets the event go on to the board. Returning true would swallow the paint that is
            // being counted.
            return false;
        }
    };

    WorkFolder Folder;
    TBitmap Red;
    TBitmap Blue;
    PaintCounter Counter;
};

TEST_F(BoardPaintTest, DrawingOnTheCanvasRepaintsOnceAndShowsTheSurface) {
    // Both drawings happen before any event is processed, so their repaint requests must merge
    // into one paint. The pixel at (21, 11) lies in the second bitmap, which covers x 20 to 23 and
    // y 10 to 13.
    Board->Canvas()->Draw(10, 10, Red);
    Board->Canvas()->Draw(20, 10, Red);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Counter.Paints > 0; }));
    EXPECT_EQ(PaintsAfterEvents(), 1);
    EXPECT_EQ(Board->grab().toImage().pixelColor(21, 11), QColor(Qt::red));
}

TEST_F(BoardPaintTest, EveryRoundOfDrawingAfterAPaintIsPaintedAgain) {
    for (int Round = 1; Round <= 3; ++Round) {
        // The last of the 31 bitmaps starts at x 150 and covers 150 to 153, so the pixel at 151
        // shows whether the end of the round reached the screen. The colour changes with each
        // round, so a picture left from the round before would be noticed.
        for (int I = 0; I < 31; ++I)
            Board->Canvas()->Draw(I * 5, 10, Round % 2 == 1 ? Red : Blue);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Counter.Paints == Round; }));
        EXPECT_EQ(OnScreen(151, 11), Round % 2 == 1 ? QColor(Qt::red) : QColor(Qt::blue));
    }
    EXPECT_EQ(PaintsAfterEvents(), 3);
}

TEST_F(BoardPaintTest, DrawingWhileHiddenShowsWhenShownAndLaterDrawingStillRepaints) {
    Host.hide();
    // A hidden widget is not painted, so no paint follows this drawing until the window shows
    // again. It must neither be lost nor keep the later blue drawing from asking for a repaint.
    Board->Canvas()->Draw(10, 10, Red);
    Host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Host));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Counter.Paints > 0; }));
    EXPECT_EQ(OnScreen(11, 11), QColor(Qt::red));
    // Showing a window may take more than one paint, so the next check counts from here and not
    // from zero.
    const int Shown = PaintsAfterEvents();
    Board->Canvas()->Draw(10, 10, Blue);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Counter.Paints == Shown + 1; }));
    EXPECT_EQ(OnScreen(11, 11), QColor(Qt::blue));
}

TEST_F(BoardPaintTest, FocusFrameIsShownOverTheCanvasAndNeverDrawnIntoIt) {
    // Covers the whole board in red: 154 columns fit 616 exactly, and the 49th row starts at y 192
    // and runs past the bottom edge at 195.
    for (int X = 0; X < BoardWidth; X += 4)
        for (int Y = 0; Y < BoardHeight; Y += 4)
            Board->Canvas()->Draw(X, Y, Red);
    // A separate copy, to compare with the surface after the frame has been set and again after it
    // has been removed.
    const QImage Canvas = Board->Canvas()->Surface().copy();
    Board->SetFocusFrame(TRect{10, 20, 40, 60});
    const QImage Shown = Board->grab().toImage();
    struct Case {
        int X;
        int Y;
        QColor Colour;
    };
    // The frame is 4 pixels thick and lies inside its rectangle: black at x 10, yellow at 11 and
    // 12, black at 13, and the canvas from 14 on. The right and bottom edges are left out, so (39,
    // 59) is the last black corner and (40, 60) is canvas again.
    for (const Case& Each :
         {Case{10, 20, Qt::black}, Case{11, 21, QColor(255, 214, 0)},
          Case{12, 40, QColor(255, 214, 0)}, Case{13, 23, Qt::black}, Case{39, 59, Qt::black},
          Case{36, 56, Qt::black}, Case{14, 24, Qt::red}, Case{25, 40, Qt::red},
          Case{40, 60, Qt::red}, Case{9, 19, Qt::red}})
        EXPECT_EQ(Shown.pixelColor(Each.X, Each.Y), Each.Colour) << Each.X << "," << Each.Y;
    EXPECT_EQ(Board->Canvas()->Surface(), Canvas);

    Board->SetFocusFrame(std::nullopt);
    // The grab may come in another pixel format, so it is converted before the whole images are
    // compared. Equality means that the frame left nothing behind.
    EXPECT_EQ(Board->grab().toImage().convertToFormat(Canvas.format()), Canvas);
}

// --- Label -----------------------------------------------------------------------

TEST(LabelTest, AutoSizeKeepsLeftEdgeAndTextIsReadable) {
    QWidget Host;
    // Declared after its parent, so it is destroyed first and takes itself out of the parent's
    // children. In the other order the parent would try to delete an object on the stack.
    TLabel Label(&Host);
    Label.move(288, 16);
    Label.SetCaption("Kocka");
    const int Narrow = Label.width();
    Label.SetCaption("6, 6, 6, 6");
    EXPECT_EQ(Label.pos(), QPoint(288, 16));
    EXPECT_GT(Label.width(), Narrow);
    EXPECT_GE(Label.width(), Label.fontMetrics().horizontalAdvance("6, 6, 6, 6"));
    EXPECT_EQ(Label.Caption(), "6, 6, 6, 6");
    EXPECT_EQ(AccessibleName(&Label), "6, 6, 6, 6");
}

TEST(LabelTest, PaintsItsRectangleInTheWindowColourOverWhatLiesBelow) {
    QWidget Host;
    QPalette Window = Host.palette();
    Window.setColor(QPalette::Window, QColor(200, 200, 190));
    Host.setPalette(Window);
    Host.resize(100, 40);
    // Created before the label and so stacked beneath it, filled with red. The label's top left
    // corner must show the host's window colour, where a transparent label would let the red
    // through.
    QWidget Below(&Host);
    QPalette Red = Below.palette();
    Red.setColor(QPalette::Window, Qt::red);
    Below.setPalette(Red);
    Below.setAutoFillBackground(true);
    Below.setGeometry(0, 0, 100, 40);
    TLabel Label(&Host);
    Label.move(10, 10);
    Label.SetCaption("Kocka");
    const QImage Shot = Host.grab().toImage();
    EXPECT_EQ(Shot.pixelColor(Label.x(), Label.y()), QColor(200, 200, 190));
}

// --- Menu ------------------------------------------------------------------------

TEST(MenuTest, ClickRunsTheHandlerOnlyWhileEnabled) {
    TMenuItem Item("Hádž");
    std::vector<TObject*> Senders;
    Item.OnClick = [&](TObject* Sender) { Senders.push_back(Sender); };
    Item.Click();
    Item.SetEnabled(false);
    Item.Click();
    EXPECT_FALSE(Item.Enabled());
    ASSERT_EQ(Senders.size(), 1u);
    // The handler's sender is the item's action, not the TMenuItem, so a handler that compares
    // senders has to compare with Action().
    EXPECT_EQ(Senders[0], Item.Action());
}

TEST(MenuTest, ShortCutValuesAreFunctionKeys) {
    TMenuItem Item("Nová Hra");
    Item.SetShortCut(VirtualKeyF2);
    EXPECT_EQ(Item.ShortCut(), VirtualKeyF2);
    EXPECT_EQ(Item.Action()->shortcut(), QKeySequence(Qt::Key_F2));
    Item.SetShortCut(112);
    EXPECT_EQ(Item.Action()->shortcut(), QKeySequence(Qt::Key_F1));
    Item.SetShortCut(123);
    EXPECT_EQ(Item.Action()->shortcut(), QKeySequence(Qt::Key_F12));
    // Zero takes the shortcut away. A value that is no function key, such as 0x41, throws and must
    // leave the value as it was, which is why 0 is read back afterwards.
    Item.SetShortCut(0);
    EXPECT_TRUE(Item.Action()->shortcut().isEmpty());
    EXPECT_THROW(Item.SetShortCut(0x41), Exception);
    EXPECT_EQ(Item.ShortCut(), 0);
}

class FormTest : public testing::Test {
protected:
    FormTest() { Form.show(); }

    // Shortcuts and keyboard focus work only in the active window, so this comes before keys are
    // sent, and again after a box has taken the activation away.
    void Activate() {
        Form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    }

    SampleForm Form;
    int NewGames = 0;
    int Throws = 0;
};

TEST_F(FormTest, F2RunsItsItemInASubmenuOnlyWhileEnabled) {
    Activate();
    Form.NewGame.OnClick = [this](TObject*) { ++NewGames; };
    // The item sits in a submenu that is closed, so its shortcut has to work without the menu
    // being opened.
    QTest::keyClick(Form.windowHandle(), Qt::Key_F2);
    EXPECT_EQ(NewGames, 1);
    Form.NewGame.SetEnabled(false);
    QTest::keyClick(Form.windowHandle(), Qt::Key_F2);
    EXPECT_EQ(NewGames, 1);
}

TEST_F(FormTest, NeitherShortcutNorBoardReachTheWindowWhileABoxWaits) {
    Activate();
    Form.NewGame.OnClick = [this](TObject*) { ++NewGames; };
    int Presses = 0;
    Form.Board->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++Presses; };
    // The board lies within the form beside the menu bar, so its position is converted to the
    // form's coordinates, in which the click is sent.
    const QPoint OnBoard = Form.Board->mapTo(&Form, QPoint(100, 100));
    // Runs while MessageBoxA below is waiting. F2 goes to the box as well as to the form, so a
    // shortcut that is active across the whole application would be caught too. Return then
    // answers the box and lets the test go on.
    WhenBoxShows([&](QMessageBox& Box) {
        QTest::keyClick(Box.windowHandle(), Qt::Key_F2);
        QTest::keyClick(Form.windowHandle(), Qt::Key_F2);
        QTest::mouseClick(Form.windowHandle(), Qt::LeftButton, {}, OnBoard);
        QTest::keyClick(&Box, Qt::Key_Return);
    });
    MessageBoxA(&Form, "Prajete si uložiť hru???", "Zarivet - Ukladám...", MB_YESNO);
    EXPECT_EQ(NewGames, 0);
    EXPECT_EQ(Presses, 0);

    // The same key and click now count once each. This shows that the box was what held them back,
    // and that those sent while it was open were dropped rather than delivered late.
    Activate();
    QTest::keyClick(Form.windowHandle(), Qt::Key_F2);
    QTest::mouseClick(Form.windowHandle(), Qt::LeftButton, {}, OnBoard);
    EXPECT_EQ(NewGames, 1);
    EXPECT_EQ(Presses, 1);
}

TEST_F(FormTest, CommandOnTheBarRunsByMouseOnlyWhileEnabled) {
    Activate();
    Form.Throw.OnClick = [this](TObject*) { ++Throws; };
    const QPoint Centre = Form.Menu->actionGeometry(Form.Throw.Action()).center();
    QTest::mouseClick(Form.Menu, Qt::LeftButton, {}, Centre);
    EXPECT_EQ(Throws, 1);
    Form.Throw.SetEnabled(false);
    QTest::mouseClick(Form.Menu, Qt::LeftButton, {}, Centre);
    EXPECT_EQ(Throws, 1);
}

TEST_F(FormTest, MenuBarTextsAreReadable) {
    QAccessibleInterface* Bar = QAccessible::queryAccessibleInterface(Form.Menu);
    ASSERT_NE(Bar, nullptr);
    ASSERT_EQ(Bar->childCount(), 2);
    EXPECT_EQ(Bar->child(0)->text(QAccessible::Name), "Súbor");
    EXPECT_EQ(Bar->child(1)->text(QAccessible::Name), "Hádž");
    QAccessibleInterface* File = QAccessible::queryAccessibleInterface(Form.File.Action()->menu());
    ASSERT_NE(File, nullptr);
    ASSERT_EQ(File->childCount(), 2);
    EXPECT_EQ(File->child(0)->text(QAccessible::Name), "Nová Hra");
    EXPECT_EQ(File->child(1)->text(QAccessible::Name), "Ulož");
}

TEST_F(FormTest, MenuIsUsedWithTheKeyboardAloneAndGivesTheKeyboardBack) {
    Activate();
    Form.Board->setFocus();
    std::string Ran;
    Form.NewGame.OnClick = [&](TObject*) { Ran += "new "; };
    Form.Save.OnClick = [&](TObject*) { Ran += "save "; };
    Form.Throw.OnClick = [&](TObject*) { Ran += "throw "; };
    // F10 or Alt moves to "Súbor" on the bar. Down opens its submenu on the first item, so a
    // second Down reaches "Ulož", and Right goes on to "Hádž" even from the open submenu. In the
    // submenu the first Escape closes it and the second leaves the bar.
    struct Case {
        std::vector<Qt::Key> Keys;
        std::string Ran;
    };
    // clang-format off
    const Case Cases[] = {
        {{Qt::Key_F10, Qt::Key_Return, Qt::Key_Return}, "new "},
        {{Qt::Key_F10, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "save "},
        {{Qt::Key_F10, Qt::Key_Right, Qt::Key_Return}, "throw "},
        {{Qt::Key_F10, Qt::Key_Right, Qt::Key_Space}, "throw "},
        {{Qt::Key_Alt, Qt::Key_Right, Qt::Key_Return}, "throw "},
        {{Qt::Key_Alt, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "save "},
        {{Qt::Key_F10, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return}, "throw "},
        {{Qt::Key_F10, Qt::Key_Escape}, ""},
        {{Qt::Key_F10, Qt::Key_Down, Qt::Key_Escape, Qt::Key_Escape}, ""},
        {{Qt::Key_F10, Qt::Key_F10}, ""},
    };
    // clang-format on
    for (const Case& Each : Cases) {
        std::string Keys;
        for (Qt::Key Key : Each.Keys)
            Keys += QKeySequence(Key).toString().toStdString() + " ";
        SCOPED_TRACE(Keys);
        Ran.clear();
        for (Qt::Key Key : Each.Keys)
            QTest::keyClick(Form.windowHandle(), Key);
        EXPECT_EQ(Ran, Each.Ran);
        // The menu must be closed and the board focused again after each case, which is also the
        // state the next case starts from.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), Form.Board);
    }
}

TEST_F(FormTest, ClientAreaFitsTheBoardAndTitleBarHasNoCloseBox) {
    EXPECT_EQ(Form.Client()->size(), QSize(BoardWidth, BoardHeight));
    const Qt::WindowFlags Flags = Form.windowFlags();
    EXPECT_TRUE(Flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(Flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(Flags.testFlag(Qt::WindowMaximizeButtonHint));
    // With this flag Qt takes the title bar hints as they are given. Without it, it may add its
    // default buttons, the close box among them.
    EXPECT_TRUE(Flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(Flags.testFlag(Qt::WindowCloseButtonHint));
    Form.SetCaption("Na rade je čierny");
    EXPECT_EQ(Form.windowTitle(), "Na rade je čierny");
}

// --- Application -----------------------------------------------------------------

class ApplicationTest : public testing::Test {
protected:
    // Done in the destructor so that the switch is also reset when an ASSERT ends a test early.
    ~ApplicationTest() override { SampleForm::FailCreate = false; }

    RecordedBoxes Boxes;
    SampleForm* Form = nullptr;
    int Destroyed = 0;
};

TEST_F(ApplicationTest, ErrorInAHandlerIsShownAndTheLoopGoesOn) {
    Application->CreateForm(Form);
    Form->DestroyCount = &Destroyed;
    ASSERT_EQ(Application->MainForm(), Form);
    Form->NewGame.OnClick = [](TObject*) { throw EInOutError("File access denied", EACCES); };
    int Throws = 0;
    Form->Throw.OnClick = [&](TObject*) { ++Throws; };
    // The second step is queued from inside the first, after the handler has thrown. That it runs
    // at all shows that trigger() returned normally and that the loop is still turning.
    Later(Form, [this] {
        Form->NewGame.Action()->trigger();
        Later(Form, [this] {
            Form->Throw.Action()->trigger();
            Form->Close();
        });
    });
    // Blocks until the form is closed. After it the checks read the test's own counters and not
    // the form, which has been destroyed by then.
    Application->Run();

    EXPECT_EQ(Throws, 1);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, "File access denied");
    EXPECT_EQ(Boxes.Shown[0].Caption, "Zarivet");
    EXPECT_EQ(Boxes.Shown[0].Type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(Destroyed, 1);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(ApplicationTest, FailedCreationIsShownAndTheWindowStillOpens) {
    SampleForm::FailCreate = true;
    Application->CreateForm(Form);
    Form->DestroyCount = &Destroyed;
    EXPECT_EQ(Form->Created, 1);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Application->MainForm(), Form);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, "File not found");
    EXPECT_EQ(Boxes.Shown[0].Type, MB_OK | MB_ICONERROR);

    // A failed create handler does not end the program: the form is still the main one, runs in
    // the loop and is destroyed once.
    Later(Form, [this] { Form->Close(); });
    Application->Run();
    EXPECT_EQ(Destroyed, 1);
}

TEST_F(ApplicationTest, CloseFromTheWindowManagerEndsTheLoopWithoutAQuestion) {
    Application->CreateForm(Form);
    Form->DestroyCount = &Destroyed;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form));
    // Closes the native window, as a request from the desktop does, and so takes another way in
    // than Form->Close().
    Later(Form, [this] { Form->windowHandle()->close(); });
    Application->Run();
    EXPECT_TRUE(Boxes.Shown.empty());
    EXPECT_EQ(Destroyed, 1);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST(ApplicationSignals, WritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
    // A write beyond the limit raises SIGXFSZ, which by default ends the process. The write fails
    // with EFBIG only if that signal is ignored or handled, so this has to come first.
    Application->Initialize();
    WorkFolder Folder;
    rlimit Previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Previous), 0);
    rlimit Small = Previous;
    // Lowers the soft limit alone, because an unprivileged process could not raise the hard limit
    // again afterwards.
    Small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Small), 0);
    const int File = open("big", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const char Bytes[32] = {};
    // The first write of 32 bytes is cut to the 16 that still fit and succeeds. The second starts
    // at the limit, can write nothing and fails.
    const ssize_t First = write(File, Bytes, sizeof Bytes);
    const ssize_t Second = write(File, Bytes, sizeof Bytes);
    // Saved at once, since close() and setrlimit() may change errno. The old limit is back before
    // the checks, so it cannot affect output that they write to a file.
    const int Error = errno;
    close(File);
    setrlimit(RLIMIT_FSIZE, &Previous);
    EXPECT_EQ(First, 16);
    EXPECT_EQ(Second, -1);
    EXPECT_EQ(Error, EFBIG);
}

TEST(ApplicationIdentity, NamesTheDesktopEntryThatIsInstalled) {
    // Qt wants this name without its suffix, so ".desktop" is added for the lookup. Desktops use
    // the name to match a window with its installed entry.
    const QString Entry = QGuiApplication::desktopFileName();
    ASSERT_FALSE(Entry.isEmpty());
    EXPECT_TRUE(QFile::exists(QStringLiteral(ZARIVET_PACKAGING_DIR "/") + Entry + ".desktop"))
        << Entry.toStdString();
}

// --- Message boxes and the shell -------------------------------------------------

TEST(DialogSeams, StandInForTheBoxAndTheBrowser) {
    RecordedBoxes Boxes;
    Boxes.Answer = IDNO;
    QWidget Owner;
    EXPECT_EQ(MessageBoxA(&Owner, "Prajete si načítať hru???", "Zarivet - Načítavam...", MB_YESNO),
              IDNO);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Owner, &Owner);
    EXPECT_EQ(Boxes.Shown[0].Text, "Prajete si načítať hru???");
    EXPECT_EQ(Boxes.Shown[0].Caption, "Zarivet - Načítavam...");
    EXPECT_EQ(Boxes.Shown[0].Type, MB_YESNO);

    std::vector<std::string> Opened;
    SetShellExecuteHandler(
        [&](HWND, const std::string& Operation, const std::string& File, int ShowCommand) {
            Opened.push_back(Operation + " " + File + " " + std::to_string(ShowCommand));
        });
    ShellExecuteA(&Owner, "open", "https://zarivet.example.org/", nullptr, nullptr, SW_SHOWNORMAL);
    // The handler holds a reference to the local list, so it must be removed before the test ends.
    SetShellExecuteHandler(nullptr);
    EXPECT_EQ(Opened, std::vector<std::string>{"open https://zarivet.example.org/ 1"});
}

// A web address is opened as it is; a file name is the file in the working directory,
// as the game's own page in the game folder.
TEST(DialogSeams, ShellExecuteOpensAnAddressOrAFileOfTheWorkingDirectory) {
    EXPECT_EQ(ShellExecuteAddress("https://zarivet.example.org/"), "https://zarivet.example.org/");
    const QString Folder = QDir::currentPath();
    EXPECT_EQ(ShellExecuteAddress("zarivet.html"),
              QUrl::fromLocalFile(Folder + "/zarivet.html").toString().toStdString());
    // Written with a space and an accented letter, which must be percent-encoded in the address:
    // "stránka hry.html" ends up as "str%C3%A1nka%20hry.html".
    EXPECT_EQ(ShellExecuteAddress("stránka hry.html"),
              QUrl::fromLocalFile(Folder + "/stránka hry.html")
                  .toString(QUrl::FullyEncoded)
                  .toStdString());
}

// Values copied while the box is open, because the box is gone once MessageBoxA returns. Icon
// starts as Information, which no test expects, so a box that was never looked at is noticed.
struct SeenBox {
    QMessageBox::Icon Icon = QMessageBox::Information;
    QString Title;
    QString Text;
    QStringList Buttons;
    bool FirstIsDefault = false;
    bool Modal = false;
    QWidget* Parent = nullptr;
    bool OpenAfterEscape = false;
    bool OpenAfterClose = false;
};

SeenBox Look(QMessageBox& Box) {
    SeenBox Seen;
    Seen.Icon = Box.icon();
    Seen.Title = Box.windowTitle();
    // QMessageBox gives its text label this object name. Reading the label's accessible name
    // checks what a screen reader gets and not just the property that was set.
    Seen.Text = AccessibleName(Box.findChild<QLabel*>("qt_msgbox_label"));
    for (QAbstractButton* Button : Box.buttons())
        Seen.Buttons << AccessibleName(Button);
    Seen.FirstIsDefault = Box.defaultButton() == Box.buttons().value(0);
    Seen.Modal = Box.isModal();
    Seen.Parent = Box.parentWidget();
    return Seen;
}

class RealBoxTest : public testing::Test {
protected:
    // No recorder is set here, so the boxes are real and block their caller. Each test therefore
    // calls WhenBoxShows before MessageBoxA.
    RealBoxTest() {
        Application->Initialize();
        Owner.show();
    }
    QWidget Owner;
    SeenBox Seen;
};

TEST_F(RealBoxTest, QuestionHasSlovakYesAndNoWithYesDefaultAndNoIcon) {
    WhenBoxShows([this](QMessageBox& Box) {
        Seen = Look(Box);
        QTest::keyClick(&Box, Qt::Key_Return);
    });
    EXPECT_EQ(MessageBoxA(&Owner, "Naozaj chcete skončiť hru???", "Zarivet - Koniec", MB_YESNO),
              IDYES);
    EXPECT_EQ(Seen.Icon, QMessageBox::NoIcon);
    EXPECT_EQ(Seen.Title, "Zarivet - Koniec");
    EXPECT_EQ(Seen.Text, "Naozaj chcete skončiť hru???");
    EXPECT_EQ(Seen.Buttons, QStringList({"Áno", "Nie"}));
    EXPECT_TRUE(Seen.FirstIsDefault);
    EXPECT_TRUE(Seen.Modal);
    EXPECT_EQ(Seen.Parent, &Owner);
}

TEST_F(RealBoxTest, QuestionIgnoresEscapeAndCloseUntilAnswered) {
    WhenBoxShows([this](QMessageBox& Box) {
        QTest::keyClick(&Box, Qt::Key_Escape);
        // Noted between the attempts, because both must leave the box open. The click on No is
        // then the one action that answers it.
        Seen.OpenAfterEscape = Box.isVisible();
        Box.close();
        Seen.OpenAfterClose = Box.isVisible();
        QTest::mouseClick(Box.button(QMessageBox::No), Qt::LeftButton);
    });
    EXPECT_EQ(MessageBoxA(&Owner, "Snažíš sa podvádzať?", "Použiť len v nutnom prípade", MB_YESNO),
              IDNO);
    EXPECT_TRUE(Seen.OpenAfterEscape);
    EXPECT_TRUE(Seen.OpenAfterClose);
}

TEST_F(RealBoxTest, NoticeHasOneOkButtonAndEscapeMeansOk) {
    WhenBoxShows([this](QMessageBox& Box) {
        Seen = Look(Box);
        QTest::keyClick(&Box, Qt::Key_Escape);
    });
    EXPECT_EQ(MessageBoxA(&Owner, "Hru vytvoril X\r\n\r\nverzia 1.00", "Zarivet - O Hre", MB_OK),
              IDOK);
    EXPECT_EQ(Seen.Icon, QMessageBox::NoIcon);
    EXPECT_EQ(Seen.Buttons, QStringList({"OK"}));
    // The text is passed in with carriage returns, and each "\r\n" must arrive in the label as a
    // single "\n".
    EXPECT_EQ(Seen.Text, "Hru vytvoril X\n\nverzia 1.00");
}

TEST_F(RealBoxTest, QuestionIsAnsweredWithTheKeyboardAlone) {
    // The focus starts on "Áno", so Return or Space at once means yes. One Tab or Right moves to
    // "Nie", where Return must press the focused button and not the original default, and a second
    // Tab wraps round to "Áno".
    struct Case {
        std::vector<Qt::Key> Keys;
        int Answer;
    };
    // clang-format off
    const Case Cases[] = {
        {{Qt::Key_Return}, IDYES},
        {{Qt::Key_Space}, IDYES},
        {{Qt::Key_Tab, Qt::Key_Space}, IDNO},
        {{Qt::Key_Tab, Qt::Key_Return}, IDNO},
        {{Qt::Key_Right, Qt::Key_Return}, IDNO},
        {{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}, IDYES},
    };
    // clang-format on
    for (const Case& Each : Cases) {
        // Each may be captured by reference because MessageBoxA does not return before the box is
        // answered, so the loop cannot move on while the keys are being sent.
        WhenBoxShows([&Each](QMessageBox& Box) {
            for (Qt::Key Key : Each.Keys)
                QTest::keyClick(Box.windowHandle(), Key);
        });
        EXPECT_EQ(
            MessageBoxA(&Owner, "Snažíš sa podvádzať?", "Použiť len v nutnom prípade", MB_YESNO),
            Each.Answer)
            << Each.Keys.size() << " keys";
    }
}

TEST_F(RealBoxTest, ErrorBoxHasTheErrorIconAndKeepsTextPlain) {
    WhenBoxShows([this](QMessageBox& Box) {
        Seen = Look(Box);
        QTest::keyClick(&Box, Qt::Key_Return);
    });
    // A path may contain something that looks like a tag. Shown as rich text, the "<b>" would
    // disappear from the message, so the label must give it back unchanged. This box also has no
    // owner.
    EXPECT_EQ(
        MessageBoxA(nullptr, "Cannot open file \"/tmp/<b>.bmp\".", "Zarivet", MB_OK | MB_ICONERROR),
        IDOK);
    EXPECT_EQ(Seen.Icon, QMessageBox::Critical);
    EXPECT_EQ(Seen.Text, "Cannot open file \"/tmp/<b>.bmp\".");
}

TEST_F(RealBoxTest, ErrorWhileTheWindowIsDestroyedAfterTheLoopIsStillShown) {
    SampleForm* Form = nullptr;
    Application->CreateForm(Form);
    // Takes the place of the sample form's own destroy handler and throws when the main loop is
    // already over. The error box has to run a loop of its own, in which the polling timer still
    // fires and can answer it.
    Form->OnDestroy = [](TObject*) { throw Exception("File access denied"); };
    WhenBoxShows([this](QMessageBox& Box) {
        Seen = Look(Box);
        QTest::keyClick(&Box, Qt::Key_Return);
    });
    Later(Form, [Form] { Form->Close(); });
    Application->Run();
    EXPECT_EQ(Seen.Text, "File access denied");
    EXPECT_EQ(Seen.Title, "Zarivet");
    EXPECT_EQ(Seen.Icon, QMessageBox::Critical);
}

} // namespace
