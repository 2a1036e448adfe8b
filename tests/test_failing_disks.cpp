#include "tests/WindowFixture.h"

#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Flushing a folder fails, as on some network and FUSE file systems; counted.
bool FolderFlushFails = false;
int FailedFolderFlushes = 0;

} // namespace

// This program stands in for fsync to make it fail on folders.
extern "C" int fsync(int Descriptor) {
    static const auto Real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat Status {};
    if (FolderFlushFails && ::fstat(Descriptor, &Status) == 0 && S_ISDIR(Status.st_mode)) {
        ++FailedFolderFlushes;
        errno = EIO;
        return -1;
    }
    return Real(Descriptor);
}

namespace {

const std::string NoDice = "0, 0, 0, 0";
const std::string Denied = "File access denied";
const std::string SavedNotice = "Hra uložená";

// Every file and folder under Path with the size and a digest of its bytes, to
// show that nothing changed.
std::map<std::string, std::string> Snapshot(const std::string& Path) {
    std::map<std::string, std::string> Files;
    for (const auto& Entry : fs::recursive_directory_iterator(Path)) {
        const std::string Name = fs::relative(Entry.path(), Path).string();
        const std::string Bytes = ReadBytes(Entry.path().string());
        Files[Name] = Entry.is_directory() ? "folder"
                                           : std::to_string(Bytes.size()) + " bytes, digest " +
                                                 std::to_string(std::hash<std::string>{}(Bytes));
    }
    return Files;
}

// The working folder as a file system of its own that can be filled up: a small
// memory file system mounted in a mount namespace of this thread alone, so that
// nothing outside the test sees it. Without the right to mount, a limit on the
// size of written files stands in for it.
class FillableDisk {
public:
    explicit FillableDisk(const WorkFolder& Folder) : Path(Folder.Path) {
        Mounted = ::unshare(CLONE_NEWNS) == 0 &&
                  ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                  ::mount("zarivet-test", Path.c_str(), "tmpfs", 0, "size=1m") == 0;
        if (Mounted) {
            fs::current_path(Path);
            Folder.CopyData();
        }
    }
    ~FillableDisk() {
        Free();
        if (Mounted) {
            std::error_code Ignored;
            fs::current_path("/", Ignored);
            ::umount2(Path.c_str(), MNT_DETACH);
        }
    }
    FillableDisk(const FillableDisk&) = delete;
    FillableDisk& operator=(const FillableDisk&) = delete;

    // From here on no file can grow.
    void Fill() {
        if (!Mounted) {
            std::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &Previous);
            const rlimit Small{SmallFile, Previous.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &Small);
            Limited = true;
            return;
        }
        const int Filler = ::open("filler", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const std::string Chunk(4096, 'x');
        for (std::size_t Size = Chunk.size(); Size > 0; Size /= 2)
            while (::write(Filler, Chunk.data(), Size) > 0) {
            }
        ::close(Filler);
    }
    void Free() {
        if (Limited)
            ::setrlimit(RLIMIT_FSIZE, &Previous);
        Limited = false;
        if (Mounted)
            ::unlink((Path + "/filler").c_str());
    }
    // The error of a write that finds no room.
    std::string Message() const { return Mounted ? "I/O error 28" : "I/O error 27"; }

private:
    static constexpr rlim_t SmallFile = 64;
    std::string Path;
    bool Mounted = false;
    bool Limited = false;
    rlimit Previous{};
};

// A position other than the start, black to move.
const std::string OtherPosition =
    FormatPosition(MakePosition({{3, Black, 15}, {22, White, 15}}, false));
// The start after white moved one checker from point 1 to point 2.
std::string AfterWhiteMovedOne() {
    std::string Bytes = StartingPositionBytes;
    Bytes.replace(4, 7, "1 1 1 1");
    return Bytes;
}

class FailingDisk : public MainWindow {
protected:
    // From here the folder and what the game writes in it belong to an ordinary
    // user, and permissions hold as they would for one.
    void AsUser() {
        if (geteuid() == 0) {
            ASSERT_EQ(::chown(Folder.Path.c_str(), AsOrdinaryUser::Id, AsOrdinaryUser::Id), 0);
        }
        User.emplace();
    }
    void FolderWritable(bool Writable) {
        ASSERT_EQ(::chmod(Folder.Path.c_str(), Writable ? 0755 : 0555), 0);
    }

