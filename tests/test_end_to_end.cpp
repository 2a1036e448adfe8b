// Starts the real program on a desktop of its own, under X11 (Xvfb) and under Wayland
// (Weston with no screen), at scale 1 and 2, and checks what a player sees against the
// board that the game draws.
#include "game/Layout.h"
#include "game/PositionFile.h"
#include "tests/BoardOnScreen.h"
#include "tests/ChildProcess.h"
#include "tests/GameFixture.h"
#include "tests/Weston.h"
#include "tests/XClient.h"

#include <QImage>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The test's desktop has no session bus. Left unset, libdbus would start one through
// the X server for Qt's accessibility: a process that outlives the test, and memory
// that the leak checker of the sanitizer build reports.
const std::string NoSessionBus = "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zarivet-bus";

// Points of the board that nothing covers in the starting position, and the
// centres of a white and a black checker.
struct Expectation {
    int X;
    int Y;
    QRgb Colour;
};

std::vector<Expectation> StartingView() {
    const QImage Board(ZARIVET_DATA_DIR "/board.bmp", "BMP");
    const QImage WhiteChecker(ZARIVET_DATA_DIR "/biely.bmp", "BMP");
    const QImage BlackChecker(ZARIVET_DATA_DIR "/cierny.bmp", "BMP");
    std::vector<Expectation> View;
    for (const auto& [X, Y] : {std::pair(3, 100), std::pair(100, 40), std::pair(515, 40),
                               std::pair(Layout::PointX(2), 120), std::pair(608, 120)})
        View.push_back({X, Y, Board.pixel(X, Y)});
    View.push_back({Layout::PointX(1), 166, WhiteChecker.pixel(11, 11)});
    View.push_back({Layout::PointX(24), 166, BlackChecker.pixel(11, 11)});
    return View;
}

bool ShowsTheStartingPosition(const QImage& Shot, int Scale) {
    if (Shot.width() < Layout::BoardWidth * Scale || Shot.height() < Layout::BoardHeight * Scale)
        return false;
    // Under X11 the board fills the bottom of the window's client area.
    const int Top = Shot.height() - Layout::BoardHeight * Scale;
    for (const Expectation& Each : StartingView())
        if ((Shot.pixel(Each.X * Scale, Top + Each.Y * Scale) & 0xffffff) !=
            (Each.Colour & 0xffffff))
            return false;
    return true;
}

// The board as the game draws it, built in a folder of its own; Play may move checkers.
QImage DrawnBoard(const TPosition* Position = nullptr,
                  const std::function<void(THra&)>& Play = nullptr) {
    GameFixture Fixture;
    const std::unique_ptr<THra> Game = Position ? Fixture.Build(*Position) : Fixture.Build();
    if (Play)
        Play(*Game);
    return Fixture.Canvas.Surface().copy();
}

// Rows of a rectangle of the picture that hold dark pixels: the height of its text.
int InkHeight(const QImage& Shot, const QRect& Area) {
    int Rows = 0;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
        bool Ink = false;
        for (int X = Area.left(); X <= Area.right() && !Ink; ++X)
            Ink = qGray(Shot.pixel(X, Y)) < 96;
        Rows += Ink;
    }
    return Rows;
}

// Text of the label and of the menu bar above the board shows, at the screen's scale;
// the label's at the zoom too, the menu bar's as the desktop draws it.
void ExpectReadableTexts(const QImage& Shot, QPoint Board, int Scale, int Zoom = 1) {
    const QRect Label(Board + DiceFrameInside.topLeft() * Scale * Zoom,
                      DiceFrameInside.size() * Scale * Zoom);
    EXPECT_GE(InkHeight(Shot, Label), 7 * Scale * Zoom) << "the dice label";
    const int MenuHeight = 18;
    const QRect Menu(Board.x(), Board.y() - MenuHeight * Scale, Layout::BoardWidth * Scale * Zoom,
                     MenuHeight * Scale);
    ASSERT_GE(Menu.top(), 0);
    EXPECT_GE(InkHeight(Shot, Menu), 8 * Scale) << "the menu bar";
    EXPECT_LE(InkHeight(Shot, Menu), 14 * Scale) << "the menu bar is not zoomed";
}

std::string ShotName(const std::string& Session) {
    return std::string(ZARIVET_SCREENSHOT_DIR "/end-to-end") + (Session.empty() ? "" : "-") +
           Session + ".png";
}

