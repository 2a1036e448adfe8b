// "Priebeh hry" on F4, the record saved and loaded beside the saved game, and the
// match file written from the window.
#include "game/RecordFile.h"
#include "tests/WindowFixture.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

std::string Contents(const std::string& FileName) {
    std::ifstream File(FileName, std::ios::binary);
    std::stringstream Bytes;
    Bytes << File.rdbuf();
    return Bytes.str();
}

class RecordWindow : public MainWindow {
protected:
    void OpenActive() {
        Open();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    void Press(Qt::Key Key) { QTest::keyClick(QApplication::activeWindow()->windowHandle(), Key); }

    QTextEdit* View() const {
        TTextForm* Shown = Form->GameRecord->Window();
        return Shown == nullptr ? nullptr : Shown->findChild<QTextEdit*>();
    }

    // White 31: 8/5 6/5 with the mouse, black 52 with one die: 13/8, ended with "No".
    void PlayTwoTurns() {
        Choose(*Form->N4);
        Throw({3, 1, 0, 0});
        Move(17, 20);
        Move(19, 20);
        ASSERT_EQ(Form->Caption(), "Na rade je čierny");
        Throw({5, 2, 0, 0});
        Move(13, 8);
        Answers.push_back(IDNO);
        Choose(*Form->KoniecKola1);
        ASSERT_EQ(Form->Caption(), "Na rade je biely");
    }
};

} // namespace

TEST_F(RecordWindow, F4ShowsTheTurnsNewestLastAndEscapeGivesTheTurnBack) {
    OpenActive();
    PlayTwoTurns();
    Throw({6, 4, 0, 0});
    Move(1, 7);
    Click(Hra->Checkers[1]->X, Hra->Checkers[1]->Y);
    ASSERT_TRUE(Hra->Holding);
    const std::string InHand = Describe(*Hra);

    Press(Qt::Key_F4);
    TTextForm* Shown = Form->GameRecord->Window();
    ASSERT_NE(Shown, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Shown));
    EXPECT_EQ(Shown->windowTitle(), "Priebeh hry");
    EXPECT_FALSE(Shown->isModal());
    QTextEdit* Text = View();
    ASSERT_NE(Text, nullptr);
    EXPECT_TRUE(Text->isReadOnly());
    EXPECT_TRUE(Text->hasFocus());
    // The dice set after the throw stand for the throw in this test: the record keeps
    // what the game threw, so only the moves and the columns are compared.
    const std::string Shows = Text->toPlainText().toStdString();
    EXPECT_NE(Shows.find("     Biely                       Čierny\n  1) "), std::string::npos)
        << Shows;
    EXPECT_NE(Shows.find(": 8/5 6/5"), std::string::npos) << Shows;
    EXPECT_NE(Shows.find(": 13/8"), std::string::npos) << Shows;
    // Read line by line, the caret starts on the newest turn, the last line.
    const QTextCursor Caret = Text->textCursor();
    EXPECT_TRUE(Caret.block() == Text->document()->lastBlock());
    EXPECT_EQ(Caret.positionInBlock(), 0);

    Press(Qt::Key_Escape);
    EXPECT_FALSE(Shown->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_EQ(Describe(*Hra), InHand) << "the turn in progress is as it was";
}

TEST_F(RecordWindow, SavedBesideTheGameAndLoadedBackOnlyWhereItBelongs) {
    Open();
    PlayTwoTurns();
    Answers = {IDYES, IDOK};
    Choose(*Form->N3);
    const std::string Saved = Contents("save.poz");
    EXPECT_EQ(Saved, FormatPosition(PositionOf(Hra->Places, Hra->WhiteToMove)))
        << "save.poz holds the position as before";
    ASSERT_TRUE(std::filesystem::exists(RecordFile));
    const std::vector<TRecordedTurn> Turns = Form->GameRecord->Turns().Turns();
    ASSERT_EQ(Turns.size(), 2U);

    Choose(*Form->N4);
    EXPECT_TRUE(Form->GameRecord->Turns().Turns().empty());
    Answers = {IDYES};
    Choose(*Form->N1);
    EXPECT_EQ(Form->GameRecord->Turns().Turns(), Turns);
    EXPECT_EQ(Boxes.back().Text, "Prajete si načítať hru???") << "no box beyond the question";

    // Kolo späť after a turn in progress keeps the turns that led to its position.
    Throw({6, 4, 0, 0});
    Move(1, 7);
    Choose(*Form->Kolosp1);
    EXPECT_EQ(Form->GameRecord->Turns().Turns(), Turns);
    EXPECT_TRUE(Form->GameRecord->Turns().MovesThisTurn().empty());

    // A record of another position is passed over, and said so in the window.
    { std::ofstream(RecordFile) << "Zarivet priebeh 1\nhalf a record"; }
    const std::size_t BoxesBefore = Boxes.size();
    Answers = {IDYES};
    Choose(*Form->N1);
    EXPECT_EQ(Boxes.size(), BoxesBefore + 1) << "the load shows its question alone";
    EXPECT_TRUE(Form->GameRecord->Turns().Turns().empty());
    EXPECT_EQ(Contents("save.poz"), Saved);
    Form->OnRecord(Form.get());
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->toPlainText().toStdString(),
              "Priebeh uloženej hry sa nedal prečítať, priebeh začína od nahratej pozície.\n"
              "Ešte nebol žiadny ťah.");
}

TEST_F(RecordWindow, EWritesTheMatchFileIntoTheGameFolder) {
    OpenActive();
    PlayTwoTurns();
    Press(Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->GameRecord->Window()));
    Press(Qt::Key_E);
    const std::string Match = Contents("priebeh.mat");
    EXPECT_NE(Match.find(" Game 1\n"), std::string::npos) << Match;
    EXPECT_NE(Match.find("; - na bode smie stáť najviac päť kameňov;"), std::string::npos);
    const std::string Shows = View()->toPlainText().toStdString();
    EXPECT_TRUE(Shows.ends_with("\nZapísané do súboru priebeh.mat.")) << Shows;
    EXPECT_TRUE(View()->textCursor().block() == View()->document()->lastBlock());
}
