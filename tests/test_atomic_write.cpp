// How a save replaces its file: permissions, links, temporary files, locks and the
// flushes. This program stands in for fsync, renameat and flock to see their order
// and to make them fail as some file systems do.
#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "tests/Fixtures.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// What the writer flushed and renamed, in order, while Recording is set.
bool Recording = false;
std::vector<std::string> Calls;

// Flushing a folder fails, as on some network and FUSE file systems.
bool FolderFlushFails = false;

// How locks behave: as the kernel keeps them; not at all (a network folder without
// its lock service); exclusive ones only on files open for writing (as a server
// grants them); or never free.
enum class Locks { Kept, None, OnlyForWriters, AlwaysTaken };
Locks LockMode = Locks::Kept;
// A lock taken without LOCK_NB: a save must never wait for one.
bool WaitedForALock = false;

std::string Describe(int Descriptor) {
    struct stat Status {};
    if (::fstat(Descriptor, &Status) != 0)
        return "?";
    if (!S_ISDIR(Status.st_mode))
        return "file";
    struct stat Here {};
    ::stat(".", &Here);
    return Status.st_ino == Here.st_ino && Status.st_dev == Here.st_dev ? "this folder"
                                                                        : "another folder";
}

} // namespace

extern "C" int fsync(int Descriptor) {
    static const auto Real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    if (Recording)
        Calls.push_back("flush " + Describe(Descriptor));
    struct stat Status {};
    if (FolderFlushFails && ::fstat(Descriptor, &Status) == 0 && S_ISDIR(Status.st_mode)) {
        errno = EIO;
        return -1;
    }
    return Real(Descriptor);
}

extern "C" int flock(int Descriptor, int Operation) {
    static const auto Real = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
    const bool Exclusive = (Operation & LOCK_EX) != 0;
    if (Exclusive && (Operation & LOCK_NB) == 0)
        WaitedForALock = true;
    int Error = 0;
    switch (LockMode) {
    case Locks::Kept:
        break;
    case Locks::None:
        Error = ENOLCK;
        break;
    case Locks::OnlyForWriters:
        if (Exclusive && (::fcntl(Descriptor, F_GETFL) & O_ACCMODE) == O_RDONLY)
            Error = EBADF;
        break;
    case Locks::AlwaysTaken:
        Error = EWOULDBLOCK;
        break;
    }
    if (Error != 0) {
        errno = Error;
        return -1;
    }
    return Real(Descriptor, Operation);
}

extern "C" int renameat(int FromFolder, const char* From, int ToFolder, const char* To) {
    static const auto Real = reinterpret_cast<int (*)(int, const char*, int, const char*)>(
        ::dlsym(RTLD_NEXT, "renameat"));
    if (Recording)
        Calls.push_back(std::string("rename to ") + To);
    return Real(FromFolder, From, ToFolder, To);
}