    // Count boxes were shown in all, the last the error box with Message.
    void ExpectError(std::size_t Count, const std::string& Message) {
        ASSERT_EQ(Boxes.size(), Count);
        EXPECT_EQ(Boxes.back().Text, Message);
        EXPECT_EQ(Boxes.back().Type & MB_ICONERROR, MB_ICONERROR);
    }

    // The window opens without a game, as its creation handler left it.
    void ExpectStartUpFailed(const std::string& Message) {
        const auto Before = Snapshot(Folder.Path);
        Open();
        ExpectError(1, Message);
        EXPECT_EQ(Hra, nullptr);
        EXPECT_EQ(Form->Caption(), "Form1");
        EXPECT_EQ(Form->Label1->Caption(), "Kocka");
        EXPECT_EQ(MenuStates(), "101100");
        EXPECT_EQ(Snapshot(Folder.Path), Before);
    }

    // After an end of turn whose quick-save failed: the dice are gone but the side,
    // the caption and the menu stay, so that "Koniec Ťahu" can be chosen again.
    void ExpectEndOfTurnFailed(const std::string& Caption) {
        EXPECT_EQ(Form->Label1->Caption(), NoDice);
        EXPECT_FALSE(Hra->Thrown);
        EXPECT_FALSE(Hra->Holding);
        EXPECT_EQ(Hra->WhiteToMove, Caption == "Na rade je biely");
        EXPECT_EQ(Form->Caption(), Caption);
        EXPECT_EQ(MenuStates(), "101101");
    }

    // Runs each command that writes or rebuilds between turns; each fails with
    // Message and leaves the game, the window and the files as they were.
    void ExpectCommandsBetweenTurnsFail(const std::string& Message) {
        const auto Files = Snapshot(Folder.Path);
        const std::string Game = Describe(*Hra);
        const std::string Caption = Form->Caption();
        const std::string States = MenuStates();
        struct Command {
            std::string Name;
            TMenuItem& Item;
            std::deque<int> Answers;
        };
        for (const Command& Each :
             {Command{"save", *Form->N3, {IDYES, IDOK}}, Command{"load", *Form->N1, {IDYES}},
              Command{"take-back", *Form->Kolosp1, {}}}) {
            const std::size_t Shown = Boxes.size();
            Answers = Each.Answers;
            Choose(Each.Item);
            ExpectError(Shown + Each.Answers.size() + 1, Message);
            if (&Each.Item == Form->N3.get()) {
                EXPECT_EQ(Boxes.end()[-2].Text, SavedNotice);
            }
            EXPECT_EQ(Describe(*Hra), Game) << Each.Name;
            EXPECT_EQ(Form->Caption(), Caption) << Each.Name;
            EXPECT_EQ(MenuStates(), States) << Each.Name;
            EXPECT_EQ(Snapshot(Folder.Path), Files) << Each.Name;
        }
    }

    // Black plays a turn to its end: the game is still in play.
    void ExpectBlackCanPlay() {
        Throw({2, 0, 0, 0});
        Move(24, 22);
        EXPECT_EQ(Form->Caption(), "Na rade je biely");
        EXPECT_EQ(Hra->Places[22]->Count, 1);
        EXPECT_EQ(MenuStates(), "111110");
    }

