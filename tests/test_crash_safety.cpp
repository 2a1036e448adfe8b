#include "tests/GameFixture.h"

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int Kills = 1000;
// Kills land within this time after the first save of the child is complete,
// several saves long, so that they strike every step of one.
constexpr int LatestKillMicroseconds = 3000;

// Positions of different lengths, so that a file cut short or mixed would show.
std::vector<TPosition> Positions() {
    TTextFile Start = TTextFile::FromBytes(StartingPositionBytes);
    return {
        ReadPosition(Start),
        MakePosition({{3, Black, 15}, {22, White, 15}}, false),
        MakePosition({{PlaceBlackOff, Black, 15}, {PlaceWhiteOff, White, 15}}, true),
        MakePosition({{PlaceWhiteBar, White, 5}, {12, White, 10}, {13, Black, 15}}, false),
    };
}

void SetPosition(THra& Game, const TPosition& Position) {
    for (int Place = 0; Place < PlaceCount; ++Place) {
        Game.Places[Place]->White = Position.PlaceIsWhite(Place);
        Game.Places[Place]->Count = Position.Count[Place];
    }
    Game.WhiteToMove = Position.WhiteToMove();
}

// Saves the positions in turn until killed; the first save is reported on Ready.
[[noreturn]] void SaveForever(THra& Game, const std::vector<TPosition>& Saved, int Ready) {
    for (std::size_t I = 0;; ++I) {
        SetPosition(Game, Saved[I % Saved.size()]);
        try {
            Game.SaveToFile("save.poz");
        } catch (...) {
            _exit(1);
        }
        if (I == 0 && ::write(Ready, "s", 1) != 1)
            _exit(2);
    }
}

TEST(CrashSafety, SavesKilledAtRandomMomentsLeaveAWholePosition) {
    GameFixture Fixture;
    const auto Game = Fixture.Build();
    const std::vector<TPosition> Saved = Positions();
    std::set<std::string> Whole;
    for (const TPosition& Each : Saved)
        Whole.insert(FormatPosition(Each));
    Fixture.Folder.Write("save.poz", FormatPosition(Saved.back()));

    std::mt19937 Random(20240611);
    std::uniform_int_distribution<int> Delay(0, LatestKillMicroseconds);
    int KilledMidSave = 0;
    for (int Kill = 0; Kill < Kills; ++Kill) {
        int Ready[2];
        ASSERT_EQ(::pipe(Ready), 0);
        const pid_t Child = ::fork();
        ASSERT_GE(Child, 0);
        if (Child == 0) {
            ::close(Ready[0]);
            SaveForever(*Game, Saved, Ready[1]);
        }
        ::close(Ready[1]);
        char Byte = 0;
        const bool Started = ::read(Ready[0], &Byte, 1) == 1;
        ::close(Ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(Delay(Random)));
        ::kill(Child, SIGKILL);
        int Status = 0;
        ::waitpid(Child, &Status, 0);
        ASSERT_TRUE(Started) << "the child could not save, status " << Status;
        ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL) << "status " << Status;

        const std::string Bytes = Fixture.Folder.Read("save.poz");
        ASSERT_EQ(Whole.count(Bytes), 1u) << "after kill " << Kill << ": \"" << Bytes << "\"";
        if (!TemporaryFilesOf("save.poz").empty())
            ++KilledMidSave;
    }
    // Most kills strike while a save is under way; were none to, nothing was tested.
    EXPECT_GT(KilledMidSave, Kills / 10);
    std::cout << KilledMidSave << " of " << Kills << " kills struck while a save was under way\n";

    // A temporary file left behind does not hinder the next save.
    SetPosition(*Game, Saved[1]);
    Game->SaveToFile("save.poz");
    EXPECT_EQ(Fixture.Folder.Read("save.poz"), FormatPosition(Saved[1]));
    EXPECT_TRUE(TemporaryFilesOf("save.poz").empty());
}

