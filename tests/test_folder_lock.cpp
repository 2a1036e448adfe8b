// One copy of the game per game folder.
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileDescriptor.h"
#include "platform/FolderLock.h"
#include "tests/GameFixture.h"

#include <array>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Another user than the one the tests take (AsOrdinaryUser) when they run as root.
constexpr unsigned OtherUser = AsOrdinaryUser::Id - 1;

// Another copy of the program that holds the working folder until it is killed;
// as root, it may run as User and leave its lock file with Mode.
class RunningCopy {
public:
    // The pipe makes construction wait for the child: Started becomes true only after the child
    // has acquired the lock and set its mode. A failed pipe leaves Started false and Pid at -1.
    explicit RunningCopy(std::optional<unsigned> User = {}, mode_t Mode = 0644) {
        int Ready[2];
        if (::pipe(Ready) != 0)
            return;
        Pid = ::fork();
        if (Pid == 0) {
            ::close(Ready[0]);
            // The group goes first, as a process that has given up root may no longer change it.
            // Real, effective and saved ids are all set, so the child keeps no way back to root.
            if (User &&
                (::setresgid(*User, *User, *User) != 0 || ::setresuid(*User, *User, *User) != 0))
                _exit(1);
            // The lock lives in a frame the child never leaves, so its destructor does not run and
            // the lock ends only with the process.
            TFolderLock Lock;
            Lock.Acquire();
            // The mode is set before the byte is sent, so a parent that sees Started also sees the
            // lock file with its final mode.
            if (::chmod(TFolderLock::LockFileName.c_str(), Mode) != 0 ||
                ::write(Ready[1], "r", 1) != 1)
                _exit(1);
            for (;;)
                ::pause();
        }
        ::close(Ready[1]);
        char Byte = 0;
        // The parent has closed its own write end, so a child that exits early gives end of file:
        // read returns 0 and Started stays false instead of the test hanging.
        Started = Pid > 0 && ::read(Ready[0], &Byte, 1) == 1;
        ::close(Ready[0]);
    }
    ~RunningCopy() { Kill(); }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    // SIGKILL lets the child clean nothing up, which leaves the lock file behind. Waiting for its
    // end ensures that the kernel has closed its descriptors before a test tries the lock again.
    void Kill() {
        // Besides making a second call harmless, this keeps kill from getting 0 or -1, which
        // address a whole process group or every process that may be signalled.
        if (Pid <= 0)
            return;
        ::kill(Pid, SIGKILL);
        ::waitpid(Pid, nullptr, 0);
        Pid = -1;
    }

    bool Started = false;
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
    // The handler writes into the local Shown, so it must be taken out again before this function
    // returns. An empty result means that no box was shown, not that a lock file exists.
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
    // Taken once the first copy holds the folder, so its lock file is part of the comparison and a
    // rewrite of it by the refused copy would show.
    const auto Before = FilesIn(Folder.Path);

    TFolderLock Second;
    const std::vector<ShownBox> Shown = Acquiring(Second);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Caption, "Zarivet");
    EXPECT_EQ(Shown[0].Type, MB_OK | MB_ICONERROR);
    EXPECT_NE(Shown[0].Text.find("„" + fs::current_path().string() + "“"), std::string::npos)
        << Shown[0].Text;
    // rfind from position 0 can match only at the start, so this tests how the text begins.
    EXPECT_EQ(Shown[0].Text.rfind("Zarivet už beží", 0), 0u) << Shown[0].Text;
    EXPECT_EQ(FilesIn(Folder.Path), Before);
}

TEST(FolderLock, ALockLeftByAKilledCopyDoesNotKeepTheNextOut) {
    WorkFolder Folder;
    RunningCopy First;
    ASSERT_TRUE(First.Started);
    First.Kill();
    ASSERT_TRUE(Folder.Exists(TFolderLock::LockFileName));

    {
        TFolderLock Next;
        EXPECT_TRUE(Acquiring(Next).empty());
        // It holds the folder now.
        TFolderLock Another;
        EXPECT_EQ(Acquiring(Another).size(), 1u);
    }
    // The lock it took over goes when it ends, as one it made would.
    EXPECT_FALSE(fs::exists(fs::symlink_status(TFolderLock::LockFileName)));
}

const std::string LockFile = TFolderLock::LockFileName;