// Takes pictures until the board shows as expected or 30 seconds have passed.
template <typename TakeShot>
std::optional<QPoint> WaitForBoard(TakeShot Take, const QImage& Board, int Scale,
                                   const std::string& Session, QImage* Last = nullptr) {
    const auto Deadline = Clock::now() + 30s;
    QImage Shot;
    std::optional<QPoint> Found;
    while (!Found && Clock::now() < Deadline) {
        Shot = Take();
        Found = FindBoard(Shot, Board, Scale);
        if (!Found)
            std::this_thread::sleep_for(100ms);
    }
    Shot.save(QString::fromStdString(ShotName(Session)), "PNG");
    if (Last)
        *Last = Shot;
    return Found;
}

// The window of that title, once it shows within Wait; 0 if it does not.
unsigned long WaitForWindow(const XClient& Desktop, const std::string& Title,
                            std::chrono::seconds Wait = 30s) {
    unsigned long Window = 0;
    const auto Deadline = Clock::now() + Wait;
    while (Window == 0 && Clock::now() < Deadline) {
        Window = Desktop.FindWindow(Title);
        std::this_thread::sleep_for(50ms);
    }
    return Window;
}

class EndToEnd : public testing::Test {
protected:
    EndToEnd() { AdoptOrphans(); }
    ~EndToEnd() override {
        EXPECT_EQ(ChildrenLeft(10s), std::vector<pid_t>()) << "processes left over";
    }
};

struct X11Session {
    const char* Name;
    int Scale;
};

class OnX11 : public EndToEnd, public testing::WithParamInterface<X11Session> {};

TEST_P(OnX11, TheProgramOpensShowsTheBoardAndClosesOnRequest) {
    const int Scale = GetParam().Scale;
    const QImage Board = DrawnBoard();
    WorkFolder Folder;
    Folder.CopyData();
    std::unique_ptr<Child> Server;
    // The screen must hold the whole window: X11 photographs only what is on it.
    const std::string DisplayName = StartXvfb(
        Server,
        {"-screen", "0", std::to_string(1024 * Scale) + "x" + std::to_string(768 * Scale) + "x24"});
    ASSERT_FALSE(DisplayName.empty()) << "Xvfb did not start";

    Child Program({ZARIVET_PROGRAM}, {"DISPLAY=" + DisplayName, "QT_QPA_PLATFORM=xcb", NoSessionBus,
                                      "QT_SCALE_FACTOR=" + std::to_string(Scale)});
    const XClient Desktop(DisplayName);
    ASSERT_TRUE(Desktop.Connected());

    const unsigned long Main = WaitForWindow(Desktop, "Form1");
    ASSERT_NE(Main, 0u) << "no window titled Form1";
    EXPECT_EQ(Folder.Read("quicksave.poz"), StartingPositionBytes);

    QImage Shot;
    const std::optional<QPoint> Found =
        WaitForBoard([&] { return Desktop.Grab(Main); }, Board, Scale, GetParam().Name, &Shot);
    ASSERT_TRUE(Found) << "see " << ShotName(GetParam().Name);
    EXPECT_TRUE(ShowsTheStartingPosition(Shot, Scale));
    EXPECT_EQ(Found->y() + Layout::BoardHeight * Scale, Shot.height()) << "board at the bottom";
    ExpectReadableTexts(Shot, *Found, Scale);

    Desktop.RequestClose(Main);
    EXPECT_EQ(Program.WaitFor(20s), std::optional<int>(0));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Scales, OnX11, testing::Values(
    X11Session{"", 1},
    X11Session{"x11-scale2", 2}),
    [](const auto& Info) { return "Scale" + std::to_string(Info.param.Scale); });
// clang-format on

std::map<std::string, std::string> FilesIn(const std::string& Path) {
    std::map<std::string, std::string> Files;
    for (const auto& Entry : std::filesystem::directory_iterator(Path))
        Files[Entry.path().filename().string()] = ReadBytes(Entry.path().string());
    return Files;
}