namespace {

TEST(AtomicWrite, TheFolderIsFlushedAfterTheRename) {
    WorkFolder Folder;
    Folder.Write("save.poz", "old");
    Recording = true;
    WriteFileAtomically("save.poz", "new");
    WriteFileAtomically("quicksave.poz", "first");
    Recording = false;
    EXPECT_EQ(Calls, (std::vector<std::string>{"flush file", "rename to save.poz",
                                               "flush this folder", "flush file",
                                               "rename to quicksave.poz", "flush this folder"}));
    EXPECT_EQ(Folder.Read("save.poz"), "new");
}

// The flushes of saves made while they are held come when asked, or before the next
// save that is not held, so that no save is on disk before one made earlier.
TEST(AtomicWrite, HeldFlushesComeWhenAskedOrBeforeTheNextSave) {
    WorkFolder Folder;
    Calls.clear();
    Recording = true;
    {
        const THeldFlushes StartUp;
        WriteFileAtomically("quicksave.poz", "start");
    }
    EXPECT_EQ(Folder.Read("quicksave.poz"), "start");
    FlushHeldSaves();
    {
        const THeldFlushes StartUp;
        WriteFileAtomically("quicksave.poz", "again");
    }
    WriteFileAtomically("save.poz", "later");
    FlushHeldSaves();
    Recording = false;
    EXPECT_EQ(Calls, (std::vector<std::string>{"rename to quicksave.poz", "flush file",
                                               "flush this folder", "rename to quicksave.poz",
                                               "flush file", "flush this folder", "flush file",
                                               "rename to save.poz", "flush this folder"}));
}

class ScopedUmask {
public:
    explicit ScopedUmask(mode_t Mask) : Previous(::umask(Mask)) {}
    ~ScopedUmask() { ::umask(Previous); }

private:
    mode_t Previous;
};

mode_t ModeOf(const std::string& Name) {
    struct stat Status {};
    return ::stat(Name.c_str(), &Status) == 0 ? Status.st_mode & 07777 : 0;
}

TEST(AtomicWrite, TheNewFileKeepsThePermissionsOfTheOld) {
    struct Case {
        mode_t Mode;
        mode_t Umask;
        mode_t Kept;
    };
    // Only the permission bits: setuid, setgid and sticky bits are not handed on,
    // above all not by a save made as root.
    // clang-format off
    const Case Cases[] = {
        {.Mode = 0600, .Umask = 0000, .Kept = 0600},
        {.Mode = 0664, .Umask = 0077, .Kept = 0664},
        {.Mode = 0640, .Umask = 0022, .Kept = 0640},
        {.Mode = 0660, .Umask = 0077, .Kept = 0660},
        {.Mode = 04755, .Umask = 0022, .Kept = 0755},
        {.Mode = 02775, .Umask = 0022, .Kept = 0775},
        {.Mode = 06777, .Umask = 0000, .Kept = 0777},
        {.Mode = 01644, .Umask = 0022, .Kept = 0644},
    };
    // clang-format on
    WorkFolder Folder;
    for (const Case& Each : Cases) {
        Folder.Write("save.poz", "old");
        if (geteuid() == 0) {
            ASSERT_EQ(::chown("save.poz", AsOrdinaryUser::Id, AsOrdinaryUser::Id), 0);
        }
        ASSERT_EQ(::chmod("save.poz", Each.Mode), 0);
        const ScopedUmask Mask(Each.Umask);
        WriteFileAtomically("save.poz", "new");
        EXPECT_EQ(ModeOf("save.poz"), Each.Kept) << std::oct << Each.Mode << " " << Each.Umask;
        EXPECT_EQ(Folder.Read("save.poz"), "new");
    }
    // A new file follows the umask, as any file the game makes.
    const ScopedUmask Mask(0027);
    WriteFileAtomically("new.poz", "1");
    EXPECT_EQ(ModeOf("new.poz"), 0640u);
}

// A save in progress holds its temporary file locked from creation to rename.
class HeldFile {
public:
    explicit HeldFile(const std::string& Name)
        : Descriptor(::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)) {
        if (Descriptor >= 0)
            ::flock(Descriptor, LOCK_EX);
    }
    ~HeldFile() { ::close(Descriptor); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

private:
    int Descriptor;
};

TEST(AtomicWrite, LeftoversOfKilledSavesGoASaveInProgressStays) {
    WorkFolder Folder;
    Folder.Write("elsewhere", "kept");
    Folder.Write(".save.poz.tmp.killed", "0 0 1");
    Folder.Write(".save.poz.tmp", "0 0 1 2");
    ASSERT_EQ(::symlink("elsewhere", ".save.poz.tmp.link"), 0);
    ASSERT_EQ(::mkdir(".save.poz.tmp.folder", 0755), 0);
    Folder.Write(".save.poz.tmpfile", "not a save's");
    Folder.Write(".quicksave.poz.tmp.killed", "another file's, cleaned by its own saves");
    auto InProgress = std::make_unique<HeldFile>(".save.poz.tmp.running");

    WriteFileAtomically("save.poz", "1");
    struct Case {
        const char* Name;
        bool Kept;
    };
    // clang-format off
    const Case Cases[] = {
        {.Name = ".save.poz.tmp.killed", .Kept = false},
        {.Name = ".save.poz.tmp", .Kept = false},
        {.Name = ".save.poz.tmp.link", .Kept = false},
        {.Name = ".save.poz.tmp.running", .Kept = true},
        {.Name = ".save.poz.tmp.folder", .Kept = true},
        {.Name = ".save.poz.tmpfile", .Kept = true},
        {.Name = ".quicksave.poz.tmp.killed", .Kept = true},
        {.Name = "elsewhere", .Kept = true},
    };
    // clang-format on
    for (const Case& Each : Cases)
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(Each.Name)), Each.Kept)
            << Each.Name;
    EXPECT_EQ(Folder.Read("elsewhere"), "kept");
    EXPECT_EQ(Folder.Read("save.poz"), "1");

    // Once its save is gone, the next save cleans it up too.
    InProgress.reset();
    WriteFileAtomically("save.poz", "2");
    EXPECT_FALSE(Folder.Exists(".save.poz.tmp.running"));
}

