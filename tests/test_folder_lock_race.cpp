// Copies that start at the same moment on a folder whose lock was left behind: in
// every trial exactly one of them holds the folder. This program stands in for
// lstat, unlink and rmdir and sleeps a random moment around each, which widens the
// windows between a look at the lock's name and a change to it a thousandfold; or,
// as a slow disk, makes each removal take one to two seconds.
#include "platform/Errors.h"
#include "platform/FolderLock.h"
#include "tests/Fixtures.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool Widened = false;
bool SlowDisk = false;
std::minstd_rand Random;
constexpr int LongestPauseMicroseconds = 2000;
constexpr useconds_t QuickestSlowRemovalMicroseconds = 1'000'000;

void Pause() {
    if (Widened)
        ::usleep(std::uniform_int_distribution<useconds_t>(0, LongestPauseMicroseconds)(Random));
}

// A removal on a slow disk takes effect only as its call ends.
void PauseBeforeRemoving() {
    if (SlowDisk)
        ::usleep(std::uniform_int_distribution<useconds_t>(
            QuickestSlowRemovalMicroseconds, 2 * QuickestSlowRemovalMicroseconds)(Random));
    else
        Pause();
}

void PauseAfterRemoving() {
    if (!SlowDisk)
        Pause();
}

template <class Function> Function* Real(const char* Name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, Name));
}

} // namespace

extern "C" int lstat(const char* Path, struct stat* Status) noexcept {
    static auto* const Call = Real<int(const char*, struct stat*)>("lstat");
    Pause();
    const int Result = Call(Path, Status);
    const int Error = errno;
    Pause();
    errno = Error;
    return Result;
}

extern "C" int unlink(const char* Path) noexcept {
    static auto* const Call = Real<int(const char*)>("unlink");
    PauseBeforeRemoving();
    const int Result = Call(Path);
    const int Error = errno;
    PauseAfterRemoving();
    errno = Error;
    return Result;
}

extern "C" int rmdir(const char* Path) noexcept {
    static auto* const Call = Real<int(const char*)>("rmdir");
    PauseBeforeRemoving();
    const int Result = Call(Path);
    const int Error = errno;
    PauseAfterRemoving();
    errno = Error;
    return Result;
}