TEST_F(EndToEnd, ASecondCopyOnTheSameFolderIsRefusedAndOneAfterAKilledCopyStarts) {
    WorkFolder Folder;
    Folder.CopyData();
    std::unique_ptr<Child> Server;
    const std::string DisplayName = StartXvfb(Server);
    ASSERT_FALSE(DisplayName.empty()) << "Xvfb did not start";
    const XClient Desktop(DisplayName);
    ASSERT_TRUE(Desktop.Connected());
    const std::vector<std::string> Environment = {"DISPLAY=" + DisplayName, "QT_QPA_PLATFORM=xcb",
                                                  NoSessionBus};

    Child First({ZARIVET_PROGRAM}, Environment);
    const unsigned long FirstWindow = WaitForWindow(Desktop, "Form1");
    ASSERT_NE(FirstWindow, 0u) << "the first copy shows no window";
    const auto Files = FilesIn(Folder.Path);
    EXPECT_EQ(Files.count(".zarivet.lock"), 1u);

    Child Second({ZARIVET_PROGRAM}, Environment);
    const unsigned long Refusal = WaitForWindow(Desktop, "Zarivet");
    ASSERT_NE(Refusal, 0u) << "the second copy shows no error box";
    Desktop.RequestClose(Refusal);
    EXPECT_EQ(Second.WaitFor(20s), std::optional<int>(1));
    EXPECT_EQ(FilesIn(Folder.Path), Files);
    EXPECT_EQ(Desktop.FindWindow("Form1"), FirstWindow) << "the first copy plays on";

    ::kill(First.Id(), SIGKILL);
    EXPECT_EQ(First.WaitFor(20s), std::optional<int>(128 + SIGKILL));
    std::filesystem::remove("quicksave.poz");
    Child Third({ZARIVET_PROGRAM}, Environment);
    const unsigned long ThirdWindow = WaitForWindow(Desktop, "Form1");
    ASSERT_NE(ThirdWindow, 0u) << "a copy started after a killed one shows no window";
    EXPECT_EQ(Folder.Read("quicksave.poz"), StartingPositionBytes);
    Desktop.RequestClose(ThirdWindow);
    EXPECT_EQ(Third.WaitFor(20s), std::optional<int>(0));
}

// A turn of bearing off: white's last two checkers stand on point 24, so every die is
// capped to 1 and the move off the board is the same whatever the throw.
TPosition BearingOff() {
    return MakePosition(
        {{24, White, 2}, {PlaceWhiteOff, White, 13}, {1, Black, 5}, {2, Black, 5}, {3, Black, 5}},
        true);
}

// Board pixels on the very edge of what the presses aim at: the last pixel of the upper
// checker's box on point 24, and the last pixel of the board zone at white's tray.
// Rounded instead of cut off, a press on the right half of either misses.
constexpr QPoint LiftAt(583, 154);
constexpr QPoint CarryTo(400, 100);
constexpr QPoint DropAt(608, 172);

void Lift(THra& Game) {
    Game.Thrown = true;
    SetDice(Game, {1, 1, 0, 0});
    Game.PickUp(LiftAt.x(), LiftAt.y());
    Game.Redraw(CarryTo.x(), CarryTo.y());
}

void LiftAndBearOff(THra& Game) {
    Lift(Game);
    Game.Drop(DropAt.x(), DropAt.y());
    Game.StackPoints();
    Game.Redraw(DropAt.x(), DropAt.y());
}

// Runs xdotool on the display; whether it succeeded.
bool Xdotool(const std::string& DisplayName, const std::vector<std::string>& Arguments) {
    std::vector<std::string> Command{"xdotool"};
    Command.insert(Command.end(), Arguments.begin(), Arguments.end());
    Child Tool(Command, {"DISPLAY=" + DisplayName});
    return Tool.WaitFor(10s) == std::optional<int>(0);
}

// The middle of the Index-th text on the menu bar (0: "Súbor"), from its dark pixels.
std::optional<QPoint> MenuText(const QImage& Window, int MenuHeight, int Scale, int Index) {
    std::vector<std::pair<int, int>> Texts; // first and last column of each
    int Gap = 1000;
    for (int X = 0; X < Window.width(); ++X) {
        bool Ink = false;
        for (int Y = 0; Y < MenuHeight && !Ink; ++Y)
            Ink = qGray(Window.pixel(X, Y)) < 96;
        if (!Ink) {
            ++Gap;
            continue;
        }
        if (Gap > 6 * Scale)
            Texts.push_back({X, X});
        Texts.back().second = X;
        Gap = 0;
    }
    if (Index >= int(Texts.size()))
        return std::nullopt;
    return QPoint((Texts[Index].first + Texts[Index].second) / 2, MenuHeight / 2);
}

