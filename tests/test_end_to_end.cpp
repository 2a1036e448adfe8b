// Starts the real program on its own X server and checks what a player sees.
#include "game/Layout.h"
#include "tests/Fixtures.h"
#include "tests/XClient.h"

#include <QImage>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A child process that is killed if it is still running when the object goes.
class Child {
public:
    Child(std::vector<std::string> Arguments, const std::vector<std::string>& Environment,
          int DisplayFdTarget = -1, int DisplayFd = -1) {
        Pid = fork();
        if (Pid != 0)
            return;
        for (const std::string& Setting : Environment)
            putenv(strdup(Setting.c_str()));
        if (DisplayFd >= 0)
            dup2(DisplayFd, DisplayFdTarget);
        std::vector<char*> Argv;
        for (std::string& Argument : Arguments)
            Argv.push_back(Argument.data());
        Argv.push_back(nullptr);
        execvp(Argv[0], Argv.data());
        _exit(127);
    }
    ~Child() {
        if (Pid > 0 && !ExitStatus) {
            kill(Pid, SIGKILL);
            waitpid(Pid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The exit status once it ended within Timeout.
    std::optional<int> WaitFor(std::chrono::seconds Timeout) {
        const auto Deadline = Clock::now() + Timeout;
        while (!ExitStatus && Clock::now() < Deadline) {
            int Raw = 0;
            if (waitpid(Pid, &Raw, WNOHANG) == Pid)
                ExitStatus = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : 128 + WTERMSIG(Raw);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return ExitStatus;
    }

private:
    pid_t Pid = -1;
    std::optional<int> ExitStatus;
};

// Starts Xvfb on a free display; its number comes back through a pipe when ready.
std::string StartServer(std::unique_ptr<Child>& Server) {
    int Pipe[2];
    if (pipe(Pipe) != 0)
        return {};
    Server =
        std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                                         "1024x768x24", "-nolisten", "tcp"},
                                std::vector<std::string>{}, 3, Pipe[1]);
    close(Pipe[1]);
    std::string Number;
    char Byte;
    while (read(Pipe[0], &Byte, 1) == 1 && Byte != '\n')
        Number += Byte;
    close(Pipe[0]);
    return Number.empty() ? std::string() : ":" + Number;
}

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
    const std::string DisplayName = StartServer(Server);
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

} // namespace
