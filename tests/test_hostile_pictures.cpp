#include "tests/AllocationCounter.h"
#include "tests/GameFixture.h"
#include "tests/HostilePictures.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string NotValid = "Bitmap image is not valid";
const char* const PictureNames[] = {"board.bmp", "biely.bmp", "cierny.bmp"};

// Time a construction may take before it counts as hung.
constexpr unsigned HangSeconds = 20;
// More memory than a construction of the game may ever hold at once: the board
// and the largest picture allowed, read, decoded and converted, with all its runs.
constexpr int64_t MemoryLimit = int64_t{6} << 20;

// What a construction came to in a child process: the error ("" when the game
// was built), the most memory it held at once, and how the child ended (0, or
// 100 + the signal that ended it).
struct TOutcome {
    std::string Message;
    int64_t Peak = 0;
    int Status = 0;
};

TOutcome BuildInChild(GameFixture& Fixture, bool AsUser = false) {
    int Pipe[2];
    if (::pipe(Pipe) != 0)
        return {"no pipe", 0, -1};
    TOutcome Result;
    Result.Status = InChild([&] {
        ::close(Pipe[0]);
        ::alarm(HangSeconds);
        std::optional<AsOrdinaryUser> User;
        if (AsUser)
            User.emplace();
        AllocationCounter::ResetPeak();
        std::string Message;
        try {
            Fixture.Build();
        } catch (const Exception& Error) {
            Message = Error.Message();
        }
        const std::string Report =
            std::to_string(AllocationCounter::PeakSinceReset()) + " " + Message;
        return ::write(Pipe[1], Report.data(), Report.size()) == ssize_t(Report.size()) ? 0 : 1;
    });
    ::close(Pipe[1]);
    std::string Report;
    char Buffer[512];
    for (ssize_t Count; (Count = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
        Report.append(Buffer, Count);
    ::close(Pipe[0]);
    const std::size_t Space = Report.find(' ');
    if (Space != std::string::npos) {
        Result.Peak = std::stoll(Report.substr(0, Space));
        Result.Message = Report.substr(Space + 1);
    }
    return Result;
}

std::string CannotOpen(const GameFixture& Fixture, const std::string& Name,
                       const std::string& Reason) {
    return "Cannot open file \"" + Fixture.Folder.Path + "/" + Name + "\". " + Reason;
}

// A game built from the shipped files with dice thrown, to be reloaded over
// hostile pictures; its state before each reload.
struct TRunningGame {
    explicit TRunningGame(GameFixture& Fixture) : Fixture(Fixture), Game(Fixture.Build()) {
        SetDice(*Game, {3, 5, 0, 0});
        Game->Thrown = true;
        Game->ShowDice();
    }
    std::string State() const {
        return Describe(*Game) + Fixture.Label.Caption() + "\n" +
               Fixture.Folder.Read(QuickSaveFile);
    }
    GameFixture& Fixture;
    std::unique_ptr<THra> Game;
};

// Reloads over the hostile file: it fails with Expected and leaves the game as it
// was, board drawn included, or (when Expected is empty) it may also succeed.
void ExpectSafeReload(TRunningGame& Running, const std::string& Expected, const std::string& Name) {
    const std::string Before = Running.State();
    const QImage Board = Running.Fixture.Canvas.Surface().copy();
    std::string Message;
    try {
        Running.Game->LoadFromFile(QuickSaveFile);
        Running.Game->Redraw(300, 100);
    } catch (const Exception& Error) {
        Message = Error.Message();
    }
    if (Message.empty()) {
        EXPECT_TRUE(Expected.empty()) << Name << " reloaded";
        EXPECT_EQ(FormatPosition(PositionOf(Running.Game->Places, Running.Game->WhiteToMove)),
                  Running.Fixture.Folder.Read(QuickSaveFile))
            << Name;
        return;
    }
    if (!Expected.empty())
        EXPECT_EQ(Message, Expected) << Name;
    else
        EXPECT_EQ(Message, NotValid) << Name;
    EXPECT_EQ(Running.State(), Before) << Name;
    EXPECT_EQ(Running.Fixture.Canvas.Surface(), Board) << Name;
}

void ExpectSafeConstruction(GameFixture& Fixture, const std::string& Expected,
                            const std::string& Name, bool AsUser = false) {
    const TOutcome Outcome = BuildInChild(Fixture, AsUser);
    ASSERT_EQ(Outcome.Status, 0) << Name << " ended the construction abnormally";
    if (Expected.empty())
        EXPECT_TRUE(Outcome.Message.empty() || Outcome.Message == NotValid)
            << Name << ": " << Outcome.Message;
    else
        EXPECT_EQ(Outcome.Message, Expected) << Name;
    if (AllocationCounter::Measurable) {
        EXPECT_LT(Outcome.Peak, MemoryLimit) << Name << " held " << Outcome.Peak << " bytes";
    }
}

class HostilePictures : public testing::Test {
protected:
    HostilePictures() {
        // Fonts and caches come up with the first game, not inside a measured one.
        Fixture.Build();
    }
    void Restore(const std::string& Name) {
        std::filesystem::remove_all(Name);
        Fixture.Folder.CopyData();
    }
    GameFixture Fixture;
};

TEST_F(HostilePictures, InvalidOnesAreRefusedByConstructionAndReload) {
    TRunningGame Running(Fixture);
    for (const auto& [Name, Bytes] : InvalidBitmaps())
        for (const char* Picture : PictureNames) {
            Fixture.Folder.Write(Picture, Bytes);
            ExpectSafeConstruction(Fixture, NotValid, Name + " as " + Picture);
            ExpectSafeReload(Running, NotValid, Name + " as " + Picture);
            Restore(Picture);
        }
}

TEST_F(HostilePictures, OddOnesBuildAGameOrAreRefused) {
    TRunningGame Running(Fixture);
    for (const auto& [Name, Bytes] : OddBitmaps())
        for (const char* Picture : PictureNames) {
            Fixture.Folder.Write(Picture, Bytes);
            ExpectSafeConstruction(Fixture, "", Name + " as " + Picture);
            ExpectSafeReload(Running, "", Name + " as " + Picture);
            Restore(Picture);
            Running.Game->LoadFromFile(QuickSaveFile);
        }
}

TEST_F(HostilePictures, PicturesThatCannotBeOpenedNameTheirPath) {
    TRunningGame Running(Fixture);
    for (const char* Picture : PictureNames) {
        std::filesystem::remove(Picture);
        const std::string Missing = CannotOpen(Fixture, Picture, "No such file or directory");
        ExpectSafeConstruction(Fixture, Missing, std::string("missing ") + Picture);
        ExpectSafeReload(Running, Missing, std::string("missing ") + Picture);

        ::mkdir(Picture, 0755);
        const std::string Folder = CannotOpen(Fixture, Picture, "Is a directory");
        ExpectSafeConstruction(Fixture, Folder, std::string("folder ") + Picture);
        ExpectSafeReload(Running, Folder, std::string("folder ") + Picture);
        Restore(Picture);
    }
}

TEST_F(HostilePictures, UnreadablePicturesAreDenied) {
    TRunningGame Running(Fixture);
    ::chmod(Fixture.Folder.Path.c_str(), 0755);
    for (const char* Picture : PictureNames) {
        ::chmod(Picture, 0);
        const std::string Denied = CannotOpen(Fixture, Picture, "Permission denied");
        ExpectSafeConstruction(Fixture, Denied, std::string("unreadable ") + Picture, true);
        {
            const AsOrdinaryUser User;
            ExpectSafeReload(Running, Denied, std::string("unreadable ") + Picture);
        }
        Restore(Picture);
    }
}

} // namespace
