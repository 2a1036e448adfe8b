// One copy of the game per game folder.
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FolderLock.h"
#include "tests/GameFixture.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Another copy of the program that holds the working folder until it is killed.
class RunningCopy {
public:
    RunningCopy() {
        int Ready[2];
        if (::pipe(Ready) != 0)
            return;
        Pid = ::fork();
        if (Pid == 0) {
            ::close(Ready[0]);
            TFolderLock Lock;
            Lock.Acquire();
            if (::write(Ready[1], "r", 1) != 1)
                _exit(1);
            for (;;)
                ::pause();
        }
        ::close(Ready[1]);
        char Byte = 0;
        Started = Pid > 0 && ::read(Ready[0], &Byte, 1) == 1;
        ::close(Ready[0]);
    }
    ~RunningCopy() { Kill(); }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    void Kill() {
        if (Pid <= 0)
            return;
        ::kill(Pid, SIGKILL);
        ::waitpid(Pid, nullptr, 0);
        Pid = -1;
    }

    bool Started = false;

private:
    pid_t Pid = -1;
};

std::map<std::string, std::string> FilesIn(const std::string& Path) {
    std::map<std::string, std::string> Files;
    for (const auto& Entry : fs::directory_iterator(Path))
        Files[Entry.path().filename().string()] = ReadBytes(Entry.path().string());
    return Files;
}

// What Acquire shows, through the program's own door for errors.
std::vector<ShownBox> Acquiring(TFolderLock& Lock) {
    std::vector<ShownBox> Shown;
    SetMessageBoxHandler(
        [&Shown](HWND, const std::string& Text, const std::string& Caption, unsigned Type) {
            Shown.push_back({Text, Caption, Type});
            return IDOK;
        });
    TApplication::Dispatch([&Lock] { Lock.Acquire(); });
    SetMessageBoxHandler(nullptr);
    return Shown;
}

TEST(FolderLock, ASecondCopyIsRefusedNamingTheFolderAndWritesNothing) {
    WorkFolder Folder;
    Folder.CopyData();
    RunningCopy First;
    ASSERT_TRUE(First.Started);
    const auto Before = FilesIn(Folder.Path);

    TFolderLock Second;
    const std::vector<ShownBox> Shown = Acquiring(Second);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Caption, "Zarivet");
    EXPECT_EQ(Shown[0].Type, MB_OK | MB_ICONERROR);
    EXPECT_NE(Shown[0].Text.find("„" + fs::current_path().string() + "“"), std::string::npos)
        << Shown[0].Text;
    EXPECT_EQ(Shown[0].Text.rfind("Zarivet už beží", 0), 0u) << Shown[0].Text;
    EXPECT_EQ(FilesIn(Folder.Path), Before);
}

TEST(FolderLock, ALockLeftByAKilledCopyDoesNotKeepTheNextOut) {
    WorkFolder Folder;
    RunningCopy First;
    ASSERT_TRUE(First.Started);
    First.Kill();
    ASSERT_TRUE(Folder.Exists(TFolderLock::LockFileName));

    TFolderLock Next;
    EXPECT_TRUE(Acquiring(Next).empty());
    // It holds the folder now.
    TFolderLock Another;
    EXPECT_EQ(Acquiring(Another).size(), 1u);
}

TEST(FolderLock, AFolderThatCannotHoldALockIsNotRefused) {
    WorkFolder Folder;
    ASSERT_EQ(::chmod(Folder.Path.c_str(), 0555), 0);
    const AsOrdinaryUser User;
    TFolderLock Lock;
    EXPECT_TRUE(Acquiring(Lock).empty());
    EXPECT_FALSE(Folder.Exists(TFolderLock::LockFileName));
}

} // namespace