// The message of the error a save raises, or "no error".
std::string SaveError(const std::string& FileName, const std::string& Bytes) {
    try {
        WriteFileAtomically(FileName, Bytes);
    } catch (const Exception& Error) {
        return Error.Message();
    }
    return "no error";
}

TEST(AtomicWrite, OnlyAFailureBeforeTheRenameFailsTheSave) {
    WorkFolder Folder;
    Folder.Write("save.poz", "old");
    FolderFlushFails = true;
    EXPECT_EQ(SaveError("save.poz", "new"), "no error");
    EXPECT_EQ(SaveError("quicksave.poz", "first"), "no error");
    FolderFlushFails = false;
    EXPECT_EQ(Folder.Read("save.poz"), "new");
    EXPECT_EQ(Folder.Read("quicksave.poz"), "first");
    EXPECT_TRUE(TemporaryFilesOf("save.poz").empty());
}

// A save.poz the player made a link: the file it leads to is replaced in its own
// folder, and the link stays a link.
TEST(AtomicWrite, ASaveGoesThroughThePlayersLink) {
    struct Case {
        std::string Name;
        std::vector<std::pair<std::string, std::string>> Links;
        std::string Saved = {}; // where the bytes end up
        mode_t Mode = 0644;
        std::string Error = "no error";
    };
    // clang-format off
    const Case Cases[] = {
        {.Name = "beside it", .Links = {{"save.poz", "real.poz"}}, .Saved = "real.poz"},
        {.Name = "into another folder", .Links = {{"save.poz", "games/real.poz"}},
         .Saved = "games/real.poz", .Mode = 0640},
        {.Name = "absolute", .Links = {{"save.poz", "@/games/real.poz"}},
         .Saved = "games/real.poz", .Mode = 0640},
        {.Name = "relative to its own folder",
         .Links = {{"save.poz", "games/link.poz"}, {"games/link.poz", "../real.poz"}},
         .Saved = "real.poz"},
        // A link that leads nowhere gets its target made.
        {.Name = "nowhere", .Links = {{"save.poz", "games/made.poz"}}, .Saved = "games/made.poz"},
        {.Name = "into a missing folder", .Links = {{"save.poz", "missing/made.poz"}},
         .Error = "Invalid filename"},
        {.Name = "to a folder", .Links = {{"save.poz", "games"}},
         .Error = "Cannot save \"save.poz\": it is a link to the folder \"games\""},
        {.Name = "round in a circle", .Links = {{"save.poz", "save.poz"}},
         .Error = "I/O error 40"},
    };
    // clang-format on
    const ScopedUmask Mask(0022);
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        WorkFolder Folder;
        ASSERT_EQ(::mkdir("games", 0755), 0);
        Folder.Write("real.poz", "old");
        Folder.Write("games/real.poz", "old");
        ASSERT_EQ(::chmod("games/real.poz", 0640), 0);
        for (const auto& [Link, Target] : Each.Links) {
            const std::string To = Target[0] == '@' ? Folder.Path + Target.substr(1) : Target;
            ASSERT_EQ(::symlink(To.c_str(), Link.c_str()), 0);
        }
        EXPECT_EQ(SaveError("save.poz", "new"), Each.Error);
        EXPECT_TRUE(std::filesystem::is_symlink("save.poz"));
        for (const char* Other : {"real.poz", "games/real.poz"}) {
            if (Each.Saved != Other) {
                EXPECT_EQ(Folder.Read(Other), "old") << Other;
            }
        }
        if (!Each.Saved.empty()) {
            EXPECT_EQ(Folder.Read(Each.Saved), "new");
            EXPECT_EQ(ModeOf(Each.Saved), Each.Mode);
        }
        for (const char* Place : {".", "games"})
            for (const auto& Entry : std::filesystem::directory_iterator(Place))
                EXPECT_NE(Entry.path().filename().string()[0], '.') << Entry.path();
    }
}

