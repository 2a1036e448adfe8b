// Plays one turn of the real program with the keyboard alone, on its own X server.
#include "game/Layout.h"
#include "tests/ChildProcess.h"
#include "tests/Fixtures.h"
#include "tests/XClient.h"

#include <QImage>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// No session bus, as in the other end-to-end tests: libdbus would try to start one.
const std::string NoSessionBus = "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zarivet-bus";

// White's last checkers stand on point 24, so every die is capped to 1 and the same
// keys play the turn whatever is thrown: two moves, or four on a pair. Black waits on
// point 6. White is to move.
std::string Position(int OnPoint24, int BorneOff) {
    std::ostringstream Numbers;
    Numbers << "0 0";
    for (int Point = 1; Point <= 24; ++Point) {
        if (Point == 6)
            Numbers << " 0 15";
        else if (Point == 24)
            Numbers << " 1 " << OnPoint24;
        else
            Numbers << " 0 0";
    }
    Numbers << " 1 " << BorneOff << " 1 0 0 0 1";
    return Numbers.str();
}

class KeyboardEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        Folder.CopyData();
        Folder.Write("Rozlozenie.poz", Position(5, 10));
        Display = StartXvfb(Server);
        ASSERT_FALSE(Display.empty()) << "Xvfb did not start";
        Program = std::make_unique<Child>(
            std::vector<std::string>{ZARIVET_PROGRAM},
            std::vector<std::string>{"DISPLAY=" + Display, "QT_QPA_PLATFORM=xcb", NoSessionBus});
        Desktop = std::make_unique<XClient>(Display);
        ASSERT_TRUE(Desktop->Connected());
    }

    // Runs xdotool on our X server and waits for it.
    void XDoTool(std::vector<std::string> Arguments) {
        Arguments.insert(Arguments.begin(), "xdotool");
        Child Tool(Arguments, {"DISPLAY=" + Display});
        ASSERT_EQ(Tool.WaitFor(20s), std::optional<int>(0)) << Arguments[1];
    }

    void Keys(const std::vector<std::string>& Names) {
        std::vector<std::string> Arguments{"key"};
        Arguments.insert(Arguments.end(), Names.begin(), Names.end());
        XDoTool(Arguments);
    }

    unsigned long WaitForWindow(const std::string& Title) {
        const auto Deadline = Clock::now() + 30s;
        unsigned long Window = 0;
        while ((Window = Desktop->FindWindow(Title)) == 0 && Clock::now() < Deadline)
            std::this_thread::sleep_for(50ms);
        return Window;
    }

    QImage WaitForShot(unsigned long Window, const std::function<bool(const QImage&)>& Shows) {
        const auto Deadline = Clock::now() + 30s;
        QImage Shot;
        while (!Shows(Shot = Desktop->Grab(Window)) && Clock::now() < Deadline)
            std::this_thread::sleep_for(50ms);
        return Shot;
    }

    WorkFolder Folder;
    std::unique_ptr<Child> Server;
    std::string Display;
    std::unique_ptr<Child> Program;
    std::unique_ptr<XClient> Desktop;
};

TEST_F(KeyboardEndToEnd, ATurnPlayedWithKeysAlone) {
    const unsigned long Window = WaitForWindow("Form1");
    ASSERT_NE(Window, 0u) << "no window titled Form1";
    XDoTool({"windowfocus", "--sync", std::to_string(Window)});

    Keys({"F2"});
    ASSERT_NE(WaitForWindow("Na rade je biely"), 0u) << "F2 started no game";
    // "Hádž" from the menu bar; then the last checker of point 24 lifted and carried
    // over white's tray.
    Keys({"F10", "Right", "Return", "End", "Left", "Return", "End"});

    const QImage WhiteChecker(ZARIVET_DATA_DIR "/biely.bmp", "BMP");
    const QRgb Frame = qRgb(255, 214, 0);
    auto ShowsTheCarriedChecker = [&](const QImage& Shot) {
        if (Shot.height() < Layout::BoardHeight)
            return false;
        const int Top = Shot.height() - Layout::BoardHeight;
        return (Shot.pixel(Layout::WhiteOffX - 12, Top + 100) & 0xffffff) == (Frame & 0xffffff) &&
               (Shot.pixel(Layout::WhiteOffX, Top + 74) & 0xffffff) ==
                   (WhiteChecker.pixel(11, 11) & 0xffffff);
    };
    const QImage Carrying = WaitForShot(Window, ShowsTheCarriedChecker);
    Carrying.save(ZARIVET_SCREENSHOT, "PNG");
    EXPECT_TRUE(ShowsTheCarriedChecker(Carrying)) << "see " << ZARIVET_SCREENSHOT;

    // Borne off; then three more, which a pair's four dice take and two dice leave.
    Keys({"Return"});
    for (int Move = 2; Move <= 4; ++Move)
        Keys({"Left", "Return", "End", "Return"});
    ASSERT_NE(WaitForWindow("Na rade je čierny"), 0u) << "the turn did not end by itself";
    const std::string QuickSave = Folder.Read("quicksave.poz");
    EXPECT_TRUE(QuickSave == Position(3, 12) || QuickSave == Position(1, 14)) << QuickSave;

    Desktop->RequestClose(WaitForWindow("Na rade je čierny"));
    EXPECT_EQ(Program->WaitFor(20s), std::optional<int>(0));
}

} // namespace