    std::optional<AsOrdinaryUser> User;
};

TEST_F(FailingDisk, StartUpInAReadOnlyFolderBuildsNoGameAndKeepsTheFiles) {
    AsUser();
    Folder.Write(QuickSaveFile, OtherPosition);
    Folder.Write("save.poz", StartingPositionBytes);
    FolderWritable(false);
    ExpectStartUpFailed(Denied);

    // Once the folder may be written, the last quick-save is there to go on from.
    FolderWritable(true);
    Choose(*Form->Kolosp1);
    ASSERT_NE(Hra, nullptr);
    EXPECT_EQ(FormatPosition(PositionOf(Hra->Places, Hra->WhiteToMove)), OtherPosition);
    EXPECT_EQ(Form->Caption(), "Na rade je čierny");
    EXPECT_EQ(MenuStates(), "111110");
}

TEST_F(FailingDisk, StartUpOnAFullDiskBuildsNoGame) {
    FillableDisk Disk(Folder);
    Folder.Write(QuickSaveFile, OtherPosition);
    Disk.Fill();
    ExpectStartUpFailed(Disk.Message());
}

TEST_F(FailingDisk, StartUpWithAFolderForTheQuickSaveBuildsNoGame) {
    fs::create_directory(QuickSaveFile);
    Folder.Write(QuickSaveFile + "/keep", "kept");
    ExpectStartUpFailed(Denied);
}

TEST_F(FailingDisk, EndOfTurnInAReadOnlyFolderCanBeRepeatedUntilItSucceeds) {
    AsUser();
    Open();
    Choose(*Form->N4);
    Throw({1, 0, 0, 0});
    FolderWritable(false);
    const auto Files = Snapshot(Folder.Path);

    Move(1, 2); // the last die: the turn ends by itself
    ExpectError(1, Denied);
    ExpectEndOfTurnFailed("Na rade je biely");
    EXPECT_EQ(Hra->Places[2]->Count, 1);
    EXPECT_EQ(Snapshot(Folder.Path), Files);

    // Again without the question, as the label reads no dice.
    Choose(*Form->KoniecKola1);
    ExpectError(2, Denied);
    ExpectEndOfTurnFailed("Na rade je biely");
    EXPECT_EQ(Snapshot(Folder.Path), Files);

    FolderWritable(true);
    Choose(*Form->KoniecKola1);
    EXPECT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Form->Caption(), "Na rade je čierny");
    EXPECT_EQ(MenuStates(), "111110");
    EXPECT_EQ(Folder.Read(QuickSaveFile), AfterWhiteMovedOne());
    ExpectBlackCanPlay();
}

TEST_F(FailingDisk, EndOfTurnWithACheckerInHandPutsItBackEvenWhenTheSaveFails) {
    AsUser();
    Open();
    Choose(*Form->N4);
    Throw({3, 5, 0, 0});
    Click(297, 166); // a white checker on point 12
    ASSERT_TRUE(Hra->Holding);
    FolderWritable(false);

    Answers = {IDNO};
    Choose(*Form->KoniecKola1);
    ExpectError(2, Denied);
    EXPECT_EQ(Boxes[0].Text, "Snažíš sa podvádzať?");
    ExpectEndOfTurnFailed("Na rade je biely");
    EXPECT_EQ(Hra->Places[12]->Count, 5);
    EXPECT_EQ(Folder.Read(QuickSaveFile), StartingPositionBytes);

    FolderWritable(true);
    Choose(*Form->KoniecKola1);
    EXPECT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Folder.Read(QuickSaveFile), StartingPositionBytes);
    EXPECT_EQ(Form->Caption(), "Na rade je čierny");
}

TEST_F(FailingDisk, ReadOnlyFolderRefusesSaveLoadAndTakeBackAndKeepsTheGame) {
    AsUser();
    Folder.Write("save.poz", OtherPosition);
    Open();
    Choose(*Form->N4);
    Throw({1, 0, 0, 0});
    Move(1, 2);
    FolderWritable(false);
    ExpectCommandsBetweenTurnsFail(Denied);
    FolderWritable(true);
    ExpectBlackCanPlay();
}