// As many links in a row as the kernel follows in one path, and no more.
TEST(AtomicWrite, AChainOfFortyLinksIsFollowedAndOfFortyOneIsNot) {
    for (const int Links : {40, 41}) {
        SCOPED_TRACE(Links);
        WorkFolder Folder;
        Folder.Write("real.poz", "old");
        std::string Next = "real.poz";
        for (int Link = Links; Link > 1; --Link) {
            const std::string Name = "link" + std::to_string(Link);
            ASSERT_EQ(::symlink(Next.c_str(), Name.c_str()), 0);
            Next = Name;
        }
        ASSERT_EQ(::symlink(Next.c_str(), "save.poz"), 0);
        EXPECT_EQ(SaveError("save.poz", "new"), Links == 40 ? "no error" : "I/O error 40");
        EXPECT_EQ(Folder.Read("real.poz"), Links == 40 ? "new" : "old");
        EXPECT_TRUE(std::filesystem::is_symlink("save.poz"));
    }
}

// A link is followed only where the kernel would follow it for the user who saves
// (fs.protected_symlinks): in a folder that is sticky and world-writable, only a link
// of his own or of the folder's owner. Any other is replaced itself, where the folder
// lets him, and the file it leads to stays as it was.
TEST(AtomicWrite, ALinkIsFollowedOnlyWhereTheKernelWouldFollowIt) {
    if (geteuid() != 0)
        GTEST_SKIP() << "links of other users can only be made by root";
    constexpr unsigned Player = AsOrdinaryUser::Id;
    constexpr unsigned Other = Player - 1;
    constexpr unsigned Root = 0;
    struct Case {
        std::string Name;
        mode_t FolderMode;
        unsigned FolderOwner;
        unsigned LinkOwner;
        bool AsRoot = false;
        std::string Error = "no error";
        bool Followed = false;
    };
    const ScopedUmask Mask(0022);
    // clang-format off
    const Case Cases[] = {
        {.Name = "another's link in a shared folder", .FolderMode = 01777, .FolderOwner = Root,
         .LinkOwner = Other, .Error = "File access denied"},
        {.Name = "another's link in his own shared folder", .FolderMode = 01777, .FolderOwner = Player,
         .LinkOwner = Other},
        {.Name = "another's link replaced by root", .FolderMode = 01777, .FolderOwner = Root,
         .LinkOwner = Other, .AsRoot = true},
        {.Name = "his own link in a shared folder", .FolderMode = 01777, .FolderOwner = Root,
         .LinkOwner = Player, .Followed = true},
        {.Name = "the folder owner's link", .FolderMode = 01777, .FolderOwner = Other,
         .LinkOwner = Other, .Followed = true},
        {.Name = "a folder without the sticky bit", .FolderMode = 0777, .FolderOwner = Root,
         .LinkOwner = Other, .Followed = true},
        {.Name = "a sticky folder not everyone writes", .FolderMode = 01775, .FolderOwner = Root,
         .LinkOwner = Other, .Followed = true},
    };
    // clang-format on
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        WorkFolder Folder;
        ASSERT_EQ(::chmod(Folder.Path.c_str(), 0755), 0);
        ASSERT_EQ(::mkdir("home", 0755), 0);
        ASSERT_EQ(::chown("home", Player, Player), 0);
        Folder.Write("home/notes.txt", "old");
        ASSERT_EQ(::chown("home/notes.txt", Player, Player), 0);
        ASSERT_EQ(::mkdir("shared", 0755), 0);
        ASSERT_EQ(::chown("shared", Each.FolderOwner, Player), 0);
        ASSERT_EQ(::chmod("shared", Each.FolderMode), 0);
        const std::string Notes = Folder.Path + "/home/notes.txt";
        ASSERT_EQ(::symlink(Notes.c_str(), "shared/save.poz"), 0);
        ASSERT_EQ(::lchown("shared/save.poz", Each.LinkOwner, Each.LinkOwner), 0);
        {
            std::optional<AsOrdinaryUser> User;
            if (!Each.AsRoot)
                User.emplace();
            EXPECT_EQ(SaveError("shared/save.poz", "new"), Each.Error);
        }
        EXPECT_EQ(Folder.Read("home/notes.txt"), Each.Followed ? "new" : "old");
        const bool Replaced = !Each.Followed && Each.Error == "no error";
        EXPECT_EQ(std::filesystem::is_symlink("shared/save.poz"), !Replaced);
        if (Replaced) {
            EXPECT_EQ(Folder.Read("shared/save.poz"), "new");
            struct stat Made {};
            ASSERT_EQ(::lstat("shared/save.poz", &Made), 0);
            EXPECT_EQ(Made.st_uid, Each.AsRoot ? Root : Player) << "not the link's owner";
            EXPECT_EQ(Made.st_mode & 0777, 0644u) << "not the link's mode";
        }
    }
}