// The folder, and from here on what the test makes in it, as an ordinary user's.
void GiveToUser(const WorkFolder& Folder) {
    // Only root can give a folder away; otherwise it already belongs to the user running the
    // tests.
    if (geteuid() == 0) {
        ASSERT_EQ(::chown(Folder.Path.c_str(), AsOrdinaryUser::Id, AsOrdinaryUser::Id), 0);
    }
}

TEST(FolderLock, ALockNobodyHoldsIsTakenOverWhateverStandsAtItsName) {
    struct Case {
        std::string Name;
        std::function<void(const WorkFolder&)> Leave;
        // A file of another owner can only be made by root.
        bool AsRootOnly = false;
    };
    const auto File = [](const std::string& Bytes, mode_t Mode) {
        return [Bytes, Mode](const WorkFolder& Folder) {
            Folder.Write(LockFile, Bytes);
            ASSERT_EQ(::chmod(LockFile.c_str(), Mode), 0);
            if (geteuid() == 0) {
                ASSERT_EQ(::chown(LockFile.c_str(), AsOrdinaryUser::Id, AsOrdinaryUser::Id), 0);
            }
        };
    };
    const auto Link = [](const char* Target) {
        return [Target](const WorkFolder&) { ASSERT_EQ(::symlink(Target, LockFile.c_str()), 0); };
    };
    // clang-format off
    const Case Cases[] = {
        {.Name = "empty", .Leave = File("", 0644)},
        {.Name = "unreadable", .Leave = File("", 0000)},
        {.Name = "garbage", .Leave = File(std::string("\xff\0\n\n\n", 5), 0644)},
        {.Name = "another machine's", .Leave = File("4242\nelsewhere\nzarivet\n", 0644)},
        {.Name = "written by an older version", .Leave = File("4242\nzarivet\nelsewhere\n", 0644)},
        {.Name = "read-only to its owner", .Leave = File("4242\nhere\nzarivet\n", 0444)},
        {.Name = "another owner's", .Leave = [](const WorkFolder& Folder) {
             Folder.Write(LockFile, "1\nhere\nzarivet\n");
         }, .AsRootOnly = true},
        {.Name = "dangling link", .Leave = Link("nowhere")},
        {.Name = "link to a file", .Leave = Link("elsewhere")},
        {.Name = "link to itself", .Leave = Link(LockFile.c_str())},
        {.Name = "empty folder", .Leave = [](const WorkFolder&) {
             ASSERT_EQ(::mkdir(LockFile.c_str(), 0755), 0);
         }},
        {.Name = "folder with a file", .Leave = [](const WorkFolder& Folder) {
             ASSERT_EQ(::mkdir(LockFile.c_str(), 0755), 0);
             Folder.Write(LockFile + "/kept", "kept");
         }},
        {.Name = "pipe", .Leave = [](const WorkFolder&) {
             ASSERT_EQ(::mkfifo(LockFile.c_str(), 0644), 0);
         }},
    };
    // clang-format on
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        if (Each.AsRootOnly && geteuid() != 0)
            continue;
        WorkFolder Folder;
        GiveToUser(Folder);
        Folder.Write("elsewhere", "kept");
        Each.Leave(Folder);
        const AsOrdinaryUser User;
        {
            TFolderLock First;
            EXPECT_TRUE(Acquiring(First).empty());
            // The folder is held now.
            TFolderLock Second;
            EXPECT_EQ(Acquiring(Second).size(), 1u);
        }
        EXPECT_EQ(Folder.Read("elsewhere"), "kept");
        if (Folder.Exists(LockFile + "/kept")) {
            // Held in place, as it could not go: it stays when the copy ends.
            EXPECT_EQ(Folder.Read(LockFile + "/kept"), "kept");
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(LockFile)));
        }
    }
}