TEST_F(EndToEnd, AtScale2APressLiftsTheCheckerItIsOnAndDropsItWhereItIs) {
    constexpr int Scale = 2;
    const TPosition Position = BearingOff();
    const QImage Before = DrawnBoard(&Position);
    const QImage Lifted = DrawnBoard(&Position, Lift);
    const QImage BornOff = DrawnBoard(&Position, LiftAndBearOff);
    {
        // The presses sit on the edge: one board pixel further, both would miss.
        GameFixture Fixture;
        const std::unique_ptr<THra> Game = Fixture.Build(Position);
        LiftAndBearOff(*Game);
        EXPECT_EQ(Game->Places[PlaceWhiteOff]->Count, 14);
        Game->LoadFromFile("fixture.poz");
        Game->Thrown = true;
        Game->PickUp(LiftAt.x() + 1, LiftAt.y() + 1);
        EXPECT_FALSE(Game->Holding);
        Lift(*Game);
        Game->Drop(DropAt.x() + 1, DropAt.y() + 1);
        EXPECT_TRUE(Game->Holding);
    }

    WorkFolder Folder;
    Folder.CopyData();
    Folder.Write("Rozlozenie.poz", FormatPosition(Position));
    std::unique_ptr<Child> Server;
    const std::string DisplayName = StartXvfb(Server, {"-screen", "0", "2048x1536x24"});
    ASSERT_FALSE(DisplayName.empty()) << "Xvfb did not start";
    Child Program({ZARIVET_PROGRAM}, {"DISPLAY=" + DisplayName, "QT_QPA_PLATFORM=xcb", NoSessionBus,
                                      "QT_SCALE_FACTOR=" + std::to_string(Scale)});
    const XClient Desktop(DisplayName);
    ASSERT_TRUE(Desktop.Connected());
    const unsigned long Main = WaitForWindow(Desktop, "Form1");
    ASSERT_NE(Main, 0u) << "no window titled Form1";
    const auto Grab = [&] { return Desktop.Grab(Main); };
    const std::string Session = "x11-scale2-moves";
    ASSERT_TRUE(WaitForBoard(Grab, Before, Scale, Session)) << "see " << ShotName(Session);

    // F2 starts the game from the position in the folder, "Hádž" throws.
    ASSERT_TRUE(Xdotool(DisplayName, {"windowfocus", "--sync", std::to_string(Main)}));
    ASSERT_TRUE(Xdotool(DisplayName, {"key", "F2"}));
    const unsigned long Playing = WaitForWindow(Desktop, "Na rade je biely", 10s);
    ASSERT_EQ(Playing, Main) << "F2 started no game";
    const QImage Window = Desktop.Grab(Main);
    const int MenuHeight = Window.height() - Layout::BoardHeight * Scale;
    const std::optional<QPoint> Throw = MenuText(Window, MenuHeight, Scale, 1);
    ASSERT_TRUE(Throw) << "no second text on the menu bar";
    const QPoint Origin = Desktop.Origin(Main);
    // The screen pixel in the lower right quarter of a board pixel, as a mouse reaches it.
    const auto Press = [&](QPoint Screen, bool Click) {
        std::vector<std::string> Arguments{"mousemove", "--sync", std::to_string(Screen.x()),
                                           std::to_string(Screen.y())};
        if (Click)
            Arguments.insert(Arguments.end(), {"click", "1"});
        return Xdotool(DisplayName, Arguments);
    };
    const auto OnBoard = [&](QPoint Board) {
        return Origin + QPoint(0, MenuHeight) + Board * Scale + QPoint(Scale - 1, Scale - 1);
    };
    const QRect Label(QPoint(0, MenuHeight) + DiceFrameInside.topLeft() * Scale,
                      DiceFrameInside.size() * Scale);
    const QImage NoDice = Window.copy(Label);
    ASSERT_TRUE(Press(Origin + *Throw, true));
    bool Thrown = false;
    for (const auto Deadline = Clock::now() + 10s; !Thrown && Clock::now() < Deadline;)
        std::this_thread::sleep_for(50ms), Thrown = Desktop.Grab(Main).copy(Label) != NoDice;
    ASSERT_TRUE(Thrown) << "the dice label did not change";

    ASSERT_TRUE(Press(OnBoard(LiftAt), true));
    ASSERT_TRUE(Press(OnBoard(CarryTo), false));
    EXPECT_TRUE(WaitForBoard(Grab, Lifted, Scale, Session)) << "not lifted: " << ShotName(Session);
    ASSERT_TRUE(Press(OnBoard(DropAt), true));
    EXPECT_TRUE(WaitForBoard(Grab, BornOff, Scale, Session)) << "not off: " << ShotName(Session);

    Desktop.RequestClose(Main);
    EXPECT_EQ(Program.WaitFor(20s), std::optional<int>(0));
    EXPECT_EQ(Folder.Read("quicksave.poz"), FormatPosition(Position));
}

