// The real program under real window managers on an X server of their own, Openbox and
// Mutter (that of Debian's default desktop): where the window stands, the menu bar
// chosen from the keyboard, the boxes' captions, and a close from the desktop.
#include "tests/ChildProcess.h"
#include "tests/Fixtures.h"
#include "tests/XClient.h"

#include <QImage>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
#include <vector>

// After the others: Xlib's macros (None, Bool, Status) would spoil their names.
#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// No session bus, as in the other end-to-end tests: libdbus would try to start one.
const std::string NoSessionBus = "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zarivet-bus";

bool WaitUntil(const std::function<bool()>& Done, std::chrono::seconds Wait = 20s) {
    const auto Deadline = Clock::now() + Wait;
    while (!Done()) {
        if (Clock::now() >= Deadline)
            return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// A folder of its own, for the window manager's home and configuration.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string Pattern = (std::filesystem::temp_directory_path() / "zarivet-wm-XXXXXX");
        if (mkdtemp(Pattern.data()) != nullptr)
            Path = Pattern;
    }
    ~TemporaryFolder() {
        std::error_code Ignored;
        if (!Path.empty())
            std::filesystem::remove_all(Path, Ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string Path;
};

// Xvfb with a window manager as Debian sets it up, and the program started in a game
// folder.
class WindowManagerDesktop : public testing::Test {
protected:
    // The window manager's command line.
    virtual std::vector<std::string> Command() const = 0;

    void SetUp() override {
        AdoptOrphans();
        Folder.CopyData();
        DisplayName = StartXvfb(Server, {"-screen", "0", "1920x1080x24"});
        ASSERT_FALSE(DisplayName.empty()) << "Xvfb did not start";
        Connection = XOpenDisplay(DisplayName.c_str());
        ASSERT_NE(Connection, nullptr);
        Root = DefaultRootWindow(Connection);
        const std::string Runtime = Home.Path + "/runtime";
        ASSERT_TRUE(std::filesystem::create_directory(Runtime));
        std::filesystem::permissions(Runtime, std::filesystem::perms::owner_all);
        WindowManager = std::make_unique<Child>(
            Command(), std::vector<std::string>{"DISPLAY=" + DisplayName, "HOME=" + Home.Path,
                                                "XDG_CONFIG_HOME=" + Home.Path + "/config",
                                                "XDG_CACHE_HOME=" + Home.Path + "/cache",
                                                "XDG_RUNTIME_DIR=" + Runtime, NoSessionBus});
        const Atom Selection = XInternAtom(Connection, "WM_S0", False);
        ASSERT_TRUE(WaitUntil([&] { return XGetSelectionOwner(Connection, Selection) != None; }))
            << Command()[0] << " did not start";
        Desktop = std::make_unique<XClient>(DisplayName);
        Program =
            std::make_unique<Child>(std::vector<std::string>{ZARIVET_PROGRAM},
                                    std::vector<std::string>{"DISPLAY=" + DisplayName,
                                                             "QT_QPA_PLATFORM=xcb", NoSessionBus});
        Main = WaitForClient("Form1");
        ASSERT_NE(Main, 0u) << "no window titled Form1";
    }

    void TearDown() override {
        Program.reset();
        WindowManager.reset();
        if (Connection != nullptr)
            XCloseDisplay(Connection);
        Desktop.reset();
        Server.reset();
        EXPECT_EQ(ChildrenLeft(10s), std::vector<pid_t>()) << "processes left over";
    }

    // The numbers of a property of 32-bit items.
    std::vector<long> Numbers(Window Of, const char* Property) const {
        Atom Type = 0;
        int Format = 0;
        unsigned long Count = 0;
        unsigned long Left = 0;
        unsigned char* Bytes = nullptr;
        std::vector<long> Values;
        if (XGetWindowProperty(Connection, Of, XInternAtom(Connection, Property, False), 0, 1024,
                               False, AnyPropertyType, &Type, &Format, &Count, &Left,
                               &Bytes) == Success &&
            Bytes != nullptr) {
            if (Format == 32)
                Values.assign(reinterpret_cast<long*>(Bytes),
                              reinterpret_cast<long*>(Bytes) + Count);
            XFree(Bytes);
        }
        return Values;
    }

    // A client the window manager manages, by its title; 0 when there is none.
    Window FindClient(const std::string& Title) const {
        for (const long Client : Numbers(Root, "_NET_CLIENT_LIST"))
            if (Desktop->TitleOf(static_cast<Window>(Client)) == Title)
                return static_cast<Window>(Client);
        return 0;
    }

    Window WaitForClient(const std::string& Title, std::chrono::seconds Wait = 30s) const {
        Window Found = 0;
        WaitUntil([&] { return (Found = FindClient(Title)) != 0; }, Wait);
        return Found;
    }

    // The window manager's frame around a client: its child of the root window.
    Window FrameOf(Window Client) const {
        Window Current = Client;
        for (;;) {
            Window RootOfTree = 0;
            Window Parent = 0;
            Window* Children = nullptr;
            unsigned Count = 0;
            if (XQueryTree(Connection, Current, &RootOfTree, &Parent, &Children, &Count) == 0)
                return 0;
            if (Children != nullptr)
                XFree(Children);
            if (Parent == Root || Parent == 0)
                return Current;
            Current = Parent;
        }
    }

    QRect GeometryOf(Window Of) const {
        Window RootOfTree = 0;
        int X = 0;
        int Y = 0;
        unsigned Width = 0;
        unsigned Height = 0;
        unsigned Border = 0;
        unsigned Depth = 0;
        if (XGetGeometry(Connection, Of, &RootOfTree, &X, &Y, &Width, &Height, &Border, &Depth) ==
            0)
            return {};
        Window Covering = 0;
        XTranslateCoordinates(Connection, Of, Root, 0, 0, &X, &Y, &Covering);
        return {X, Y, static_cast<int>(Width), static_cast<int>(Height)};
    }

    void XDoTool(std::vector<std::string> Arguments) const {
        Arguments.insert(Arguments.begin(), "xdotool");
        Child Tool(Arguments, {"DISPLAY=" + DisplayName});
        ASSERT_EQ(Tool.WaitFor(30s), std::optional<int>(0)) << Arguments[1];
    }

    void Keys(const std::vector<std::string>& Names) const {
        std::vector<std::string> Arguments{"key"};
        Arguments.insert(Arguments.end(), Names.begin(), Names.end());
        XDoTool(Arguments);
    }

    void Focus(Window Client) const {
        XDoTool({"windowactivate", "--sync", std::to_string(Client)});
    }

    // A picture of the client that differs from Before, once one shows.
    QImage WaitForChange(Window Client, const QImage& Before) const {
        QImage Shot;
        WaitUntil([&] { return (Shot = Desktop->Grab(Client)) != Before && !Shot.isNull(); });
        return Shot;
    }

    bool HasTheKeyboard(Window Client) const {
        Window Focused = 0;
        int Revert = 0;
        XGetInputFocus(Connection, &Focused, &Revert);
        return Focused == Client;
    }

    // The title bar of a client's frame, drawn as that of the window with the focus.
    QImage ActiveTitleBar(Window Client, int TitleHeight) const {
        Focus(Client);
        QImage Last;
        QImage Bar;
        WaitUntil([&] {
            Last = Bar;
            const QRect Frame = GeometryOf(FrameOf(Client));
            Bar = Desktop->Grab(Root).copy(Frame.x(), Frame.y(), Frame.width(), TitleHeight);
            return !Bar.isNull() && Bar == Last;
        });
        return Bar;
    }

    TemporaryFolder Home;
    WorkFolder Folder;
    std::unique_ptr<Child> Server;
    std::string DisplayName;
    Display* Connection = nullptr;
    Window Root = 0;
    std::unique_ptr<Child> WindowManager;
    std::unique_ptr<XClient> Desktop;
    std::unique_ptr<Child> Program;
    Window Main = 0;
};

class UnderOpenbox : public WindowManagerDesktop {
protected:
    std::vector<std::string> Command() const override { return {"openbox", "--sm-disable"}; }
};

struct WindowManagerCase {
    const char* Name;
    std::vector<std::string> Command;
};

void PrintTo(const WindowManagerCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class UnderEachWindowManager : public WindowManagerDesktop,
                               public testing::WithParamInterface<WindowManagerCase> {
protected:
    std::vector<std::string> Command() const override { return GetParam().Command; }
};

// The title bar is where a player looks for whose turn it is: the frame, not only the
// client area, stands at the corner, also once the window has grown by a zoom.
TEST_P(UnderEachWindowManager, TheWholeWindowStandsAtTheTopLeftCornerAtEveryZoom) {
    const std::vector<long> Extents = Numbers(Main, "_NET_FRAME_EXTENTS");
    ASSERT_EQ(Extents.size(), 4u) << "left, right, top, bottom";
    EXPECT_GT(Extents[2], 0) << "a title bar";
    const QPoint Frame(static_cast<int>(Extents[0]), static_cast<int>(Extents[2]));
    const QRect Client = GeometryOf(Main);
    EXPECT_EQ(Client.topLeft() - Frame, QPoint(0, 0));

    Focus(Main);
    Keys({"ctrl+plus"});
    ASSERT_TRUE(WaitUntil([&] { return GeometryOf(Main).width() > Client.width(); }))
        << "Ctrl+plus did not zoom";
    EXPECT_EQ(GeometryOf(Main).topLeft() - Frame, QPoint(0, 0));
}

// A close the desktop asks for, as its close button does, asks as "Ukončiť" does. "Nie"
// keeps the game, and the board has the keyboard again; "Áno" ends the program.
TEST_P(UnderEachWindowManager, ACloseRequestAsksFirstAndNieKeepsTheGameWithTheKeyboard) {
    Focus(Main);
    Keys({"F2"});
    ASSERT_NE(WaitForClient("Na rade je biely", 10s), 0u) << "F2 started no game";
    const std::string QuickSave = Folder.Read("quicksave.poz");

    Desktop->RequestClose(Main);
    ASSERT_NE(WaitForClient("Zarivet - Koniec", 10s), 0u) << "the close asked nothing";
    Keys({"n"});
    ASSERT_TRUE(WaitUntil([&] { return FindClient("Zarivet - Koniec") == 0; }))
        << "\"Nie\" did not close the question";
    EXPECT_EQ(FindClient("Na rade je biely"), Main) << "the game ended";
    EXPECT_EQ(Folder.Read("quicksave.poz"), QuickSave);
    // The window manager gives the keyboard back to the window, and the board takes the
    // keys without a click: H throws, K asks to end the turn with the dice left, and
    // "Nie" ends it.
    EXPECT_TRUE(WaitUntil([&] { return HasTheKeyboard(Main); })) << "the keyboard stayed away";
    Keys({"h", "k"});
    ASSERT_NE(WaitForClient("Použiť len v nutnom prípade", 10s), 0u)
        << "the board did not get the keyboard back";
    Keys({"n"});
    EXPECT_NE(WaitForClient("Na rade je čierny", 10s), 0u) << "the turn did not pass";

    Desktop->RequestClose(Main);
    ASSERT_NE(WaitForClient("Zarivet - Koniec", 10s), 0u) << "the second close asked nothing";
    Keys({"Return"});
    EXPECT_EQ(Program->WaitFor(20s), std::optional<int>(0)) << "\"Áno\" did not end the game";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Debian, UnderEachWindowManager, testing::Values(
    WindowManagerCase{"Openbox", {"openbox", "--sm-disable"}},
    WindowManagerCase{"Mutter", {"mutter", "--x11", "--replace", "--sm-disable"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });
// clang-format on

// The columns of the menu bar in which two pictures of the window differ.
std::pair<int, int> ChangedColumns(const QImage& Before, const QImage& After, int MenuHeight) {
    int First = -1;
    int Last = -1;
    for (int X = 0; X < std::min(Before.width(), After.width()); ++X)
        for (int Y = 0; Y < MenuHeight; ++Y)
            if (Before.pixel(X, Y) != After.pixel(X, Y)) {
                First = First < 0 ? X : First;
                Last = X;
                break;
            }
    return {First, Last};
}

// A sighted keyboard player sees which heading F10 or Alt chose, and it follows Left
// and Right; Escape leaves the bar as it was.
TEST_F(UnderOpenbox, F10AndAltShowTheSelectedHeadingAndLeftAndRightMoveIt) {
    Focus(Main);
    Keys({"F2"});
    ASSERT_NE(WaitForClient("Na rade je biely", 10s), 0u) << "F2 started no game";
    // The menu bar stands above the board, which is 195 pixels high.
    const int MenuHeight = GeometryOf(Main).height() - 195;
    ASSERT_GT(MenuHeight, 10);
    const QImage Before = Desktop->Grab(Main);
    ASSERT_FALSE(Before.isNull());

    Keys({"F10"});
    const QImage OnFirst = WaitForChange(Main, Before);
    const auto [FirstLeft, FirstRight] = ChangedColumns(Before, OnFirst, MenuHeight);
    ASSERT_GE(FirstLeft, 0) << "F10 changed nothing on the menu bar";
    EXPECT_LT(FirstRight, 80) << "only \"Súbor\" shows as selected";

    Keys({"Right"});
    const QImage OnSecond = WaitForChange(Main, OnFirst);
    const auto [SecondLeft, SecondRight] = ChangedColumns(Before, OnSecond, MenuHeight);
    EXPECT_GT(SecondLeft, FirstRight) << "the selection did not move right";
    EXPECT_GE(SecondRight, SecondLeft);
    Keys({"Left"});
    EXPECT_EQ(WaitForChange(Main, OnSecond), OnFirst) << "Left moved it back";

    Keys({"Escape"});
    EXPECT_EQ(WaitForChange(Main, OnFirst), Before) << "Escape left the menu bar";
    Keys({"alt"});
    EXPECT_EQ(WaitForChange(Main, Before), OnFirst) << "Alt selects as F10 does";
    Keys({"Escape"});
    EXPECT_EQ(WaitForChange(Main, OnFirst), Before);
}

// The caption as the window manager draws it whole: the part of a wide window's title
// bar that differs from the bar's own colour of its row, its icon and buttons aside.
QImage WholeCaption(const QImage& Bar) {
    const int Middle = Bar.width() / 2;
    int First = Bar.width();
    int Last = -1;
    for (int X = Bar.width() / 8; X < Bar.width() * 7 / 8; ++X)
        for (int Y = 0; Y < Bar.height(); ++Y)
            if (Bar.pixel(X, Y) != Bar.pixel(Bar.width() / 8, Y)) {
                First = std::min(First, X);
                Last = std::max(Last, X);
            }
    if (Last < First || First > Middle || Last < Middle - Bar.width() / 4)
        return {};
    return Bar.copy(First, 0, Last - First + 1, Bar.height());
}

bool Holds(const QImage& Bar, const QImage& Part) {
    for (int X = 0; X + Part.width() <= Bar.width(); ++X)
        if (Bar.copy(X, 0, Part.width(), Bar.height()) == Part)
            return true;
    return false;
}

// A window of the test's own, as wide as no caption needs, with that caption.
Window WideWindow(Display* Connection, const std::string& Caption) {
    const Window Wide =
        XCreateSimpleWindow(Connection, DefaultRootWindow(Connection), 0, 0, 1200, 60, 0, 0, 0);
    XChangeProperty(Connection, Wide, XInternAtom(Connection, "_NET_WM_NAME", False),
                    XInternAtom(Connection, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(Caption.data()),
                    static_cast<int>(Caption.size()));
    XMapWindow(Connection, Wide);
    XFlush(Connection);
    return Wide;
}

// Every box is wide enough for its caption in the window manager's title font: the
// caption a wide window shows whole stands whole in the box's title bar too.
TEST_F(UnderOpenbox, EveryBoxShowsItsWholeCaption) {
    Focus(Main);
    Keys({"F2"});
    ASSERT_NE(WaitForClient("Na rade je biely", 10s), 0u) << "F2 started no game";
    struct BoxCase {
        std::vector<std::string> Ask;
        std::string Caption;
        std::string Answer;
    };
    // clang-format off
    const std::vector<BoxCase> Cases = {
        {{"F10", "Down", "Down", "Return"}, "Zarivet - Ukladám...",        "Return"},
        {{},                                "Zarivet - Uložené",           "Return"},
        {{"h", "k"},                        "Použiť len v nutnom prípade", "Return"},
        {{"alt+F4"},                        "Zarivet - Koniec",            "n"},
    };
    // clang-format on
    for (const BoxCase& Case : Cases) {
        SCOPED_TRACE(Case.Caption);
        if (!Case.Ask.empty()) {
            EXPECT_TRUE(WaitUntil([&] { return HasTheKeyboard(Main); }));
            Keys(Case.Ask);
        }
        const Window Box = WaitForClient(Case.Caption, 10s);
        ASSERT_NE(Box, 0u) << "no box";
        const int TitleHeight = static_cast<int>(Numbers(Box, "_NET_FRAME_EXTENTS").at(2));
        const QImage Shown = ActiveTitleBar(Box, TitleHeight);

        const Window Wide = WideWindow(Connection, Case.Caption);
        ASSERT_TRUE(WaitUntil([&] { return FrameOf(Wide) != Wide; })) << "not framed";
        const QImage Whole = WholeCaption(ActiveTitleBar(Wide, TitleHeight));
        ASSERT_FALSE(Whole.isNull()) << "no caption on the wide window";
        EXPECT_TRUE(Holds(Shown, Whole)) << "the caption is cut";
        XDestroyWindow(Connection, Wide);
        XFlush(Connection);
        Focus(Box);
        Keys({Case.Answer});
        ASSERT_TRUE(WaitUntil([&] { return FindClient(Case.Caption) == 0; }));
    }
}

// Openbox's own ways to close a window, its key and the close button it draws although
// the window asks for none, ask first too.
TEST_F(UnderOpenbox, AltF4AndTheCloseButtonAskFirst) {
    Focus(Main);
    Keys({"alt+F4"});
    ASSERT_NE(WaitForClient("Zarivet - Koniec", 10s), 0u) << "Alt+F4 asked nothing";
    Keys({"n"});
    ASSERT_TRUE(WaitUntil([&] { return FindClient("Zarivet - Koniec") == 0; }))
        << "\"Nie\" did not close the question";
    EXPECT_EQ(FindClient("Form1"), Main) << "the game ended";

    // The close button Openbox draws at the frame's top right corner.
    const QRect Frame = GeometryOf(FrameOf(Main));
    const long TitleHeight = Numbers(Main, "_NET_FRAME_EXTENTS").at(2);
    XDoTool({"mousemove", "--sync", std::to_string(Frame.right() - 11),
             std::to_string(Frame.top() + TitleHeight / 2), "click", "1"});
    ASSERT_NE(WaitForClient("Zarivet - Koniec", 10s), 0u) << "the close button asked nothing";
    Keys({"Return"});
    EXPECT_EQ(Program->WaitFor(20s), std::optional<int>(0)) << "\"Áno\" did not end the game";
}

// "Ukončiť" answered "Áno" closes at once: the question is not asked twice.
TEST_F(UnderOpenbox, UkoncitAsksOnce) {
    Focus(Main);
    Keys({"F10", "Left", "Return"});
    ASSERT_NE(WaitForClient("Zarivet - Koniec", 10s), 0u) << "\"Ukončiť\" asked nothing";
    Keys({"Return"});
    EXPECT_EQ(Program->WaitFor(20s), std::optional<int>(0));
}

// The end of a session does not wait for the question's answer.
TEST_F(UnderOpenbox, TheSessionsEndDoesNotWaitOnTheQuestion) {
    Focus(Main);
    Keys({"alt+F4"});
    ASSERT_NE(WaitForClient("Zarivet - Koniec", 10s), 0u) << "Alt+F4 asked nothing";
    Program->Terminate();
    EXPECT_EQ(Program->WaitFor(20s), std::optional<int>(128 + SIGTERM));
}

} // namespace