// A device or a pipe a link leads to is written in place: never replaced, never
// made, and a pipe nobody reads fails at once instead of waiting.
TEST(AtomicWrite, ADeviceOrAPipeIsWrittenInPlace) {
    const ScopedUmask Mask(0022);
    WorkFolder Folder;
    ASSERT_EQ(::symlink("/dev/null", "quicksave.poz"), 0);
    EXPECT_EQ(SaveError("quicksave.poz", "new"), "no error");
    EXPECT_EQ(SaveError("quicksave.poz", "again"), "no error");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_TRUE(std::filesystem::is_symlink("quicksave.poz"));

    ASSERT_EQ(::symlink("/dev/full", "save.poz"), 0);
    EXPECT_EQ(SaveError("save.poz", "new"), "I/O error 28");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));

    if (geteuid() == 0) {
        // A device of the player's own, which root's save once made a file.
        ASSERT_EQ(::mknod("mynull", S_IFCHR | 0666, ::makedev(1, 3)), 0);
        ASSERT_EQ(::symlink("mynull", "device.poz"), 0);
        EXPECT_EQ(SaveError("device.poz", "new"), "no error");
        EXPECT_TRUE(std::filesystem::is_character_file("mynull"));
    }

    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    ASSERT_EQ(::symlink("pipe", "piped.poz"), 0);
    EXPECT_EQ(SaveError("piped.poz", "unread"), "I/O error 6");
    const int Reader = ::open("pipe", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(Reader, 0);
    EXPECT_EQ(SaveError("piped.poz", "read"), "no error");
    EXPECT_EQ(SaveError("pipe", " twice"), "no error");
    std::string Read(64, '\0');
    Read.resize(std::max<ssize_t>(::read(Reader, Read.data(), Read.size()), 0));
    EXPECT_EQ(Read, "read twice");
    ::close(Reader);
    EXPECT_TRUE(std::filesystem::is_fifo("pipe"));
    EXPECT_TRUE(TemporaryFilesOf("piped.poz").empty());

    // What can be neither written in place nor replaced as a file is refused.
    const int Socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    std::strcpy(Address.sun_path, "socket.poz");
    ASSERT_EQ(::bind(Socket, reinterpret_cast<const sockaddr*>(&Address), sizeof Address), 0);
    EXPECT_EQ(SaveError("socket.poz", "new"), "I/O error 22");
    EXPECT_TRUE(std::filesystem::is_socket("socket.poz"));
    ::close(Socket);
    if (geteuid() == 0) {
        // A disk is never written by a save: the node is only made, never opened.
        ASSERT_EQ(::mknod("disk", S_IFBLK | 0600, ::makedev(7, 0)), 0);
        ASSERT_EQ(::symlink("disk", "disk.poz"), 0);
        EXPECT_EQ(SaveError("disk.poz", "new"), "I/O error 22");
        EXPECT_TRUE(std::filesystem::is_block_file("disk"));
    }
}

// A save as root keeps the player's file his, owner and group; a file the saver
// makes anew is his.
TEST(AtomicWrite, AReplacingSaveKeepsTheOwnerOfTheFile) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const ScopedUmask Mask(0022);
    WorkFolder Folder;
    struct Case {
        unsigned User;
        unsigned Group;
    };
    for (const Case& Each : {Case{AsOrdinaryUser::Id, AsOrdinaryUser::Id},
                             Case{AsOrdinaryUser::Id - 1, 100}, Case{0, 0}}) {
        SCOPED_TRACE(Each.User);
        Folder.Write("quicksave.poz", "old");
        ASSERT_EQ(::chown("quicksave.poz", Each.User, Each.Group), 0);
        ASSERT_EQ(::chmod("quicksave.poz", 0640), 0);
        EXPECT_EQ(SaveError("quicksave.poz", "new"), "no error");
        struct stat Saved {};
        ASSERT_EQ(::lstat("quicksave.poz", &Saved), 0);
        EXPECT_EQ(Saved.st_uid, Each.User);
        EXPECT_EQ(Saved.st_gid, Each.Group);
        EXPECT_EQ(Saved.st_mode & 07777, 0640u);
        EXPECT_EQ(Folder.Read("quicksave.poz"), "new");
    }
    EXPECT_EQ(SaveError("save.poz", "new"), "no error");
    struct stat Made {};
    ASSERT_EQ(::lstat("save.poz", &Made), 0);
    EXPECT_EQ(Made.st_uid, 0u);
}