// Two copies of the game that save into one folder, each its own two positions
// into both files, as fast as they can. Counts saves in memory shared with us.
class TwoWriters {
public:
    TwoWriters(THra& Game, const std::vector<TPosition>& Saved) : Game(Game), Saved(Saved) {
        void* Shared = ::mmap(nullptr, sizeof(Counters), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (Shared == MAP_FAILED)
            throw std::runtime_error("cannot share memory with the writers");
        Saves = new (Shared) Counters{};
        for (int Writer = 0; Writer < 2; ++Writer)
            Start(Writer);
    }
    ~TwoWriters() {
        for (int Writer = 0; Writer < 2; ++Writer)
            Kill(Writer);
        ::munmap(Saves, sizeof(Counters));
    }
    TwoWriters(const TwoWriters&) = delete;
    TwoWriters& operator=(const TwoWriters&) = delete;

    int SavesOf(int Writer) const { return Saves->Count[Writer].load(); }

    // Whether a writer gave up, its save having failed.
    bool Stopped() {
        for (int Writer = 0; Writer < 2; ++Writer) {
            int Status = 0;
            if (Pid[Writer] > 0 && ::waitpid(Pid[Writer], &Status, WNOHANG) == Pid[Writer]) {
                Pid[Writer] = -1;
                Failed = true;
            }
        }
        return Failed;
    }

    void Kill(int Writer) {
        if (Pid[Writer] <= 0)
            return;
        ::kill(Pid[Writer], SIGKILL);
        int Status = 0;
        ::waitpid(Pid[Writer], &Status, 0);
        Pid[Writer] = -1;
        if (!WIFSIGNALED(Status) || WTERMSIG(Status) != SIGKILL)
            Failed = true; // a save failed and the writer gave up
    }

    void Start(int Writer) {
        Pid[Writer] = ::fork();
        if (Pid[Writer] != 0)
            return;
        for (int I = 0;; ++I) {
            SetPosition(Game, Saved[2 * Writer + I / 2 % 2]);
            try {
                Game.SaveToFile(I % 2 == 0 ? "save.poz" : QuickSaveFile);
            } catch (...) {
                _exit(1);
            }
            ++Saves->Count[Writer];
        }
    }

    bool Failed = false;

private:
    struct Counters {
        std::array<std::atomic<int>, 2> Count;
    };
    THra& Game;
    const std::vector<TPosition>& Saved;
    Counters* Saves = nullptr;
    std::array<pid_t, 2> Pid{};
};

// Reads both files as the player's other copy would; every read must be whole.
class Reader {
public:
    explicit Reader(const std::vector<TPosition>& Saved) {
        for (std::size_t I = 0; I < Saved.size(); ++I)
            Writer[FormatPosition(Saved[I])] = static_cast<int>(I / 2);
    }

    // Reads until Enough says so; false at the first read that is not whole.
    bool ReadUntil(const std::function<bool()>& Enough) {
        while (!Enough()) {
            for (const std::string& Name : {std::string("save.poz"), QuickSaveFile}) {
                const std::string Bytes = ReadBytes(Name);
                const auto Found = Writer.find(Bytes);
                if (Found == Writer.end()) {
                    Bad = Name + ": \"" + Bytes + "\"";
                    return false;
                }
                ++Seen[Found->second];
            }
        }
        return true;
    }

    std::string Bad;
    std::array<int, 2> Seen{};

private:
    std::map<std::string, int> Writer;
};

// A game folder whose saved files both hold the first of the positions two copies save.
struct SharedFolder {
    SharedFolder() {
        Fixture.Folder.Write("save.poz", FormatPosition(Saved[0]));
        Fixture.Folder.Write(QuickSaveFile, FormatPosition(Saved[0]));
    }
    GameFixture Fixture;
    const std::unique_ptr<THra> Game = Fixture.Build();
    const std::vector<TPosition> Saved = Positions();
};

TEST(CrashSafety, TwoCopiesSavingIntoOneFolderNeverMixTheirFiles) {
    SharedFolder Folder;
    Reader Files(Folder.Saved);
    TwoWriters Writers(*Folder.Game, Folder.Saved);
    constexpr int SavesEach = 400;
    EXPECT_TRUE(Files.ReadUntil([&] {
        return Writers.Stopped() ||
               (Writers.SavesOf(0) >= SavesEach && Writers.SavesOf(1) >= SavesEach);
    })) << Files.Bad;
    Writers.Kill(0);
    Writers.Kill(1);
    EXPECT_FALSE(Writers.Failed);
    // Both copies were seen saving while the files were read.
    EXPECT_GT(Files.Seen[0], 0);
    EXPECT_GT(Files.Seen[1], 0);
    std::cout << Files.Seen[0] + Files.Seen[1] << " reads during " << 2 * SavesEach
              << " saves or more\n";
}

TEST(CrashSafety, CopiesKilledWhileTheOtherSavesLeaveWholeFilesAndNoObstacle) {
    SharedFolder Folder;
    Reader Files(Folder.Saved);
    TwoWriters Writers(*Folder.Game, Folder.Saved);
    std::mt19937 Random(20240612);
    std::uniform_int_distribution<int> Delay(0, LatestKillMicroseconds);
    constexpr int KillsOfTwo = 300;
    for (int Kill = 0; Kill < KillsOfTwo; ++Kill) {
        const int Victim = Kill % 2;
        // At least one save of the victim since its start, then a random moment.
        const int Started = Writers.SavesOf(Victim);
        const auto Moment =
            std::chrono::steady_clock::now() + std::chrono::microseconds(Delay(Random));
        ASSERT_TRUE(Files.ReadUntil([&] {
            return Writers.Stopped() || (Writers.SavesOf(Victim) > Started &&
                                         std::chrono::steady_clock::now() >= Moment);
        })) << "before kill "
            << Kill << ": " << Files.Bad;
        Writers.Kill(Victim);
        Writers.Start(Victim);
    }
    Writers.Kill(0);
    Writers.Kill(1);
    EXPECT_FALSE(Writers.Failed);

    // Whatever the kills left behind neither blocks nor outlives the next saves.
    for (const std::string& Name : {std::string("save.poz"), QuickSaveFile}) {
        Folder.Game->SaveToFile(Name);
        EXPECT_EQ(Folder.Fixture.Folder.Read(Name),
                  FormatPosition(PositionOf(Folder.Game->Places, Folder.Game->WhiteToMove)));
        EXPECT_TRUE(TemporaryFilesOf(Name).empty()) << Name;
    }
}

} // namespace