namespace {

const std::string LockFile = TFolderLock::LockFileName;

constexpr int Races = 25;
constexpr int Kills = 10;
constexpr int LatestKillMicroseconds = 4000;

// What a copy that is gone may have left at the lock's name.
struct Leftover {
    std::string Name;
    std::function<void(const WorkFolder&)> Leave;
    bool AsRootOnly = false; // a file of another owner can only be made by root
};

void OwnedByUser(const std::string& Name) {
    if (geteuid() == 0) {
        ASSERT_EQ(::lchown(Name.c_str(), AsOrdinaryUser::Id, AsOrdinaryUser::Id), 0);
    }
}

std::function<void(const WorkFolder&)> File(const std::string& Bytes, mode_t Mode) {
    return [Bytes, Mode](const WorkFolder& Folder) {
        Folder.Write(LockFile, Bytes);
        ASSERT_EQ(::chmod(LockFile.c_str(), Mode), 0);
        OwnedByUser(LockFile);
    };
}

std::function<void(const WorkFolder&)> Link(const std::string& Target) {
    return [Target](const WorkFolder&) {
        ASSERT_EQ(::symlink(Target.c_str(), LockFile.c_str()), 0);
        OwnedByUser(LockFile);
    };
}

// clang-format off
const std::vector<Leftover> Leftovers = {
    {.Name = "nothing", .Leave = [](const WorkFolder&) {}},
    {.Name = "empty file", .Leave = File("", 0644)},
    {.Name = "another machine's", .Leave = File("4242\nelsewhere\nzarivet\n", 0644)},
    {.Name = "read-only file", .Leave = File("4242\nhere\nzarivet\n", 0444)},
    {.Name = "unreadable file", .Leave = File("", 0000)},
    {.Name = "another owner's file", .Leave = [](const WorkFolder& Folder) {
         Folder.Write(LockFile, "1\nhere\nzarivet\n");
     }, .AsRootOnly = true},
    {.Name = "link to itself", .Leave = Link(LockFile)},
    {.Name = "dangling link", .Leave = Link("nowhere")},
    {.Name = "link to a file", .Leave = Link("elsewhere")},
    {.Name = "file's second name", .Leave = [](const WorkFolder&) {
         OwnedByUser("elsewhere");
         ASSERT_EQ(::link("elsewhere", LockFile.c_str()), 0);
     }},
    {.Name = "empty folder", .Leave = [](const WorkFolder&) {
         ASSERT_EQ(::mkdir(LockFile.c_str(), 0755), 0);
         OwnedByUser(LockFile);
     }},
    {.Name = "folder with a file", .Leave = [](const WorkFolder& Folder) {
         ASSERT_EQ(::mkdir(LockFile.c_str(), 0755), 0);
         Folder.Write(LockFile + "/kept", "kept");
         OwnedByUser(LockFile);
     }},
    {.Name = "pipe", .Leave = [](const WorkFolder&) {
         ASSERT_EQ(::mkfifo(LockFile.c_str(), 0644), 0);
         OwnedByUser(LockFile);
     }},
};
// clang-format on

// A folder of an ordinary user with Each left in it.
void Prepare(const WorkFolder& Folder, const Leftover& Each) {
    if (geteuid() == 0) {
        ASSERT_EQ(::chown(Folder.Path.c_str(), AsOrdinaryUser::Id, AsOrdinaryUser::Id), 0);
    }
    Folder.Write("elsewhere", "kept");
    Each.Leave(Folder);
}

class Pipe {
public:
    Pipe() {
        if (::pipe(Ends.data()) != 0)
            Ends = {-1, -1};
    }
    ~Pipe() {
        CloseReading();
        CloseWriting();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int Reading() const { return Ends[0]; }
    int Writing() const { return Ends[1]; }
    void CloseReading() { Close(Ends[0]); }
    void CloseWriting() { Close(Ends[1]); }

private:
    static void Close(int& End) {
        if (End >= 0)
            ::close(End);
        End = -1;
    }
    std::array<int, 2> Ends{};
};

// A copy starting in a child process as an ordinary user, with the windows widened:
// it waits at Gate until that is closed, says on Starting (when given) that it goes,
// tells on Report whether it took the folder ('H') or was refused ('R'), and holds
// what it took until Release is closed.
pid_t StartCopy(const Pipe& Gate, const Pipe& Report, const Pipe& Release, unsigned Seed,
                int Starting = -1, bool OnSlowDisk = false) {
    const pid_t Child = ::fork();
    if (Child != 0)
        return Child;
    ::close(Gate.Writing());
    ::close(Release.Writing());
    const AsOrdinaryUser User;
    Random.seed(Seed);
    Widened = true;
    SlowDisk = OnSlowDisk;
    char Byte = 0;
    if (::read(Gate.Reading(), &Byte, 1) != 0)
        _exit(2);
    if (Starting >= 0 && ::write(Starting, "S", 1) != 1)
        _exit(4);
    TFolderLock Lock;
    char Told = 'H';
    try {
        Lock.Acquire();
    } catch (const Exception&) {
        Told = 'R';
    }
    if (::write(Report.Writing(), &Told, 1) != 1)
        _exit(3);
    while (::read(Release.Reading(), &Byte, 1) > 0) {
    }
    _exit(0);
}

// True when Child ended by itself with status 0.
bool EndedWell(pid_t Child) {
    int Status = 0;
    return ::waitpid(Child, &Status, 0) == Child && WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

// Two copies released at one moment; what each said, sorted ("HR": one holds).
std::string Race(unsigned Seed, bool OnSlowDisk = false) {
    Pipe Gate;
    Pipe Report;
    Pipe Release;
    const pid_t First = StartCopy(Gate, Report, Release, Seed, -1, OnSlowDisk);
    const pid_t Second = StartCopy(Gate, Report, Release, Seed + 1, -1, OnSlowDisk);
    Gate.CloseWriting();
    Report.CloseWriting();
    std::string Told;
    char Byte = 0;
    while (Told.size() < 2 && ::read(Report.Reading(), &Byte, 1) == 1)
        Told += Byte;
    // Both still run: whoever holds the folder holds it while the other decided.
    Release.CloseWriting();
    if (!EndedWell(First) || !EndedWell(Second))
        Told += " (a copy failed)";
    std::sort(Told.begin(), Told.end());
    return Told;
}

TEST(FolderLockRace, TwoCopiesStartingAtOnceGiveOneHolderWhateverWasLeftBehind) {
    int Trials = 0;
    for (const Leftover& Each : Leftovers) {
        if (Each.AsRootOnly && geteuid() != 0)
            continue;
        SCOPED_TRACE(Each.Name);
        for (int Trial = 0; Trial < Races; ++Trial) {
            const WorkFolder Folder;
            Prepare(Folder, Each);
            ASSERT_EQ(Race(static_cast<unsigned>(Trial) * 2 + 1), "HR") << "trial " << Trial;
            EXPECT_EQ(Folder.Read("elsewhere"), "kept");
            ++Trials;
        }
    }
    std::cout << Trials << " races, one holder in each\n";
}

// On a disk where a removal takes one to two seconds, the copy that replaces the
// leftover keeps the folder's guard far longer than the other once waited for it;
// that one must still not go on beside it.
TEST(FolderLockRace, TwoCopiesStartingAtOnceOnASlowDiskGiveOneHolder) {
    constexpr int SlowRaces = 8;
    const auto Dangling =
        std::find_if(Leftovers.begin(), Leftovers.end(),
                     [](const Leftover& Each) { return Each.Name == "dangling link"; });
    ASSERT_NE(Dangling, Leftovers.end());
    for (int Trial = 0; Trial < SlowRaces; ++Trial) {
        const WorkFolder Folder;
        Prepare(Folder, *Dangling);
        EXPECT_EQ(Race(static_cast<unsigned>(Trial) * 2 + 1, true), "HR") << "trial " << Trial;
    }
}

// A copy killed at a random moment while it takes the folder, most often while it
// replaces what was left: whatever it left in turn, the next copy takes the folder
// and holds it.
TEST(FolderLockRace, ACopyKilledWhileTakingOverLeavesAFolderTheNextCopyTakes) {
    std::mt19937 Moments(20240611);
    std::uniform_int_distribution<int> Delay(0, LatestKillMicroseconds);
    int Trials = 0;
    int KilledUndecided = 0;
    for (const Leftover& Each : Leftovers) {
        if (Each.AsRootOnly && geteuid() != 0)
            continue;
        SCOPED_TRACE(Each.Name);
        for (int Trial = 0; Trial < Kills; ++Trial) {
            const WorkFolder Folder;
            Prepare(Folder, Each);
            Pipe Gate;
            Pipe Report;
            Pipe Release;
            Pipe Starting;
            const pid_t Killed = StartCopy(Gate, Report, Release, Trial, Starting.Writing());
            Gate.CloseWriting();
            Starting.CloseWriting();
            char Started = 0;
            ASSERT_EQ(::read(Starting.Reading(), &Started, 1), 1);
            ::usleep(Delay(Moments));
            ::kill(Killed, SIGKILL);
            ::waitpid(Killed, nullptr, 0);
            Report.CloseWriting();
            char Told = 0;
            if (::read(Report.Reading(), &Told, 1) != 1)
                ++KilledUndecided;

            const AsOrdinaryUser User;
            TFolderLock Next;
            EXPECT_NO_THROW(Next.Acquire()) << "trial " << Trial;
            TFolderLock Another;
            EXPECT_THROW(Another.Acquire(), Exception) << "trial " << Trial;
            ++Trials;
        }
    }
    std::cout << Trials << " copies killed, " << KilledUndecided
              << " of them before they had decided; the next one held the folder each time\n";
}

} // namespace
