// What a screen reader hears of a game played by keys on the real window: each lift,
// drop, refusal, throw and turn said once, and the keys that jump to the next move.
#include "tests/WindowFixture.h"
#include "ui/BoardPixels.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>

namespace {

// The announcements the board makes, as assistive technology receives them.
std::vector<std::string>* Announcements = nullptr;

void RecordAnnouncement(QAccessibleEvent* Event) {
    QAccessibleInterface* Part = Event->accessibleInterface();
    if (Announcements != nullptr && Part != nullptr && Event->type() == QAccessible::ObjectShow &&
        Part->role() == QAccessible::Notification)
        Announcements->push_back(Part->text(QAccessible::Name).toStdString());
}

constexpr int Anywhere = -1;

// One step of a turn: the keys, the dice set after them (all zero: none), what is
// heard (a pattern of the whole announcement, "" for silence) and where the cursor
// stands then.
struct Step {
    std::string Keys;
    std::string Heard;
    int Cursor = Anywhere;
    Dice4 Dice{};
};

class SpokenPlay : public MainWindow {
protected:
    SpokenPlay() {
        Announcements = &Heard;
        SetAssistiveListener(RecordAnnouncement);
    }
    ~SpokenPlay() override {
        SetAssistiveListener(nullptr);
        Announcements = nullptr;
    }

