// The real window's keys under a real Wayland compositor. Weston runs nested in Xvfb,
// so that its seat has a keyboard and a pointer: the compositor gives the window the
// keyboard as a desktop does, and xdotool types and clicks through that seat, so every
// key and press reaches the window as the compositor delivers it.
#include "platform/Settings.h"
#include "platform/TitleBar.h"
#include "tests/BoardOnScreen.h"
#include "tests/ChildProcess.h"
#include "tests/WaylandTests.h"
#include "tests/WindowFixture.h"
#include "tests/XClient.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Room for the window at 2×, not at 3×.
constexpr int ScreenWidth = 1400;
constexpr int ScreenHeight = 800;

// A generous guard against a hang, never a measure: each wait ends on its state.
constexpr int Patience = 30000;

// The desktop that main starts for every test.
struct Desktop {
    int Scale = 1;
    std::string XDisplay;
    Weston* Compositor = nullptr;
    QPoint Output; // the compositor's output window on the X screen
};
Desktop Nest;

bool Xdotool(const std::vector<std::string>& Arguments) {
    std::vector<std::string> Command{"xdotool"};
    Command.insert(Command.end(), Arguments.begin(), Arguments.end());
    Child Tool(Command, {"DISPLAY=" + Nest.XDisplay});
    // A loaded machine may keep it waiting for the pointer (--sync) a long time.
    return Tool.WaitFor(30s) == std::optional<int>(0);
}

// The pointer on the compositor's panel, in its top right corner, away from every window
// and clear of the pictures of the board. Weston follows the X pointer by its moves, and
// takes its place whole only when it comes in over the output window, so it comes in
// from beside that window.
bool ParkThePointer() {
    const QPoint Beside = Nest.Output + QPoint(ScreenWidth * Nest.Scale + 8, 1);
    const QPoint Corner = Nest.Output + QPoint(ScreenWidth * Nest.Scale - 1, 1);
    return Xdotool({"mousemove", "--sync", std::to_string(Beside.x()), std::to_string(Beside.y()),
                    "mousemove", "--sync", std::to_string(Corner.x()), std::to_string(Corner.y())});
}

std::string ShotName(const std::string& Name) {
    return std::string(ZARIVET_SCREENSHOT_DIR "/wayland-keys-") + Name + "-scale" +
           std::to_string(Nest.Scale) + ".png";
}

// The smallest rectangle that holds every dark pixel of the picture.
QRect Ink(const QImage& Picture) {
    QRect Box;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            if (qGray(Picture.pixel(X, Y)) < 96)
                Box |= QRect(X, Y, 1, 1);
    return Box;
}

// Whether Part shows somewhere in Shot, pixel for pixel.
bool Shows(const QImage& Shot, const QImage& Part) {
    if (Shot.isNull() || Part.isNull())
        return false;
    const QImage Screen = Shot.convertToFormat(QImage::Format_RGB32);
    const QImage Wanted = Part.convertToFormat(QImage::Format_RGB32);
    const int Row = Wanted.width() * 4;
    for (int Top = 0; Top + Wanted.height() <= Screen.height(); ++Top)
        for (int Left = 0; Left + Wanted.width() <= Screen.width(); ++Left) {
            bool Matches = true;
            for (int Y = 0; Matches && Y < Wanted.height(); ++Y)
                Matches = std::memcmp(Screen.constScanLine(Top + Y) + Left * 4,
                                      Wanted.constScanLine(Y), Row) == 0;
            if (Matches)
                return true;
        }
    return false;
}

class EventRecorder : public QObject {
public:
    explicit EventRecorder(std::vector<QEvent::Type>& Types) : Types(Types) {}
    bool eventFilter(QObject*, QEvent* Event) override {
        Types.push_back(Event->type());
        return false;
    }

private:
    std::vector<QEvent::Type>& Types;
};

class WaylandKeys : public MainWindow {
protected:
    WaylandKeys() {
        // Every test starts at 1×, whatever the one before it left.
        std::filesystem::remove_all(std::filesystem::path(SettingsFileName()).parent_path());
    }

    // Opened as the program opens it; only the compositor can make it active, by giving
    // it the keyboard.
    void OpenOnTheDesktop() {
        Open();
        // Not qWaitForWindowActive: Qt's Wayland platform claims no activation, so that
        // would wait for the window to be shown only.
        ASSERT_TRUE(Until([&] { return QGuiApplication::focusWindow() == Form->windowHandle(); }))
            << "the compositor gave the window no keyboard";
        EXPECT_TRUE(Form->isActiveWindow());
    }