// A save as root in a fresh folder of a player (sudo scripts/play before the first
// game) makes its files the player's, owner and group, also in the folder a link
// leads to: the player's next saves replace them.
TEST(AtomicWrite, AFileMadeAsRootInAPlayersFolderIsThePlayers) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    constexpr unsigned Player = AsOrdinaryUser::Id;
    constexpr unsigned Group = Player - 2;
    const ScopedUmask Mask(0022);
    WorkFolder Folder;
    ASSERT_EQ(::chown(Folder.Path.c_str(), Player, Group), 0);
    ASSERT_EQ(::mkdir("games", 0755), 0);
    ASSERT_EQ(::chown("games", Player, Group), 0);
    ASSERT_EQ(::symlink("games/quick.poz", "quicksave.poz"), 0);
    ASSERT_EQ(::lchown("quicksave.poz", Player, Group), 0);
    for (const std::string Saved : {"save.poz", "quicksave.poz"})
        EXPECT_EQ(SaveError(Saved, "as root"), "no error") << Saved;
    for (const std::string Made : {"save.poz", "games/quick.poz"}) {
        struct stat Status {};
        ASSERT_EQ(::lstat(Made.c_str(), &Status), 0) << Made;
        EXPECT_EQ(Status.st_uid, Player) << Made;
        EXPECT_EQ(Status.st_gid, Group) << Made;
        EXPECT_EQ(Status.st_mode & 07777, 0644u) << Made;
    }
    const AsOrdinaryUser User;
    for (const std::string Saved : {"save.poz", "quicksave.poz"})
        EXPECT_EQ(SaveError(Saved, "his"), "no error") << Saved;
    EXPECT_EQ(Folder.Read("save.poz"), "his");
    EXPECT_EQ(Folder.Read("games/quick.poz"), "his");
}

// Every link on the way is followed only where the kernel's rule lets the saver
// follow it, not only the last: another user's link used as a folder inside a
// sticky shared folder fails the save as that rule would, whatever the machine's
// fs.protected_symlinks says, and the tree it leads into stays as it was. The
// player's own link there, or one in a folder that is not shared, is followed.
TEST(AtomicWrite, ALinkInTheMiddleOfThePathIsFollowedOnlyWhereTheKernelWouldFollowIt) {
    if (geteuid() != 0)
        GTEST_SKIP() << "links of other users can only be made by root";
    constexpr unsigned Player = AsOrdinaryUser::Id;
    constexpr unsigned Other = Player - 1;
    struct Case {
        std::string Name;
        mode_t FolderMode;
        unsigned LinkOwner;
        bool Followed;
    };
    // clang-format off
    const Case Cases[] = {
        {.Name = "another's link in a shared folder", .FolderMode = 01777, .LinkOwner = Other,
         .Followed = false},
        {.Name = "his own link in a shared folder", .FolderMode = 01777, .LinkOwner = Player,
         .Followed = true},
        {.Name = "another's link in a folder without the sticky bit", .FolderMode = 0777,
         .LinkOwner = Other, .Followed = true},
    };
    // clang-format on
    const ScopedUmask Mask(0022);
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        WorkFolder Folder;
        ASSERT_EQ(::chmod(Folder.Path.c_str(), 0755), 0);
        // The other user's tree, which the player may write into.
        ASSERT_EQ(::mkdir("theirs", 0777), 0);
        ASSERT_EQ(::chown("theirs", Other, Other), 0);
        ASSERT_EQ(::chmod("theirs", 0777), 0);
        Folder.Write("theirs/save.poz", "theirs");
        ASSERT_EQ(::chown("theirs/save.poz", Other, Other), 0);
        ASSERT_EQ(::chmod("theirs/save.poz", 0666), 0);
        ASSERT_EQ(::mkdir("shared", 0755), 0);
        ASSERT_EQ(::chmod("shared", Each.FolderMode), 0);
        const std::string Theirs = Folder.Path + "/theirs";
        ASSERT_EQ(::symlink(Theirs.c_str(), "shared/d"), 0);
        ASSERT_EQ(::lchown("shared/d", Each.LinkOwner, Each.LinkOwner), 0);
        {
            const AsOrdinaryUser User;
            EXPECT_EQ(SaveError("shared/d/save.poz", "new"),
                      Each.Followed ? "no error" : "File access denied");
            EXPECT_EQ(SaveError(Folder.Path + "/shared/d/save.poz", "new"),
                      Each.Followed ? "no error" : "File access denied")
                << "named from the root";
        }
        EXPECT_EQ(Folder.Read("theirs/save.poz"), Each.Followed ? "new" : "theirs");
        EXPECT_TRUE(std::filesystem::is_symlink("shared/d"));
    }
}