    void OpenActive() {
        Open();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    void NewGame(const std::vector<Stack>& Start, bool WhiteToMove) {
        Folder.Write("Rozlozenie.poz", FormatPosition(MakePosition(Start, WhiteToMove)));
        Listen("F2");
    }

    void Play(const std::vector<Step>& Steps) {
        for (const Step& Each : Steps) {
            SCOPED_TRACE(Each.Keys);
            const std::string Spoken = Listen(Each.Keys);
            EXPECT_TRUE(std::regex_match(Spoken, std::regex(Each.Heard)))
                << "heard \"" << Spoken << "\"";
            if (Each.Cursor != Anywhere) {
                EXPECT_EQ(Form->Image1->FocusFrame(), PlaceFrame(Each.Cursor));
            }
            if (Each.Dice != Dice4{}) {
                SetDice(*Hra, Each.Dice);
                Hra->ShowDice();
            }
        }
    }

    // Types keys as a player does, names separated by spaces: a small letter for its
    // key, "+" before it for the key with Shift, a name followed by *N for N presses.
    // Then what the board announced, each announcement after a "|".
    std::string Listen(const std::string& Script) {
        static const std::map<std::string, Qt::Key> Named = {
            {"Left", Qt::Key_Left},    {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},
            {"Down", Qt::Key_Down},    {"Home", Qt::Key_Home},   {"End", Qt::Key_End},
            {"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape},  {"F2", Qt::Key_F2}};
        Heard.clear();
        std::istringstream Words(Script);
        std::string Word;
        while (Words >> Word) {
            const std::size_t Star = Word.find('*');
            const int Times = Star == std::string::npos ? 1 : std::stoi(Word.substr(Star + 1));
            std::string Name = Word.substr(0, Star);
            const bool Shifted = Name.size() == 2 && Name[0] == '+';
            if (Shifted)
                Name.erase(0, 1);
            const Qt::Key Key =
                Name.size() == 1 ? Qt::Key(Qt::Key_A + (Name[0] - 'a')) : Named.at(Name);
            for (int I = 0; I < Times; ++I)
                QTest::keyClick(Form->windowHandle(), Key,
                                Shifted ? Qt::ShiftModifier : Qt::NoModifier);
        }
        QTest::qWait(500); // what the keys did is told once they have settled
        std::string All;
        for (const std::string& Each : Heard) {
            if (!All.empty())
                All += " | ";
            All += Each;
        }
        return All;
    }

    std::vector<std::string> Heard;
};

// clang-format off
const std::vector<Stack> BlackBlot = {{1, White, 2}, {4, Black, 1}, {6, Black, 5}, {8, Black, 2},
                                      {12, White, 5}, {13, Black, 5}, {17, White, 3}, {19, White, 5},
                                      {24, Black, 2}};
const std::vector<Stack> LastWhite = {{24, White, 1}, {PlaceWhiteOff, White, 14}, {1, Black, 15}};
// clang-format on

TEST_F(SpokenPlay, ATurnByKeysIsToldStepByStep) {
    OpenActive();
    NewGame(BlackBlot, White);
    // clang-format off
    Play({
        {"k", "Najprv hoď kockami\\.", 1},
        {"Enter", "Najprv hoď kockami\\."},
        {"h", "Hodil si [1-6] a [1-6](, ťaháš štyrikrát)?\\.( Nemáš žiadny ťah\\.)?", 1, {3, 5, 0, 0}},
        {"h", "Kocky sú už hodené\\."},
        {"n", "", 12},
        // Back where the screen reader may still be: its name is announced as well.
        {"+n", "(Bod 1: 2 biele)?", 1},
        {"+n", "", 19},
        {"Home Right*6", ".*", 6},
        {"Enter", "Toto je kameň súpera\\."},
        {"Left*4", ".*", 2},
        {"Enter", "Tu nie je kameň\\."},
        {"Left", "", 1},
        {"Enter", "Zdvihnutý biely z bodu 1\\. Môže ísť na bod 4\\."},
        {"Right*5", ".*", 6},
        {"Enter", "Bod 6 je zatvorený\\."},
        {"Left", "", 5},
        {"Enter", "Na 4 nemáš kocku\\."},
        {"n", "", 4},
        {"Enter", "Zásah na bode 4, čierny ide na bar\\. Zostáva 5\\."},
        {"Home Right*12", ".*", 12},
        {"Enter", "Zdvihnutý biely z bodu 12\\. Môže ísť na bod 17\\."},
        {"Right*3", ".*", 15},
        {"Esc", "Vrátený na bod 12\\. Zostáva 5\\. Bod 12: 5 bielych", 12},
        {"Enter", "Zdvihnutý biely z bodu 12\\. Môže ísť na bod 17\\."},
        {"n", "", 17},
        {"Enter", "Na bode 17\\. Na rade je čierny\\."},
        {"n", "Najprv hoď kockami\\."},
        {"h", "Hodil si .*", Anywhere, {2, 6, 0, 0}},
        {"Home Right", ".*", 1},
        {"Enter", "Najprv vstúp z baru\\."},
        {"n", "", PlaceBlackBar},
        {"Enter", "Zdvihnutý čierny z baru\\. Môže ísť na bod 23\\."},
        {"n", "", 23},
        {"Enter", "Vstup z baru na bod 23\\. Zostáva 6\\."},
        {"k", "Na rade je biely\\."},
    });
    // clang-format on
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "Snažíš sa podvádzať?");
}

TEST_F(SpokenPlay, TheWinTheGamesAndThePositionAreTold) {
    OpenActive();
    NewGame(LastWhite, White);
    // clang-format off
    Play({
        {"p", "Na rade je biely\\. Kocky nie sú hodené\\. Bar bieleho: prázdny\\. "
              "Bar čierneho: prázdny\\. Priehradka bieleho: 14 bielych\\. "
              "Priehradka čierneho: prázdna\\. Biely: 1 na bode 24\\. Čierny: 15 na bode 1\\."},
        {"h", "Hodil si .*", Anywhere, {1, 3, 0, 0}},
        {"End Left", ".*", 24},
        {"Enter", "Zdvihnutý biely z bodu 24\\. Môže ísť do priehradky\\."},
        {"End", ".*", PlaceWhiteOff},
        {"Enter", "Vyvedený\\. Vyvedené: 15 bielych\\. Biely vyhral\\."},
    });
    // clang-format on
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "Vyhral si!!! Pokračujte stlačením OK");
    EXPECT_EQ(Listen("F2"), "Nová hra. Na rade je biely.");
    Heard.clear();
    Choose(*Form->Kolosp1);
    QTest::qWait(500);
    ASSERT_EQ(Heard.size(), 1u);
    EXPECT_EQ(Heard[0], "Kolo vrátené. Na rade je biely.");
}

TEST_F(SpokenPlay, NothingIsToldWhileNoScreenReaderListens) {
    OpenActive();
    SetAssistiveListener(nullptr);
    NewGame(BlackBlot, White);
    EXPECT_EQ(Listen("h Enter n p k"), "");
}

} // namespace