    // Keys typed on the seat's keyboard, named as xdotool names them.
    static void Type(const std::vector<std::string>& Keys) {
        std::vector<std::string> Arguments{"key"};
        Arguments.insert(Arguments.end(), Keys.begin(), Keys.end());
        ASSERT_TRUE(Xdotool(Arguments));
    }

    template <typename Condition> static bool Until(Condition Holds) {
        return QTest::qWaitFor(Holds, Patience);
    }

    static QImage Screenshot() { return Nest.Compositor->Screenshot(); }

    // The compositor places a new window anywhere; a player makes room for the zoom by
    // dragging the window by its title bar to the left edge of the screen.
    void MoveToTheLeftEdge() {
        const std::optional<QPoint> Found = BoardOnScreen(Nest.Scale, "before-move");
        ASSERT_TRUE(Found) << "see " << ShotName("before-move");
        TTitleBar* Title = Form->TitleBar();
        ASSERT_NE(Title, nullptr);
        const QPoint Grip =
            Title->mapTo(Form.get(), QPoint(Title->width() / 2, Title->height() / 2));
        const QPoint From =
            Nest.Output + *Found + (Grip - Form->Image1->mapTo(Form.get(), QPoint())) * Nest.Scale;
        std::vector<QEvent::Type> Seen;
        EventRecorder Recorder(Seen);
        Form->windowHandle()->installEventFilter(&Recorder);
        ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(From.x()),
                             std::to_string(From.y()), "mousedown", "1"}));
        // The window asks to be moved once it has the press; the compositor's grab then
        // takes the pointer from it.
        EXPECT_TRUE(Until([&] {
            return std::find(Seen.begin(), Seen.end(), QEvent::Leave) != Seen.end();
        })) << "the compositor did not start moving the window";
        ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(From.x() - Found->x()),
                             std::to_string(From.y()), "mouseup", "1"}));
        Form->windowHandle()->removeEventFilter(&Recorder);
        ASSERT_TRUE(ParkThePointer());
        const std::optional<QPoint> Moved = BoardOnScreen(Nest.Scale, "moved");
        ASSERT_TRUE(Moved) << "see " << ShotName("moved");
        ASSERT_EQ(Moved->x(), 0) << "see " << ShotName("moved");
    }

    // Where the board shows on the screen, each of its pixels a Size × Size square.
    std::optional<QPoint> BoardOnScreen(int Size, const std::string& Name) {
        QImage Shot;
        std::optional<QPoint> Found;
        Until([&] {
            Shot = Screenshot();
            Found = FindBoard(Shot, Form->Image1->Canvas()->Surface(), Size);
            return Found.has_value();
        });
        Shot.save(QString::fromStdString(ShotName(Name)), "PNG");
        return Found;
    }
};

// The window is active once mapped, F1 opens the rules in a window of their own that
// the compositor shows and gives the keyboard, the board's keys read the rules, and
// Escape gives the keyboard back to the board with the turn exactly as it was.
TEST_F(WaylandKeys, F1ShowsTheRulesOverTheFormAndEscapeClosesThemLeavingTheTurn) {
    OpenOnTheDesktop();
    const TTurnInHand Turn = LiftInANewTurn();
    ASSERT_TRUE(Hra->Holding);
    ASSERT_TRUE(BoardOnScreen(Nest.Scale, "before-f1")) << "see " << ShotName("before-f1");

    Type({"F1"});
    ASSERT_TRUE(Until([&] {
        return Form->Rules != nullptr && Form->Rules->isVisible() &&
               QGuiApplication::focusWindow() == Form->Rules->windowHandle();
    })) << "F1 showed no rules that have the keyboard";
    EXPECT_EQ(Form->Rules->windowTitle(), "Pravidlá");
    EXPECT_EQ(Form->Rules->windowHandle()->transientParent(), Form->windowHandle());
    EXPECT_FALSE(Form->Rules->windowFlags().testFlag(Qt::FramelessWindowHint))
        << "the desktop may decorate it";
    auto* View = Form->Rules->findChild<QTextEdit*>();
    ASSERT_NE(View, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), View);

    // The first lines of the rules on the compositor's screen, right of the blinking caret.
    const QImage Top = View->viewport()
                           ->grab(QRect(16, 0, View->viewport()->width() - 32, 100))
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
    const QRect Lines = Ink(Top);
    ASSERT_FALSE(Lines.isEmpty()) << "no text at the top of the rules";
    const QImage Text = Top.copy(Lines);
    QImage Shot;
    EXPECT_TRUE(Until([&] { return Shows(Shot = Screenshot(), Text); }))
        << "the rules are not on the screen; see " << ShotName("rules");
    Shot.save(QString::fromStdString(ShotName("rules")), "PNG");

    // The board's keys read the rules instead while these have the keyboard.
    Type({"Return", "space", "h", "k", "n", "Left", "End", "F2", "Escape"});
    ASSERT_TRUE(Until([&] {
        return !Form->Rules->isVisible() && QGuiApplication::focusWindow() == Form->windowHandle();
    })) << "Escape did not close the rules and give the keyboard back";
    EXPECT_EQ(QApplication::focusWidget(), Form->Image1);
    EXPECT_TRUE(Until([&] {
        Shot = Screenshot();
        return !Shows(Shot, Text) && FindBoard(Shot, Turn.Board, Nest.Scale);
    })) << "the rules stay on the screen or the board is not shown; see "
        << ShotName("after-escape");
    Shot.save(QString::fromStdString(ShotName("after-escape")), "PNG");
    ExpectTheTurnGoesOnAsItWas(Turn);
}