TEST_F(FailingDisk, ReadOnlySaveFileIsRefusedAndStillLoads) {
    AsUser();
    Folder.Write("save.poz", OtherPosition);
    ASSERT_EQ(::chmod("save.poz", 0444), 0);
    Open();
    Choose(*Form->N4);
    const std::string Game = Describe(*Hra);
    const auto Files = Snapshot(Folder.Path);

    Answers = {IDYES, IDOK};
    Choose(*Form->N3);
    ExpectError(3, Denied);
    EXPECT_EQ(Boxes[1].Text, SavedNotice);
    EXPECT_EQ(Snapshot(Folder.Path), Files);
    EXPECT_EQ(fs::status("save.poz").permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(Describe(*Hra), Game);
    EXPECT_EQ(MenuStates(), "111110");

    Answers = {IDYES};
    Choose(*Form->N1);
    EXPECT_EQ(Boxes.size(), 4u);
    EXPECT_EQ(FormatPosition(PositionOf(Hra->Places, Hra->WhiteToMove)), OtherPosition);
    EXPECT_EQ(Form->Caption(), "Na rade je čierny");
}

TEST_F(FailingDisk, FullDiskFailsEveryWriteAndLosesNothing) {
    FillableDisk Disk(Folder);
    Folder.Write("save.poz", OtherPosition);
    Open();
    Choose(*Form->N4);
    Throw({1, 0, 0, 0});
    Move(1, 2);
    Disk.Fill();
    ExpectCommandsBetweenTurnsFail(Disk.Message());

    const auto Files = Snapshot(Folder.Path);
    const std::size_t Shown = Boxes.size();
    Throw({2, 0, 0, 0});
    Move(24, 22);
    ExpectError(Shown + 1, Disk.Message());
    ExpectEndOfTurnFailed("Na rade je čierny");
    EXPECT_EQ(Snapshot(Folder.Path), Files);

    Disk.Free();
    Choose(*Form->KoniecKola1);
    EXPECT_EQ(Form->Caption(), "Na rade je biely");
    EXPECT_EQ(MenuStates(), "111110");
    Answers = {IDYES, IDOK};
    Choose(*Form->N3);
    EXPECT_EQ(Folder.Read("save.poz"), FormatPosition(PositionOf(Hra->Places, Hra->WhiteToMove)));
    EXPECT_TRUE(TemporaryFilesOf("save.poz").empty());
    EXPECT_TRUE(TemporaryFilesOf(QuickSaveFile).empty());
}

TEST_F(FailingDisk, FoldersInPlaceOfTheSaveFilesAreRefused) {
    Open();
    Choose(*Form->N4);
    Throw({1, 0, 0, 0});
    Move(1, 2);
    for (const std::string& Name : {std::string("save.poz"), QuickSaveFile}) {
        fs::remove(Name);
        fs::create_directory(Name);
        Folder.Write(Name + "/keep", "kept");
    }
    ExpectCommandsBetweenTurnsFail(Denied);

    const auto Files = Snapshot(Folder.Path);
    const std::size_t Shown = Boxes.size();
    Throw({2, 0, 0, 0});
    Move(24, 22);
    ExpectError(Shown + 1, Denied);
    ExpectEndOfTurnFailed("Na rade je čierny");
    EXPECT_EQ(Snapshot(Folder.Path), Files);
}

// The box keeps its text; the file and the system's reason go to the terminal.
TEST_F(FailingDisk, AFailedSaveNamesItsFileBesideTheBox) {
    AsUser();
    Open();
    Choose(*Form->N4);
    Throw({1, 0, 0, 0});
    FolderWritable(false);
    testing::internal::CaptureStderr();
    Move(1, 2);
    const std::string Told = testing::internal::GetCapturedStderr();
    ExpectError(1, Denied);
    EXPECT_NE(Told.find("zarivet: \"" + Folder.Path + "/" + QuickSaveFile +
                        "\": File access denied (Permission denied)\n"),
              std::string::npos)
        << Told;
}

// A player who wants no quick-saves links the file to /dev/null: the game starts,
// plays and saves its turns into it, and the link stays.
TEST_F(FailingDisk, AQuickSaveLinkedToTheNullDeviceStillPlays) {
    ASSERT_EQ(::symlink("/dev/null", QuickSaveFile.c_str()), 0);
    Open();
    EXPECT_TRUE(Boxes.empty());
    ASSERT_NE(Hra, nullptr);
    Choose(*Form->N4);
    Throw({1, 0, 0, 0});
    Move(1, 2);
    ExpectBlackCanPlay();
    EXPECT_TRUE(Boxes.empty());
    EXPECT_TRUE(fs::is_symlink(QuickSaveFile));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// The game run once as root in a player's folder (sudo scripts/play) leaves the
// quick-save his: his next turns save as before.
TEST_F(FailingDisk, ARunAsRootLeavesThePlayersFilesHis) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root";
    ASSERT_EQ(::chown(Folder.Path.c_str(), AsOrdinaryUser::Id, AsOrdinaryUser::Id), 0);
    Folder.Write(QuickSaveFile, OtherPosition);
    ASSERT_EQ(::chown(QuickSaveFile.c_str(), AsOrdinaryUser::Id, AsOrdinaryUser::Id), 0);
    Open(); // as root: the quick-save is written anew
    ASSERT_NE(Hra, nullptr);
    EXPECT_EQ(Folder.Read(QuickSaveFile), StartingPositionBytes);
    struct stat Saved {};
    ASSERT_EQ(::lstat(QuickSaveFile.c_str(), &Saved), 0);
    EXPECT_EQ(Saved.st_uid, AsOrdinaryUser::Id);
    EXPECT_EQ(Saved.st_gid, AsOrdinaryUser::Id);

    User.emplace();
    Choose(*Form->N4);
    Throw({1, 0, 0, 0});
    Move(1, 2);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(Folder.Read(QuickSaveFile), AfterWhiteMovedOne());
    ExpectBlackCanPlay();
}

// A save is done once its file is renamed into place: a folder that cannot be
// flushed afterwards fails nothing, so that the game and its files agree.
TEST_F(FailingDisk, AFolderThatCannotBeFlushedKeepsTheGameAndItsFilesInStep) {
    Folder.Write("save.poz", OtherPosition);
    Open();
    Choose(*Form->N4);
    Throw({1, 0, 0, 0});
    FolderFlushFails = true;
    Move(1, 2); // the end of the turn quick-saves
    EXPECT_EQ(Folder.Read(QuickSaveFile), AfterWhiteMovedOne());
    EXPECT_EQ(Form->Caption(), "Na rade je čierny");

    Answers = {IDYES};
    Choose(*Form->N1);
    EXPECT_EQ(FormatPosition(PositionOf(Hra->Places, Hra->WhiteToMove)), OtherPosition);
    EXPECT_EQ(Folder.Read(QuickSaveFile), OtherPosition);
    Choose(*Form->Kolosp1);
    EXPECT_EQ(FormatPosition(PositionOf(Hra->Places, Hra->WhiteToMove)), OtherPosition);
    EXPECT_EQ(Form->Caption(), "Na rade je čierny");

    Answers = {IDYES, IDOK};
    Choose(*Form->N3);
    EXPECT_EQ(Folder.Read("save.poz"), OtherPosition);
    FolderFlushFails = false;
    EXPECT_EQ(Boxes.size(), 3u); // the two questions and the notice, no error
    EXPECT_EQ(Boxes.back().Text, SavedNotice);
    EXPECT_GE(FailedFolderFlushes, 4);
    EXPECT_EQ(MenuStates(), "111110");
}

} // namespace