// What stands at the lock's name may be a file with other names, such as a save
// linked there, or a file that is no lock at all: it is replaced, never written
// into, so the file keeps its bytes and its mode under every other name.
TEST(FolderLock, AFileAtTheLocksNameThatIsNoLockOfOneNameIsReplacedNotWrittenInto) {
    struct Case {
        std::string Name;
        std::string Bytes;
        mode_t Mode;
        bool Linked; // the file's other name is save.poz, else only an open handle keeps it
    };
    // clang-format off
    const Case Cases[] = {
        {.Name = "a save linked there", .Bytes = StartingPositionBytes, .Mode = 0600, .Linked = true},
        {.Name = "an unreadable save linked there", .Bytes = StartingPositionBytes, .Mode = 0000,
         .Linked = true},
        {.Name = "a lock linked elsewhere", .Bytes = "4242\nhere\nzarivet\n", .Mode = 0640,
         .Linked = true},
        {.Name = "a save moved there", .Bytes = StartingPositionBytes, .Mode = 0664,
         .Linked = false},
    };
    // clang-format on
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        WorkFolder Folder;
        GiveToUser(Folder);
        const AsOrdinaryUser User;
        Folder.Write("save.poz", Each.Bytes);
        ASSERT_EQ(::chmod("save.poz", Each.Mode), 0);
        const Descriptor Original(::open("save.poz", O_PATH | O_CLOEXEC));
        ASSERT_TRUE(Original.Valid());
        if (Each.Linked) {
            ASSERT_EQ(::link("save.poz", LockFile.c_str()), 0);
        } else {
            ASSERT_EQ(::rename("save.poz", LockFile.c_str()), 0);
        }
        {
            TFolderLock First;
            EXPECT_TRUE(Acquiring(First).empty());
            TFolderLock Second;
            EXPECT_EQ(Acquiring(Second).size(), 1u);
            EXPECT_FALSE(NamesFile(AT_FDCWD, LockFile, Original.Get()));
        }
        struct stat Status {};
        ASSERT_EQ(::fstat(Original.Get(), &Status), 0);
        EXPECT_EQ(Status.st_mode & 07777, Each.Mode);
        const std::string Itself = "/proc/self/fd/" + std::to_string(Original.Get());
        ASSERT_EQ(::chmod(Itself.c_str(), 0600), 0);
        EXPECT_EQ(ReadBytes(Itself), Each.Bytes);
        if (Each.Linked) {
            EXPECT_TRUE(NamesFile(AT_FDCWD, "save.poz", Original.Get()));
        }
    }
}

// Holds the lock file as a copy that has not written (or never writes) its name.
class SilentHolder {
public:
    // LOCK_NB makes a lock held elsewhere show as Held being false instead of blocking the test.
    SilentHolder()
        : File(::open(LockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)),
          Held(File >= 0 && ::flock(File, LOCK_EX | LOCK_NB) == 0) {}
    ~SilentHolder() { ::close(File); }
    SilentHolder(const SilentHolder&) = delete;
    SilentHolder& operator=(const SilentHolder&) = delete;

    // Must stay declared before Held, whose initialiser locks this descriptor.
    int File;
    bool Held;
};

std::string HostName() {
    std::array<char, 256> Name{};
    ::gethostname(Name.data(), Name.size() - 1);
    // One byte less than the array was offered to gethostname, so the last one stays zero and ends
    // even a name that was cut short.
    return Name.data();
}

TEST(FolderLock, ARefusalNamesTheLockFileAndItsHolderWhenKnown) {
    WorkFolder Folder;
    const std::string Named = "Zámok priečinka je súbor „" + Folder.Path + "/" + LockFile + "“.";
    {
        // The copy dies at the end of this block, which frees the file for the holders below. It
        // is a fork of this test program, hence the process name expected in the message.
        RunningCopy Copy;
        ASSERT_TRUE(Copy.Started);
        TFolderLock Second;
        const auto Shown = Acquiring(Second);
        ASSERT_EQ(Shown.size(), 1u);
        EXPECT_NE(Shown[0].Text.find(Named + " Drží ho proces " + std::to_string(Copy.Pid) +
                                     " (test_folder_lock) na počítači „" + HostName() + "“."),
                  std::string::npos)
            << Shown[0].Text;
    }
    // Three records that name no holder: nothing at all, a number without the other lines, and
    // three lines whose first is not a number.
    for (const std::string& Written :
         {std::string(), std::string("12\n"), std::string("x\ny\nz\n")}) {
        SilentHolder Holder;
        ASSERT_TRUE(Holder.Held);
        // The file still has the record of the killed copy or of the previous round. For the empty
        // string pwrite writes 0 bytes, so only this truncation makes the file empty.
        ASSERT_EQ(::ftruncate(Holder.File, 0), 0);
        ASSERT_EQ(::pwrite(Holder.File, Written.data(), Written.size(), 0),
                  static_cast<ssize_t>(Written.size()));
        TFolderLock Second;
        const auto Shown = Acquiring(Second);
        ASSERT_EQ(Shown.size(), 1u) << Written;
        const std::string& Text = Shown[0].Text;
        // The text must end with the sentence naming the file, so nothing about a holder may
        // follow it.
        EXPECT_EQ(Text.substr(Text.size() - Named.size()), Named) << Written;
        EXPECT_EQ(Text.find("Drží ho"), std::string::npos) << Written;
    }
}