// F10 as the seat types it shows the chosen heading of the menu bar on the compositor's
// screen, Right moves it, and Escape leaves the bar as it was.
TEST_F(WaylandKeys, F10ShowsTheChosenHeadingOnTheScreenAndRightMovesIt) {
    OpenOnTheDesktop();
    const auto Bar = [&] {
        return Form->MainMenu1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage Plain = Bar();
    ASSERT_TRUE(BoardOnScreen(Nest.Scale, "before-f10")) << "see " << ShotName("before-f10");

    Type({"F10"});
    QImage OnFirst;
    ASSERT_TRUE(Until([&] { return (OnFirst = Bar()) != Plain; })) << "F10 changed no pixel";
    QImage Shot;
    EXPECT_TRUE(Until([&] { return Shows(Shot = Screenshot(), OnFirst); }))
        << "see " << ShotName("f10");
    Shot.save(QString::fromStdString(ShotName("f10")), "PNG");

    Type({"Right"});
    QImage OnSecond;
    ASSERT_TRUE(Until([&] { return (OnSecond = Bar()) != OnFirst; })) << "Right moved nothing";
    EXPECT_NE(OnSecond, Plain);
    EXPECT_TRUE(Until([&] { return Shows(Shot = Screenshot(), OnSecond); }))
        << "see " << ShotName("f10-right");
    Shot.save(QString::fromStdString(ShotName("f10-right")), "PNG");

    Type({"Escape"});
    EXPECT_TRUE(Until([&] { return Bar() == Plain && Shows(Screenshot(), Plain); }))
        << "Escape did not leave the menu bar";
}

// Each zoom key as the seat types it: the window the width of the board at the zoom, the
// board on the screen in squares of the zoom at the desktop's scale, and a press through
// the seat's pointer on the first or the last screen pixel of a board pixel's square
// reaching that board pixel.
TEST_F(WaylandKeys, TheZoomKeysZoomTheBoardOnTheScreenAndPressesReachTheirBoardPixel) {
    OpenOnTheDesktop();
    ASSERT_NO_FATAL_FAILURE(MoveToTheLeftEdge());
    int ZoomKeys = 0;
    const auto Zoom = Form->OnZoomKey;
    Form->OnZoomKey = [&](TObject* Sender, TZoomKey Key) {
        ++ZoomKeys;
        Zoom(Sender, Key);
    };
    std::vector<QPoint> Presses;
    Form->Image1->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
        Presses.emplace_back(X, Y);
    };
    const QPoint Target(583, 154);
    struct Step {
        const char* Key;
        int Zoom;
    };
    // clang-format off
    const Step Steps[] = {
        {"ctrl+plus",  2},
        {"ctrl+plus",  2}, // 3 × 616 pixels are wider than the screen
        {"ctrl+minus", 1},
        {"ctrl+equal", 2},
        {"ctrl+0",     1},
    };
    // clang-format on
    for (const Step& Each : Steps) {
        SCOPED_TRACE(testing::Message() << Each.Key << " to " << Each.Zoom << "×");
        const int Before = ZoomKeys;
        Type({Each.Key});
        ASSERT_TRUE(Until([&] { return ZoomKeys > Before; })) << "the key reached no zoom key";
        EXPECT_EQ(ZoomKeys, Before + 1);
        EXPECT_EQ(Form->Zoom(), Each.Zoom);
        EXPECT_EQ(Form->Image1->Zoom(), Each.Zoom);
        EXPECT_TRUE(Until([&] { return Form->width() == Layout::BoardWidth * Each.Zoom; }));
        EXPECT_EQ(Form->Client()->size(),
                  QSize(Layout::BoardWidth, Layout::BoardHeight) * Each.Zoom);

        const int Size = Nest.Scale * Each.Zoom; // screen pixels a board pixel
        const std::string Name = std::string("zoom") + std::to_string(Each.Zoom);
        const std::optional<QPoint> Found = BoardOnScreen(Size, Name);
        ASSERT_TRUE(Found) << "see " << ShotName(Name);
        for (const QPoint Corner : {QPoint(0, 0), QPoint(Size - 1, Size - 1)}) {
            SCOPED_TRACE(testing::Message() << "screen pixel " << Corner.x() << " of the square");
            Presses.clear();
            const QPoint At = Nest.Output + *Found + Target * Size + Corner;
            ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(At.x()),
                                 std::to_string(At.y()), "click", "1"}));
            ASSERT_TRUE(Until([&] { return !Presses.empty(); })) << "the press reached no board";
            EXPECT_EQ(Presses, std::vector<QPoint>{Target});
            ASSERT_TRUE(ParkThePointer());
        }
    }
    EXPECT_TRUE(Boxes.empty());
}

} // namespace

