// Starts the real program on its own X server and checks what a player sees.
#include "game/Layout.h"
#include "tests/ChildProcess.h"
#include "tests/Fixtures.h"
#include "tests/XClient.h"

#include <QImage>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const std::string QuickSaveFileName = "quicksave.poz";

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

bool ShowsTheStartingPosition(const QImage& Shot) {
    if (Shot.width() < Layout::BoardWidth || Shot.height() < Layout::BoardHeight)
        return false;
    const int Top = Shot.height() - Layout::BoardHeight; // the board fills the client area
    for (const Expectation& Each : StartingView())
        if ((Shot.pixel(Each.X, Top + Each.Y) & 0xffffff) != (Each.Colour & 0xffffff))
            return false;
    return true;
}

TEST(EndToEnd, TheProgramOpensShowsTheBoardAndClosesOnRequest) {
    WorkFolder Folder;
    Folder.CopyData();
    std::unique_ptr<Child> Server;
    const std::string DisplayName = StartXvfb(Server);
    ASSERT_FALSE(DisplayName.empty()) << "Xvfb did not start";

    Child Program({ZARIVET_PROGRAM}, {"DISPLAY=" + DisplayName, "QT_QPA_PLATFORM=xcb"});
    const XClient Desktop(DisplayName);
    ASSERT_TRUE(Desktop.Connected());

    unsigned long Main = 0;
    const auto Deadline = Clock::now() + std::chrono::seconds(30);
    while (Main == 0 && Clock::now() < Deadline) {
        Main = Desktop.FindWindow("Form1");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(Main, 0u) << "no window titled Form1";
    EXPECT_EQ(Folder.Read("quicksave.poz"), StartingPositionBytes);

    QImage Shot;
    while (Clock::now() < Deadline && !ShowsTheStartingPosition(Shot = Desktop.Grab(Main)))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Shot.save(ZARIVET_SCREENSHOT, "PNG");
    EXPECT_TRUE(ShowsTheStartingPosition(Shot)) << "see " << ZARIVET_SCREENSHOT;

    Desktop.RequestClose(Main);
    EXPECT_EQ(Program.WaitFor(std::chrono::seconds(20)), std::optional<int>(0));
}

unsigned long WaitForWindow(const XClient& Desktop, const std::string& Title) {
    unsigned long Window = 0;
    const auto Deadline = Clock::now() + std::chrono::seconds(30);
    while (Window == 0 && Clock::now() < Deadline) {
        Window = Desktop.FindWindow(Title);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return Window;
}

std::map<std::string, std::string> FilesIn(const std::string& Path) {
    std::map<std::string, std::string> Files;
    for (const auto& Entry : std::filesystem::directory_iterator(Path))
        Files[Entry.path().filename().string()] = ReadBytes(Entry.path().string());
    return Files;
}

TEST(EndToEnd, ASecondCopyOnTheSameFolderIsRefusedAndOneAfterAKilledCopyStarts) {
    WorkFolder Folder;
    Folder.CopyData();
    std::unique_ptr<Child> Server;
    const std::string DisplayName = StartXvfb(Server);
    ASSERT_FALSE(DisplayName.empty()) << "Xvfb did not start";
    const XClient Desktop(DisplayName);
    ASSERT_TRUE(Desktop.Connected());
    const std::vector<std::string> Environment = {"DISPLAY=" + DisplayName, "QT_QPA_PLATFORM=xcb"};

    Child First({ZARIVET_PROGRAM}, Environment);
    const unsigned long FirstWindow = WaitForWindow(Desktop, "Form1");
    ASSERT_NE(FirstWindow, 0u) << "the first copy shows no window";
    const auto Files = FilesIn(Folder.Path);
    EXPECT_EQ(Files.count(".zarivet.lock"), 1u);

    Child Second({ZARIVET_PROGRAM}, Environment);
    const unsigned long Refusal = WaitForWindow(Desktop, "Zarivet");
    ASSERT_NE(Refusal, 0u) << "the second copy shows no error box";
    Desktop.RequestClose(Refusal);
    EXPECT_EQ(Second.WaitFor(std::chrono::seconds(20)), std::optional<int>(1));
    EXPECT_EQ(FilesIn(Folder.Path), Files);
    EXPECT_EQ(Desktop.FindWindow("Form1"), FirstWindow) << "the first copy plays on";

    ::kill(First.Id(), SIGKILL);
    EXPECT_EQ(First.WaitFor(std::chrono::seconds(20)), std::optional<int>(128 + SIGKILL));
    std::filesystem::remove(QuickSaveFileName);
    Child Third({ZARIVET_PROGRAM}, Environment);
    const unsigned long ThirdWindow = WaitForWindow(Desktop, "Form1");
    ASSERT_NE(ThirdWindow, 0u) << "a copy started after a killed one shows no window";
    EXPECT_EQ(Folder.Read(QuickSaveFileName), StartingPositionBytes);
    Desktop.RequestClose(ThirdWindow);
    EXPECT_EQ(Third.WaitFor(std::chrono::seconds(20)), std::optional<int>(0));
}

} // namespace