// A copy cannot tell that the player deleted its lock, and a second copy then
// starts; but the first one's exit leaves the second one's lock alone.
TEST(FolderLock, TheFirstCopysExitLeavesTheLockOfACopyStartedAfterADeletion) {
    WorkFolder Folder;
    // Held by pointer so that it can be destroyed before Second; plain locals would go in the
    // opposite order.
    auto First = std::make_unique<TFolderLock>();
    ASSERT_TRUE(Acquiring(*First).empty());
    // Removes only the name: First still has its lock on the old file, while Second makes and
    // locks a new one.
    ASSERT_TRUE(fs::remove(LockFile));
    TFolderLock Second;
    ASSERT_TRUE(Acquiring(Second).empty());

    First.reset();
    EXPECT_TRUE(Folder.Exists(LockFile));
    TFolderLock Third;
    // That the file exists is not enough; this refusal shows that Second's lock on it is still in
    // force.
    EXPECT_EQ(Acquiring(Third).size(), 1u);
}

std::string UserName(unsigned User) {
    const passwd* Entry = ::getpwuid(User);
    return Entry != nullptr ? Entry->pw_name : std::to_string(User);
}

// A copy of another user in a folder they share: whether the lock that copy holds can
// be opened here or not, it keeps this copy out, and the file stays as it was.
TEST(FolderLock, AnotherUsersRunningCopyIsRefusedWhetherItsLockCanBeOpenedOrNot) {
    if (geteuid() != 0)
        GTEST_SKIP() << "two users are needed, and only root can be either";
    struct Case {
        mode_t Mode;
        std::string Says;
    };
    // clang-format off
    const Case Cases[] = {
        {.Mode = 0644, .Says = " (test_folder_lock) na počítači „" + HostName() + "“."},
        {.Mode = 0600, .Says = " Patrí používateľovi „" + UserName(OtherUser) +
                               "“ a táto hra ho nemôže otvoriť, preto nevie zistiť, či ho drží "
                               "bežiaca hra."},
    };
    // clang-format on
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Mode);
        WorkFolder Folder;
        // Both users must be able to create and remove files in the folder.
        ASSERT_EQ(::chmod(Folder.Path.c_str(), 0777), 0);
        // With 0644 the lock file can be read here and the message names the process; with 0600 it
        // cannot be opened and the message names its owner instead.
        RunningCopy Theirs(OtherUser, Each.Mode);
        ASSERT_TRUE(Theirs.Started);
        struct stat Before {};
        ASSERT_EQ(::lstat(LockFile.c_str(), &Before), 0);
        {
            const AsOrdinaryUser User;
            TFolderLock Mine;
            const auto Shown = Acquiring(Mine);
            ASSERT_EQ(Shown.size(), 1u);
            EXPECT_EQ(Shown[0].Text.rfind("Zarivet už beží", 0), 0u) << Shown[0].Text;
            EXPECT_NE(Shown[0].Text.find(Each.Says), std::string::npos) << Shown[0].Text;
        }
        struct stat After {};
        ASSERT_EQ(::lstat(LockFile.c_str(), &After), 0);
        // A lock file removed and made anew could have the same mode, but the inode number would
        // tell. Mine is already gone here, so its destruction is covered too.
        EXPECT_EQ(After.st_ino, Before.st_ino);
        EXPECT_EQ(After.st_uid, OtherUser);
        EXPECT_EQ(After.st_mode & 0777, Each.Mode);
    }
}