// The checks look at the file replaced: a link to a file the player may not write
// saves nothing.
TEST(AtomicWrite, ALinkToAFileThePlayerMayNotWriteIsRefused) {
    WorkFolder Folder;
    if (geteuid() == 0) {
        ASSERT_EQ(::chown(Folder.Path.c_str(), AsOrdinaryUser::Id, AsOrdinaryUser::Id), 0);
    }
    Folder.Write("real.poz", "old");
    ASSERT_EQ(::chmod("real.poz", 0444), 0);
    ASSERT_EQ(::symlink("real.poz", "save.poz"), 0);
    const AsOrdinaryUser User;
    EXPECT_EQ(SaveError("save.poz", "new"), "File access denied");
    EXPECT_EQ(Folder.Read("real.poz"), "old");
    EXPECT_TRUE(std::filesystem::is_symlink("save.poz"));
}

TEST(AtomicWrite, ASaveNeverWaitsForALockNorFailsForWantOfOne) {
    struct Case {
        Locks Mode;
        std::string Error;
        bool LeftoverRemoved;
    };
    // clang-format off
    const Case Cases[] = {
        {.Mode = Locks::Kept, .Error = "no error", .LeftoverRemoved = true},
        {.Mode = Locks::OnlyForWriters, .Error = "no error", .LeftoverRemoved = true},
        // Nothing tells a leftover from a save in progress there: it stays.
        {.Mode = Locks::None, .Error = "no error", .LeftoverRemoved = false},
        {.Mode = Locks::AlwaysTaken, .Error = "I/O error 11", .LeftoverRemoved = false},
    };
    // clang-format on
    for (const Case& Each : Cases) {
        SCOPED_TRACE(static_cast<int>(Each.Mode));
        WorkFolder Folder;
        Folder.Write("save.poz", "old");
        Folder.Write(".save.poz.tmp.killed", "0 0 1");
        WaitedForALock = false;
        LockMode = Each.Mode;
        const std::string Error = SaveError("save.poz", "new");
        LockMode = Locks::Kept;
        EXPECT_EQ(Error, Each.Error);
        EXPECT_EQ(Folder.Read("save.poz"), Each.Error == "no error" ? "new" : "old");
        EXPECT_EQ(TemporaryFilesOf("save.poz"),
                  Each.LeftoverRemoved ? std::vector<std::string>{}
                                       : std::vector<std::string>{".save.poz.tmp.killed"});
        EXPECT_FALSE(WaitedForALock);
    }
}

// A folder the player may write to but not list.
TEST(AtomicWrite, AFolderThatCannotBeListedStillSaves) {
    WorkFolder Folder;
    Folder.Write("save.poz", "old");
    if (geteuid() == 0) {
        ASSERT_EQ(::chown(Folder.Path.c_str(), AsOrdinaryUser::Id, AsOrdinaryUser::Id), 0);
        ASSERT_EQ(::chown("save.poz", AsOrdinaryUser::Id, AsOrdinaryUser::Id), 0);
    }
    ASSERT_EQ(::chmod(Folder.Path.c_str(), 0300), 0);
    {
        const AsOrdinaryUser User;
        EXPECT_EQ(SaveError("save.poz", "new"), "no error");
        EXPECT_EQ(SaveError("quicksave.poz", "first"), "no error");
    }
    ASSERT_EQ(::chmod(Folder.Path.c_str(), 0700), 0);
    EXPECT_EQ(Folder.Read("save.poz"), "new");
    EXPECT_EQ(Folder.Read("quicksave.poz"), "first");
    EXPECT_TRUE(TemporaryFilesOf("save.poz").empty());
}

} // namespace