// The settings file of the program the tests start, in the configuration folder the
// tests run with.
std::string SettingsFile() {
    return std::string(std::getenv("XDG_CONFIG_HOME")) + "/zarivet/zarivet.conf";
}

void Remember(const std::string& Bytes) {
    std::filesystem::create_directories(std::filesystem::path(SettingsFile()).parent_path());
    std::FILE* File = std::fopen(SettingsFile().c_str(), "wb");
    ASSERT_NE(File, nullptr);
    std::fwrite(Bytes.data(), 1, Bytes.size(), File);
    std::fclose(File);
}

class ZoomedOnX11 : public EndToEnd, public testing::WithParamInterface<int> {};

// At each zoom the player makes with Ctrl+plus (Ctrl+= for the second), the board shows
// each board pixel as a square, and presses on the last screen pixel of a board pixel's
// square lift and bear off as at 1×. The zoom is there at the next start, also after
// the game was killed; a damaged setting is passed over.
TEST_P(ZoomedOnX11, KeysZoomTheBoardPressesHitTheirPixelAndTheZoomIsRemembered) {
    const int Scale = GetParam();
    const TPosition Position = BearingOff();
    const QImage Before = DrawnBoard(&Position);
    const QImage Lifted = DrawnBoard(&Position, Lift);
    const QImage BornOff = DrawnBoard(&Position, LiftAndBearOff);
    WorkFolder Folder;
    Folder.CopyData();
    Folder.Write("Rozlozenie.poz", FormatPosition(Position));
    std::unique_ptr<Child> Server;
    // Room for the window at 3×, not at 4×.
    const std::string DisplayName = StartXvfb(
        Server, {"-screen", "0",
                 std::to_string(1920 * Scale) + "x" + std::to_string(1080 * Scale) + "x24"});
    ASSERT_FALSE(DisplayName.empty()) << "Xvfb did not start";
    const std::vector<std::string> Environment = {"DISPLAY=" + DisplayName, "QT_QPA_PLATFORM=xcb",
                                                  NoSessionBus,
                                                  "QT_SCALE_FACTOR=" + std::to_string(Scale)};
    const XClient Desktop(DisplayName);
    ASSERT_TRUE(Desktop.Connected());
    const std::string Session = "x11-zoom-scale" + std::to_string(Scale);

    auto Program = std::make_unique<Child>(std::vector<std::string>{ZARIVET_PROGRAM}, Environment);
    const unsigned long Main = WaitForWindow(Desktop, "Form1");
    ASSERT_NE(Main, 0u) << "no window titled Form1";
    const auto Grab = [&] { return Desktop.Grab(Main); };
    ASSERT_TRUE(Xdotool(DisplayName, {"windowfocus", "--sync", std::to_string(Main)}));

    // F1 shows the rules in a window of their own at the desktop's scale; Escape closes
    // it and gives the keys back to the board's window, which takes F2 below.
    ASSERT_TRUE(Xdotool(DisplayName, {"key", "F1"}));
    const unsigned long Rules = WaitForWindow(Desktop, "Pravidlá", 10s);
    ASSERT_NE(Rules, 0u) << "F1 showed no window titled Pravidlá";
    EXPECT_EQ(Desktop.Grab(Rules).size(), QSize(560, 480) * Scale);
    ASSERT_TRUE(Xdotool(DisplayName, {"key", "Escape"}));
    bool Closed = false;
    for (const auto Deadline = Clock::now() + 10s; !Closed && Clock::now() < Deadline;)
        std::this_thread::sleep_for(50ms), Closed = Desktop.FindWindow("Pravidlá") == 0;
    EXPECT_TRUE(Closed) << "Escape did not close the rules";

    const char* const ZoomKeys[] = {"", "ctrl+plus", "ctrl+equal"};
    for (int Zoom = 1; Zoom <= 3; ++Zoom) {
        SCOPED_TRACE(testing::Message() << "zoom " << Zoom);
        const int Size = Scale * Zoom; // screen pixels a board pixel
        if (Zoom > 1) {
            ASSERT_TRUE(Xdotool(DisplayName, {"key", ZoomKeys[Zoom - 1]}));
        }
        // F2 starts the game from the position in the folder.
        ASSERT_TRUE(Xdotool(DisplayName, {"key", "F2"}));
        ASSERT_NE(WaitForWindow(Desktop, "Na rade je biely", 10s), 0u) << "F2 started no game";
        QImage Shot;
        const std::optional<QPoint> Found = WaitForBoard(Grab, Before, Size, Session, &Shot);
        ASSERT_TRUE(Found) << "see " << ShotName(Session);
        ExpectReadableTexts(Shot, *Found, Scale, Zoom);
        EXPECT_EQ(Found->x(), 0);
        EXPECT_EQ(Found->y() + Layout::BoardHeight * Size, Shot.height()) << "board at the bottom";
        EXPECT_EQ(Shot.width(), Layout::BoardWidth * Size) << "the window as wide as the board";

        // "Hádž" throws; the dice label shows the throw.
        const std::optional<QPoint> Throw = MenuText(Shot, Found->y(), Scale, 1);
        ASSERT_TRUE(Throw) << "no second text on the menu bar";
        const QPoint Origin = Desktop.Origin(Main);
        const auto Press = [&](QPoint Screen, bool Click) {
            std::vector<std::string> Arguments{"mousemove", "--sync", std::to_string(Screen.x()),
                                               std::to_string(Screen.y())};
            if (Click)
                Arguments.insert(Arguments.end(), {"click", "1"});
            return Xdotool(DisplayName, Arguments);
        };
        // The last screen pixel of the board pixel's square.
        const auto OnBoard = [&](QPoint Board) {
            return Origin + *Found + Board * Size + QPoint(Size - 1, Size - 1);
        };
        const QRect Label(*Found + DiceFrameInside.topLeft() * Size, DiceFrameInside.size() * Size);
        const QImage NoDice = Grab().copy(Label);
        ASSERT_TRUE(Press(Origin + *Throw, true));
        bool Thrown = false;
        for (const auto Deadline = Clock::now() + 10s; !Thrown && Clock::now() < Deadline;)
            std::this_thread::sleep_for(50ms), Thrown = Grab().copy(Label) != NoDice;
        ASSERT_TRUE(Thrown) << "the dice label did not change";

        ASSERT_TRUE(Press(OnBoard(LiftAt), true));
        ASSERT_TRUE(Press(OnBoard(CarryTo), false));
        EXPECT_TRUE(WaitForBoard(Grab, Lifted, Size, Session))
            << "not lifted: " << ShotName(Session);
        ASSERT_TRUE(Press(OnBoard(DropAt), true));
        EXPECT_TRUE(WaitForBoard(Grab, BornOff, Size, Session)) << "not off: " << ShotName(Session);
    }
    // Written when it changed: a game that is killed keeps it.
    EXPECT_EQ(ReadBytes(SettingsFile()), "zoom=3\n");
    ::kill(Program->Id(), SIGKILL);
    EXPECT_EQ(Program->WaitFor(20s), std::optional<int>(128 + SIGKILL));

    // The next start opens at 3×; one with a damaged setting at 1×.
    for (const auto& [Setting, Zoom] : {std::pair<std::string, int>("", 3), {"zoom=7\n", 1}}) {
        SCOPED_TRACE(Setting);
        if (!Setting.empty())
            Remember(Setting);
        Program = std::make_unique<Child>(std::vector<std::string>{ZARIVET_PROGRAM}, Environment);
        const unsigned long Again = WaitForWindow(Desktop, "Form1");
        ASSERT_NE(Again, 0u) << "no window titled Form1";
        EXPECT_TRUE(
            WaitForBoard([&] { return Desktop.Grab(Again); }, Before, Scale * Zoom, Session))
            << "see " << ShotName(Session);
        Desktop.RequestClose(Again);
        EXPECT_EQ(Program->WaitFor(20s), std::optional<int>(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ZoomedOnX11, testing::Values(1, 2),
                         [](const auto& Info) { return "Scale" + std::to_string(Info.param); });

class OnWayland : public EndToEnd, public testing::WithParamInterface<int> {};

TEST_P(OnWayland, TheProgramOpensShowsTheBoardAndEndsWithTheSession) {
    const int Scale = GetParam();
    const std::string Session = "wayland-scale" + std::to_string(Scale);
    const QImage Board = DrawnBoard();
    WorkFolder Folder;
    Folder.CopyData();
    Weston Compositor(Scale);
    ASSERT_TRUE(Compositor.Running()) << Compositor.Log();

    std::vector<std::string> Environment = Compositor.ClientEnvironment();
    Environment.insert(Environment.end(), {"QT_QPA_PLATFORM=wayland", NoSessionBus});
    Child Program({ZARIVET_PROGRAM}, Environment);

    QImage Shot;
    const std::optional<QPoint> Found =
        WaitForBoard([&] { return Compositor.Screenshot(); }, Board, Scale, Session, &Shot);
    ASSERT_TRUE(Found) << "see " << ShotName(Session);
    EXPECT_EQ(Folder.Read("quicksave.poz"), StartingPositionBytes);
    ExpectReadableTexts(Shot, *Found, Scale);
    EXPECT_EQ(Program.WaitFor(0s), std::nullopt) << "the program ended before the session";

    // At the end of a session the compositor goes; Qt then ends the program (status 1,
    // "The Wayland connection broke"), which must neither crash nor hang.
    EXPECT_EQ(Compositor.Stop(20s), std::optional<int>(0)) << Compositor.Log();
    const std::optional<int> Status = Program.WaitFor(20s);
    ASSERT_TRUE(Status) << "the program outlived its compositor";
    EXPECT_LT(*Status, 128) << "the program ended by a signal";
}

INSTANTIATE_TEST_SUITE_P(Scales, OnWayland, testing::Values(1, 2),
                         [](const auto& Info) { return "Scale" + std::to_string(Info.param); });

class ZoomedOnWayland : public EndToEnd, public testing::WithParamInterface<int> {};

// The headless compositor has no keyboard, so the zoom comes from the setting (the keys
// under Weston are in test_wayland_keys.cpp): each board pixel shows as a square of the
// zoom at the desktop's scale, and the texts read.
TEST_P(ZoomedOnWayland, TheRememberedZoomShowsEachBoardPixelAsASquare) {
    const int Scale = GetParam();
    const QImage Board = DrawnBoard();
    WorkFolder Folder;
    Folder.CopyData();
    Weston Compositor(Scale, 1920, 1080);
    ASSERT_TRUE(Compositor.Running()) << Compositor.Log();
    std::vector<std::string> Environment = Compositor.ClientEnvironment();
    Environment.insert(Environment.end(), {"QT_QPA_PLATFORM=wayland", NoSessionBus});
    for (int Zoom = 1; Zoom <= 3; ++Zoom) {
        SCOPED_TRACE(testing::Message() << "zoom " << Zoom);
        const std::string Session =
            "wayland-zoom" + std::to_string(Zoom) + "-scale" + std::to_string(Scale);
        Remember("zoom=" + std::to_string(Zoom) + "\n");
        Child Program({ZARIVET_PROGRAM}, Environment);
        QImage Shot;
        const std::optional<QPoint> Found = WaitForBoard([&] { return Compositor.Screenshot(); },
                                                         Board, Scale * Zoom, Session, &Shot);
        ASSERT_TRUE(Found) << "see " << ShotName(Session);
        ExpectReadableTexts(Shot, *Found, Scale, Zoom);
        Program.Terminate();
        EXPECT_EQ(Program.WaitFor(20s), std::optional<int>(128 + SIGTERM));
    }
    EXPECT_EQ(Compositor.Stop(20s), std::optional<int>(0)) << Compositor.Log();
}

INSTANTIATE_TEST_SUITE_P(Scales, ZoomedOnWayland, testing::Values(1, 2),
                         [](const auto& Info) { return "Scale" + std::to_string(Info.param); });

} // namespace
