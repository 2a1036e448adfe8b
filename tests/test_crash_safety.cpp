#include "tests/GameFixture.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <set>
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
        if (Fixture.Folder.Exists(".save.poz.tmp"))
            ++KilledMidSave;
    }
    // Most kills strike while a save is under way; were none to, nothing was tested.
    EXPECT_GT(KilledMidSave, Kills / 10);
    std::cout << KilledMidSave << " of " << Kills << " kills struck while a save was under way\n";

    // A temporary file left behind does not hinder the next save.
    SetPosition(*Game, Saved[1]);
    Game->SaveToFile("save.poz");
    EXPECT_EQ(Fixture.Folder.Read("save.poz"), FormatPosition(Saved[1]));
    EXPECT_FALSE(Fixture.Folder.Exists(".save.poz.tmp"));
}

} // namespace
