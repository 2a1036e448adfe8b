// The program ends soon after its window, with the status it would have ended with,
// even where Qt's teardown never finishes (as Qt 6.4's Wayland display can deadlock on
// a loaded machine): first the watchdog alone in a child process, then the real
// program with a Qt plugin whose destruction hangs in the application's teardown.
#include "platform/ExitWatchdog.h"
#include "tests/ChildProcess.h"
#include "tests/Fixtures.h"
#include "tests/XClient.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string NoSessionBus = "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zarivet-bus";
const std::string Told = "Qt did not finish closing";

struct Ended {
    std::optional<int> Status;
    std::string Said;
};

// Runs Teardown in a child whose standard error is read back; the child is killed
// if it has not ended within Wait.
Ended InChild(const std::function<void()>& Teardown, std::chrono::seconds Wait) {
    int Pipe[2];
    if (::pipe(Pipe) != 0)
        return {};
    const pid_t Pid = ::fork();
    if (Pid == 0) {
        ::dup2(Pipe[1], STDERR_FILENO);
        ::close(Pipe[0]);
        Teardown();
        ::_exit(99);
    }
    ::close(Pipe[1]);
    Ended Result;
    const auto Deadline = Clock::now() + Wait;
    int Raw = 0;
    while (::waitpid(Pid, &Raw, WNOHANG) == 0) {
        if (Clock::now() > Deadline) {
            ::kill(Pid, SIGKILL);
            ::waitpid(Pid, &Raw, 0);
            ::close(Pipe[0]);
            return Result;
        }
        std::this_thread::sleep_for(20ms);
    }
    if (WIFEXITED(Raw))
        Result.Status = WEXITSTATUS(Raw);
    char Buffer[512];
    for (ssize_t Got; (Got = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
        Result.Said.append(Buffer, static_cast<size_t>(Got));
    ::close(Pipe[0]);
    return Result;
}

[[noreturn]] void HangForEver() {
    for (;;)
        std::this_thread::sleep_for(1h);
}

TEST(ExitWatchdog, ATeardownThatNeverEndsIsCutShortWithTheStatusKeptAndTold) {
    struct Case {
        const char* Name;
        int Status;
        bool Hangs;
        std::chrono::seconds Patience;
        int Expected;
    };
    // clang-format off
    const Case Cases[] = {
        {"a hang after a game",          0, true,  1s,  0},
        {"a hang after a refused start", 1, true,  1s,  1},
        {"another status",               7, true,  1s,  7},
        // A teardown that ends in time ends as it would have without the watchdog; the
        // exit of a copy of this test program may take seconds under the sanitizers.
        {"a prompt end",                 7, false, 30s, 3},
    };
    // clang-format on
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        const Ended Result = InChild(
            [&Each] {
                EndWithin(Each.Patience, Each.Status);
                if (Each.Hangs)
                    HangForEver();
                std::exit(3);
            },
            60s);
        EXPECT_EQ(Result.Status, std::optional<int>(Each.Expected));
        EXPECT_EQ(Result.Said.find(Told) != std::string::npos, Each.Hangs) << Result.Said;
        if (Each.Hangs) {
            EXPECT_NE(Result.Said.find("status " + std::to_string(Each.Status)), std::string::npos)
                << Result.Said;
        }
    }
}

unsigned long WaitForWindow(const XClient& Desktop, const std::string& Title) {
    unsigned long Window = 0;
    for (const auto Deadline = Clock::now() + 30s; Window == 0 && Clock::now() < Deadline;) {
        Window = Desktop.FindWindow(Title);
        std::this_thread::sleep_for(50ms);
    }
    return Window;
}

class ProgramExit : public testing::Test {
protected:
    ProgramExit() {
        AdoptOrphans();
        Folder.CopyData();
        Display = StartXvfb(Server);
    }
    ~ProgramExit() override {
        Server.reset();
        EXPECT_EQ(ChildrenLeft(10s), std::vector<pid_t>()) << "processes left over";
    }

    // The program, its standard error kept in a file beside the game folder; with
    // Hang, Qt's teardown of it never ends.
    std::unique_ptr<Child> Start(bool Hang) const {
        std::vector<std::string> Environment = {"DISPLAY=" + Display, "QT_QPA_PLATFORM=xcb",
                                                NoSessionBus};
        if (Hang) {
            Environment.push_back("QT_PLUGIN_PATH=" ZARIVET_TEST_PLUGINS);
            Environment.push_back("QT_QPA_GENERIC_PLUGINS=zarivet-hang-at-exit");
        }
        return std::make_unique<Child>(std::vector<std::string>{"/bin/sh", "-c",
                                                                "exec \"$0\" 2>>\"$1\"",
                                                                ZARIVET_PROGRAM, ErrorFile()},
                                       Environment);
    }

    std::string ErrorFile() const { return Folder.Path + ".stderr"; }
    std::string Said() const { return ReadBytes(ErrorFile()); }

    WorkFolder Folder;
    std::unique_ptr<Child> Server;
    std::string Display;
};

TEST_F(ProgramExit, AfterTheWindowClosesTheProgramEndsWhateverQtsTeardownDoes) {
    ASSERT_FALSE(Display.empty()) << "Xvfb did not start";
    const XClient Desktop(Display);
    ASSERT_TRUE(Desktop.Connected());
    for (const bool Hang : {false, true}) {
        SCOPED_TRACE(Hang ? "Qt's teardown hangs" : "Qt's teardown ends");
        std::filesystem::remove(ErrorFile());
        std::filesystem::remove(Folder.Path + "/quicksave.poz");
        const std::unique_ptr<Child> Program = Start(Hang);
        const unsigned long Window = WaitForWindow(Desktop, "Form1");
        ASSERT_NE(Window, 0u) << "no window titled Form1";
        Desktop.RequestClose(Window);
        EXPECT_EQ(Program->WaitFor(30s), std::optional<int>(0));
        EXPECT_EQ(Said().find(Told) != std::string::npos, Hang) << Said();
        EXPECT_EQ(Folder.Read("quicksave.poz"), StartingPositionBytes);
        EXPECT_FALSE(Folder.Exists(".zarivet.lock")) << "the folder released before the teardown";
    }
    std::filesystem::remove(ErrorFile());
}

TEST_F(ProgramExit, ARefusedStartEndsWithItsStatusWhenQtsTeardownHangs) {
    ASSERT_FALSE(Display.empty()) << "Xvfb did not start";
    const XClient Desktop(Display);
    ASSERT_TRUE(Desktop.Connected());
    const std::unique_ptr<Child> First = Start(false);
    const unsigned long Playing = WaitForWindow(Desktop, "Form1");
    ASSERT_NE(Playing, 0u) << "the first copy shows no window";

    const std::unique_ptr<Child> Second = Start(true);
    const unsigned long Refusal = WaitForWindow(Desktop, "Zarivet");
    ASSERT_NE(Refusal, 0u) << "the second copy shows no error box";
    Desktop.RequestClose(Refusal);
    EXPECT_EQ(Second->WaitFor(30s), std::optional<int>(1));
    EXPECT_NE(Said().find(Told), std::string::npos) << Said();

    Desktop.RequestClose(Playing);
    EXPECT_EQ(First->WaitFor(30s), std::optional<int>(0));
    std::filesystem::remove(ErrorFile());
}

} // namespace
