// How a save replaces its file: permissions, temporary files and the flushes.
// This program stands in for fsync and renameat to see their order.
#include "platform/AtomicWrite.h"
#include "tests/Fixtures.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// What the writer flushed and renamed, in order, while Recording is set.
bool Recording = false;
std::vector<std::string> Calls;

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
    return Real(Descriptor);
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
    };
    // clang-format off
    const Case Cases[] = {
        {.Mode = 0600, .Umask = 0000},
        {.Mode = 0664, .Umask = 0077},
        {.Mode = 0640, .Umask = 0022},
        {.Mode = 0660, .Umask = 0077},
    };
    // clang-format on
    WorkFolder Folder;
    for (const Case& Each : Cases) {
        Folder.Write("save.poz", "old");
        ASSERT_EQ(::chmod("save.poz", Each.Mode), 0);
        const ScopedUmask Mask(Each.Umask);
        WriteFileAtomically("save.poz", "new");
        EXPECT_EQ(ModeOf("save.poz"), Each.Mode) << std::oct << Each.Mode << " " << Each.Umask;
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

} // namespace
