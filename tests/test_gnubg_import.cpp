// A real peer reads the match file: GNU Backgammon imports a game played at the window
// and ends on the game's own position.
#include "game/MatExport.h"
#include "game/MoveQuestions.h"
#include "game/Notation.h"
#include "game/RecordReplay.h"
#include "game/StandardRules.h"
#include "platform/Clock.h"
#include "tests/WindowFixture.h"
#include "ui/BoardPixels.h"

#include <QApplication>
#include <QTest>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

namespace {

constexpr int Turns = 40;

// What gnubg prints of the board it ends on; empty when it could not run.
std::string GnubgBoard(const std::string& Match) {
    const std::string Command =
        "cd '" + std::filesystem::current_path().string() + "' && HOME=\"$PWD\" ZARIVET_MATCH='" +
        Match + "' /usr/games/gnubg -t -q -r -p '" ZARIVET_GNUBG_SCRIPT "' < /dev/null 2>&1";
    std::FILE* Pipe = ::popen(Command.c_str(), "r");
    if (Pipe == nullptr)
        return {};
    std::string Output;
    std::array<char, 4096> Chunk{};
    while (std::fgets(Chunk.data(), Chunk.size(), Pipe) != nullptr)
        Output += Chunk.data();
    ::pclose(Pipe);
    return Output;
}

// The board as gnubg prints it: each side's checkers from its own side, the side on
// roll last.
std::string BoardOf(const TPosition& Position, bool OnRollWhite) {
    std::string Text = "board";
    for (const bool White : {!OnRollWhite, OnRollWhite}) {
        std::array<int, 25> Counts{};
        for (int Place = FirstPoint; Place <= LastPoint; ++Place)
            if (Position.Count[Place] > 0 && Position.PlaceIsWhite(Place) == White)
                Counts[MoversPoint(Place, White) - 1] = Position.Count[Place];
        Counts[24] = Position.Count[White ? PlaceWhiteBar : PlaceBlackBar];
        for (const int Count : Counts) {
            Text += ' ';
            Text += std::to_string(Count);
        }
        if (White != OnRollWhite)
            Text += " |";
    }
    return Text;
}

class GnubgImport : public MainWindow, public testing::WithParamInterface<uint32_t> {
protected:
    ~GnubgImport() override { SetCounterHandler(nullptr); }

    // Plays turns with the dice the clock gives, each checker the first that can move to
    // the farthest place it may reach, as far as the dice go.
    void PlayTurns() {
        uint32_t Seed = GetParam();
        SetCounterHandler([&Seed] { return Seed = Seed * 1103515245U + 12345U; });
        Choose(*Form->N4);
        for (int Turn = 0; Turn < Turns && !Hra->HasWon(true) && !Hra->HasWon(false); ++Turn) {
            Choose(*Form->Hd1);
            while (Hra->Thrown) {
                int From = -1;
                for (int Place = 0; Place < PlaceCount && From < 0; ++Place)
                    if (CanMove(*Hra, Place))
                        From = Place;
                if (From < 0)
                    break;
                const TPoint Lift = PickPixel(*Hra, From);
                Click(Lift.X, Lift.Y);
                ASSERT_TRUE(Hra->Holding);
                const std::vector<int> To = Targets(*Hra, Hra->Selected);
                ASSERT_FALSE(To.empty());
                const int Farthest = Hra->WhiteToMove ? To.back() : To.front();
                const TPoint Drop = DropPixel(Farthest);
                Click(Drop.X, Drop.Y);
                ASSERT_FALSE(Hra->Holding);
            }
            if (Hra->Thrown || Form->KoniecKola1->Enabled()) {
                Answers.push_back(IDNO);
                Choose(*Form->KoniecKola1);
            }
        }
        SetCounterHandler(nullptr);
    }
};

} // namespace

TEST_P(GnubgImport, GnuBackgammonEndsOnTheGamesOwnPosition) {
    Open();
    PlayTurns();
    const TTurnRecord& Record = Form->GameRecord->Turns();
    ASSERT_GE(Record.Turns().size(), 10U);
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    QTest::keyClick(QApplication::activeWindow()->windowHandle(), Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->GameRecord->Window()));
    QTest::keyClick(QApplication::activeWindow()->windowHandle(), Qt::Key_E);
    ASSERT_TRUE(std::filesystem::exists(MatFile));

    // The turns the usual rules allow, as far as they go, are the match's.
    TPosition Position = Record.Start();
    std::size_t Plain = 0;
    while (Plain < Record.Turns().size() && IsStandardPlay(Position, Record.Turns()[Plain]))
        ApplyTurn(Position, Record.Turns()[Plain++]);
    ASSERT_GE(Plain, 6U) << MatText(Record);
    if (Plain == Record.Turns().size()) {
        EXPECT_TRUE(SamePlaces(Position, PositionOf(Hra->Places, Hra->WhiteToMove)));
    }
    const bool OnRollWhite = !Record.Turns()[Plain - 1].White;

    const std::string Output = GnubgBoard(MatFile);
    const std::size_t Board = Output.rfind("board ");
    ASSERT_NE(Board, std::string::npos) << Output;
    EXPECT_EQ(Output.find("Invalid move"), std::string::npos) << Output;
    EXPECT_EQ(Output.substr(Board, Output.find('\n', Board) - Board),
              BoardOf(Position, OnRollWhite))
        << MatText(Record) << Output;
}

INSTANTIATE_TEST_SUITE_P(Games, GnubgImport, testing::Values(1U, 2U, 3U));