// What no copy can lock and this one cannot remove (another user's link in a folder
// whose sticky bit keeps it) would let two copies in: it is refused, and named.
TEST(FolderLock, ALinkThatCannotBeRemovedIsRefusedNamingIt) {
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's link can only be made by root";
    WorkFolder Folder;
    // With the sticky bit, a file can be removed only by its owner, the folder's owner or root,
    // and the ordinary user below is none of these.
    ASSERT_EQ(::chmod(Folder.Path.c_str(), 01777), 0);
    ASSERT_EQ(::symlink("nowhere", LockFile.c_str()), 0);
    // lchown changes the link itself; chown would follow it to a target that does not exist and
    // fail.
    ASSERT_EQ(::lchown(LockFile.c_str(), OtherUser, OtherUser), 0);
    const AsOrdinaryUser User;
    TFolderLock Mine;
    const auto Shown = Acquiring(Mine);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(
        Shown[0].Text.rfind("Zarivet nemôže zamknúť herný priečinok „" + Folder.Path + "“.", 0), 0u)
        << Shown[0].Text;
    EXPECT_NE(Shown[0].Text.find("Zámok priečinka je súbor „" + Folder.Path + "/" + LockFile +
                                 "“. Nie je to súbor, ktorý by hra mohla zamknúť"),
              std::string::npos)
        << Shown[0].Text;
    EXPECT_TRUE(fs::is_symlink(LockFile));
}

// A copy that must replace what stands at the name waits while another process
// keeps the folder locked, as a copy replacing it on a slow disk does, and takes
// the folder once it is let go; kept waiting too long, it refuses and touches
// nothing, as it cannot tell whether that copy now holds the folder.
TEST(FolderLock, ACopyKeptFromReplacingTheLockWaitsAndThenRefusesNeverGoingOnUnguarded) {
    WorkFolder Folder;
    ASSERT_EQ(::symlink("nowhere", LockFile.c_str()), 0);
    const Descriptor Replacing(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_EQ(::flock(Replacing.Get(), LOCK_EX | LOCK_NB), 0);
    {
        TFolderLock Kept;
        const auto Shown = Acquiring(Kept);
        ASSERT_EQ(Shown.size(), 1u);
        EXPECT_EQ(
            Shown[0].Text.rfind("Zarivet nemôže zamknúť herný priečinok „" + Folder.Path + "“.", 0),
            0u)
            << Shown[0].Text;
        EXPECT_NE(Shown[0].Text.find("Zámok priečinka je súbor „" + Folder.Path + "/" + LockFile +
                                     "“. To, čo zostalo na jeho mieste, treba nahradiť, ale "
                                     "priečinok drží zamknutý iný program"),
                  std::string::npos)
            << Shown[0].Text;
        EXPECT_EQ(fs::read_symlink(LockFile), "nowhere");
    }
    // Let go after three seconds, three times as long as a copy once waited.
    std::thread LetGo([&Replacing] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        ::flock(Replacing.Get(), LOCK_UN);
    });
    TFolderLock Waiting;
    const auto Shown = Acquiring(Waiting);
    LetGo.join();
    EXPECT_TRUE(Shown.empty());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(LockFile)));
    TFolderLock Another;
    EXPECT_EQ(Acquiring(Another).size(), 1u);
}

// A lock made by a start as root in a player's folder is the player's, as all that
// start makes there.
TEST(FolderLock, ALockMadeAsRootInAPlayersFolderIsThePlayers) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    constexpr unsigned Player = AsOrdinaryUser::Id;
    constexpr unsigned Group = Player - 2;
    WorkFolder Folder;
    ASSERT_EQ(::chown(Folder.Path.c_str(), Player, Group), 0);
    TFolderLock AsRoot;
    ASSERT_TRUE(Acquiring(AsRoot).empty());
    struct stat Status {};
    ASSERT_EQ(::lstat(LockFile.c_str(), &Status), 0);
    EXPECT_EQ(Status.st_uid, Player);
    EXPECT_EQ(Status.st_gid, Group);
    const AsOrdinaryUser User;
    TFolderLock Players;
    EXPECT_EQ(Acquiring(Players).size(), 1u) << "still held by the start as root";
}

TEST(FolderLock, AFolderThatCannotHoldALockIsNotRefused) {
    WorkFolder Folder;
    ASSERT_EQ(::chmod(Folder.Path.c_str(), 0555), 0);
    // Root ignores the folder's missing write permission, so the lock has to be tried as an
    // ordinary user.
    const AsOrdinaryUser User;
    TFolderLock Lock;
    EXPECT_TRUE(Acquiring(Lock).empty());
    // No box and no file: the folder goes unlocked and the player is not told.
    EXPECT_FALSE(Folder.Exists(TFolderLock::LockFileName));
}

} // namespace