// Qt's Wayland platform leaves some of libwayland's objects, and the seat keyboard's
// compose state of libxkbcommon, behind when the application ends, which the leak
// checker of the sanitizer build would report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libwayland-client.so\nleak:libxkbcommon.so\n";
}

namespace {

// Xvfb, Weston nested in it with the keyboard on its output window, and the tests as
// its client; the tests' status, or 1 when the desktop cannot be had.
int RunOnTheDesktop(int argc, char** argv) {
    std::unique_ptr<Child> Server;
    // Room beside the compositor's output window for the pointer; no key repeated by
    // the X server, whatever time a loaded machine takes to let it go.
    Nest.XDisplay = StartXvfb(Server, {"-screen", "0",
                                       std::to_string(ScreenWidth * Nest.Scale + 16) + "x" +
                                           std::to_string(ScreenHeight * Nest.Scale) + "x24",
                                       "-r"});
    if (Nest.XDisplay.empty()) {
        std::cerr << "Xvfb did not start\n";
        return 1;
    }
    Weston Compositor(Nest.Scale, ScreenWidth, ScreenHeight, Nest.XDisplay);
    if (!Compositor.Running()) {
        std::cerr << "Weston did not start:\n" << Compositor.Log();
        return 1;
    }
    Nest.Compositor = &Compositor;
    {
        // The keys go to the compositor's output window, wherever the pointer is.
        const XClient Screen(Nest.XDisplay);
        unsigned long Output = 0;
        for (int Tries = 0; Output == 0 && Tries < 600; ++Tries) {
            Output = Screen.FindWindow("Weston Compositor - screen0");
            if (Output == 0)
                std::this_thread::sleep_for(50ms);
        }
        if (Output == 0 || !Xdotool({"windowfocus", "--sync", std::to_string(Output)})) {
            std::cerr << "the compositor's output window cannot have the keyboard\n";
            return 1;
        }
        Nest.Output = Screen.Origin(Output);
    }
    if (!ParkThePointer()) {
        std::cerr << "xdotool cannot move the pointer\n";
        return 1;
    }
    return RunTestsUnder(Compositor, argc, argv, [&Server] { Server.reset(); });
}

} // namespace

int main(int argc, char** argv) {
    AdoptOrphans();
    Nest.Scale = std::max(qEnvironmentVariableIntValue("ZARIVET_WAYLAND_SCALE"), 1);
    // The zoom keys write a setting: never into the player's own.
    char Configuration[] = "/tmp/zarivet-config-XXXXXX";
    if (mkdtemp(Configuration) == nullptr)
        return 1;
    ::setenv("XDG_CONFIG_HOME", Configuration, 1);
    int Status = RunOnTheDesktop(argc, argv);
    if (!ChildrenLeft(std::chrono::seconds(10)).empty()) {
        std::cerr << "processes of the compositor are left over\n";
        Status = 1;
    }
    std::error_code Ignored;
    std::filesystem::remove_all(Configuration, Ignored);
    return Status;
}
