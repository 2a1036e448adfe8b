// What a screen reader hears of a game played by keys on the real window: each lift,
// drop, refusal, throw and turn said once, the keys that jump to the next move, and
// the keys that only ask: the position, the status, one side, the last turn.
#include "game/BoardText.h"
#include "game/Layout.h"
#include "platform/Clock.h"
#include "tests/Announcement.h"
#include "tests/WindowFixture.h"
#include "ui/BoardPixels.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

// What the board tells assistive technology, as it receives it: the places focused
// and the announcements.
struct THeard {
    std::vector<std::string> Focused;
    std::vector<std::string> Announced;
    QElapsedTimer SinceFocus;
};
THeard* Ear = nullptr;

void Record(QAccessibleEvent* Event) {
    QAccessibleInterface* Part = Event->accessibleInterface();
    if (Ear == nullptr || Part == nullptr)
        return;
    const std::string Name = Part->text(QAccessible::Name).toStdString();
    if (Event->type() == QAccessible::Focus && Part->role() == QAccessible::ListItem) {
        Ear->Focused.push_back(Name);
        Ear->SinceFocus.start();
    }
    if (const std::optional<std::string> Said = Announcement(Event))
        Ear->Announced.push_back(*Said);
}

// The counter readings that throw each pair of dice, found by throwing them in the
// starting position, where no die is lowered.
std::map<std::pair<int, int>, uint32_t> ThrowingSeeds() {
    TCanvas Canvas(Layout::BoardWidth, Layout::BoardHeight);
    TLabel Label;
    TMenuItem Save("Ulož");
    THra Scratch(nullptr, &Canvas, &Label, &Save, "");
    std::map<std::pair<int, int>, uint32_t> Seeds;
    for (uint32_t Seed = 0; Seeds.size() < 36; ++Seed) {
        SetCounterHandler([Seed] { return Seed; });
        Scratch.ThrowDice();
        Seeds.emplace(std::pair(Scratch.Dice[1], Scratch.Dice[2]), Seed);
    }
    SetCounterHandler(nullptr);
    return Seeds;
}

constexpr int Anywhere = -1;

// One step of a game: the keys, exactly what is announced after them (announcements
// apart joined by " | ", "" for silence), and where the cursor stands then.
struct Step {
    std::string Keys;
    std::string Heard;
    int Cursor = Anywhere;
};

class SpokenPlay : public MainWindow {
protected:
    SpokenPlay() : Seeds(ThrowingSeeds()) {
        Ear = &Heard;
        SetAssistiveListener(Record);
    }
    ~SpokenPlay() override {
        SetAssistiveListener(nullptr);
        SetCounterHandler(nullptr);
        Ear = nullptr;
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

    // The dice that the next throw throws, before they are lowered.
    void NextThrow(int First, int Second) {
        const uint32_t Seed = Seeds.at({First, Second});
        SetCounterHandler([Seed] { return Seed; });
    }

    void Play(const std::vector<Step>& Steps) {
        for (const Step& Each : Steps) {
            SCOPED_TRACE(Each.Keys);
            EXPECT_EQ(Listen(Each.Keys), Each.Heard);
            if (Each.Cursor != Anywhere) {
                EXPECT_EQ(Form->Image1->FocusFrame(), PlaceFrame(Each.Cursor));
            }
            ExpectNothingSaidTwice();
        }
    }

    // A place the screen reader speaks as it gets the focus is not announced again, and
    // no sentence comes twice.
    void ExpectNothingSaidTwice() const {
        std::vector<std::string> Sentences;
        for (const std::string& Each : Heard.Announced) {
            std::istringstream Text(Each);
            std::string Sentence;
            while (std::getline(Text, Sentence, '.'))
                if (!Sentence.empty())
                    Sentences.push_back(Sentence);
        }
        for (std::size_t I = 0; I < Sentences.size(); ++I)
            for (std::size_t J = I + 1; J < Sentences.size(); ++J)
                EXPECT_NE(Sentences[I], Sentences[J]) << "said twice";
        for (const std::string& Place : Heard.Focused)
            for (const std::string& Each : Heard.Announced)
                EXPECT_EQ(Each.find(Place), std::string::npos)
                    << "\"" << Place << "\" focused and announced";
    }

    // Types keys as a player does, names separated by spaces: a small letter for its
    // key, "+" before it for the key with Shift, a name followed by *N for N presses.
    // Then what the board announced, each announcement after a "|".
    std::string Listen(const std::string& Script) {
        static const std::map<std::string, Qt::Key> Named = {
            {"Left", Qt::Key_Left},    {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},
            {"Down", Qt::Key_Down},    {"Home", Qt::Key_Home},   {"End", Qt::Key_End},
            {"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape},  {"F2", Qt::Key_F2}};
        Heard.Focused.clear();
        Heard.Announced.clear();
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
        Settle();
        std::string All;
        for (const std::string& Each : Heard.Announced) {
            if (!All.empty())
                All += " | ";
            All += Each;
        }
        return All;
    }

    // A click on a place, on its top checker or for a checker in hand where it lands
    // there; then what was announced.
    std::string Click(int Place) {
        Heard.Announced.clear();
        const TPoint At = Hra->Holding ? DropPixel(Place) : PickPixel(*Hra, Place);
        QTest::mouseMove(Form->Image1, {At.X, At.Y});
        MainWindow::Click(At.X, At.Y);
        Settle();
        return Heard.Announced.empty() ? "" : Heard.Announced.back();
    }

    // What the keys did is told once they have settled. The next keys come when a
    // screen reader has long got to the last focus, so that what they make it say
    // does not depend on how quickly it did.
    void Settle() {
        QTest::qWait(500);
        while (Heard.SinceFocus.isValid() && Heard.SinceFocus.elapsed() < 700)
            QTest::qWait(50);
    }

    const std::map<std::pair<int, int>, uint32_t> Seeds;
    THeard Heard;
};

// clang-format off
const std::vector<Stack> BlackBlot = {{1, White, 2}, {4, Black, 1}, {6, Black, 5}, {8, Black, 2},
                                      {12, White, 5}, {13, Black, 5}, {17, White, 3}, {19, White, 5},
                                      {24, Black, 2}};
const std::vector<Stack> LastWhite = {{24, White, 1}, {PlaceWhiteOff, White, 14}, {1, Black, 15}};
const std::vector<Stack> LastBlack = {{1, Black, 1}, {PlaceBlackOff, Black, 14}, {24, White, 15}};
// White's checker on point 1 finds points 4 and 6 closed; the ones on 19 may move.
const std::vector<Stack> OnePointClosedIn = {{1, White, 1}, {19, White, 14}, {4, Black, 2},
                                             {6, Black, 13}};
// Only the checker on point 1 may move with 3 and 5: points 22 and 24 are closed.
const std::vector<Stack> OnlyOneMoves = {{1, White, 1}, {19, White, 14}, {22, Black, 2},
                                         {24, Black, 2}, {13, Black, 11}};
// No checker of white's moves with 3 and 5.
const std::vector<Stack> NoMoveAtAll = {{1, White, 1}, {19, White, 14}, {4, Black, 2},
                                        {6, Black, 2}, {22, Black, 2}, {24, Black, 9}};
// clang-format on

TEST_F(SpokenPlay, ATurnByKeysIsToldStepByStep) {
    OpenActive();
    NewGame(BlackBlot, White);
    NextThrow(3, 5);
    // clang-format off
    Play({
        {"k", "Najprv hoď kockami.", 1},
        {"Enter", "Najprv hoď kockami."},
        {"h", "3 a 5.", 1},
        {"h", "Kocky sú už hodené."},
        {"n", "", 12},
        {"+n", "", 1},
        {"+n", "", 19},
        {"Home Right*6", "", 6},
        {"Enter", "Toto je kameň súpera."},
        {"Left*4", "", 2},
        {"Enter", "Tu nie je kameň."},
        {"Left", "", 1},
        {"Enter", "Na 4."},
        {"Right*5", "", 6},
        {"Enter", "Bod 6 je zatvorený."},
        {"Left", "", 5},
        {"Enter", "Na 4 nemáš kocku."},
        {"n", "", 4},
        {"Enter", "Zásah. Zostáva 5."},
        {"Home Right*12", "", 12},
        {"Enter", "Na 17."},
        {"Right*3", "", 15},
        // The place is named by the announcement, not again after it.
        {"Esc", "Vrátený na bod 12. Zostáva 5.", 12},
        {"Enter", "Na 17."},
        // A drop as the keys settle: the cursor's place was told as the keys reached it.
        {"Right n Enter", "Ťahá čierny.", 17},
        {"n", "Najprv hoď kockami."},
    });
    NextThrow(2, 6);
    Play({
        // Black's checker was hit in white's turn.
        {"h", "2 a 6. Na bare máš 1."},
        {"Home Right", "", 1},
        {"Enter", "Najprv vstúp z baru."},
        {"n", "", PlaceBlackBar},
        {"Enter", "Na 23."},
        {"n", "", 23},
        {"Enter", "Zostáva 6."},
        {"t", "Biely: z 1 na 4, zásah na 4, z 12 na 17."},
        {"+t", "Ešte nebol žiadny ťah."},
        // "Nie" in the box: the window's caption, read as the window gets the keyboard
        // back, tells the turn passing.
        {"k", ""},
        {"t", "Čierny: z baru na 23."},
        {"+t", "Biely: z 1 na 4, zásah na 4, z 12 na 17."},
        {"s", "Na rade je biely, nehodil. Pipy: biely 159, čierny 182."},
        {"b", "Biely: 1 jeden, 4 jeden, 12 štyri, 17 štyri, 19 päť; pipy 159, vyviesť 15."},
        {"c", "Čierny: 6 päť, 8 dva, 13 päť, 23 jeden, 24 dva; pipy 182, vyviesť 15."},
    });
    NextThrow(4, 4);
    Play({
        {"h", "4 a 4, štyrikrát."},
        // White's checker was not hit: nothing about the bar.
        {"s", "Na rade je biely, kocky 4, 4, 4 a 4. Pipy: biely 159, čierny 182."},
    });
    // clang-format on
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "Snažíš sa podvádzať?");
}

// At start-up the window is as it was built: no throw and no end of turn to ask for.
// Every key that plays or asks about the turn says how to start a game, and so does
// the board's name, which the screen reader says first.
TEST_F(SpokenPlay, BeforeTheFirstGameEveryKeyThatNeedsAGameSaysHowToStartOne) {
    OpenActive();
    const QAccessibleInterface* Board = QAccessible::queryAccessibleInterface(Form->Image1);
    ASSERT_NE(Board, nullptr);
    EXPECT_EQ(Board->text(QAccessible::Name).toStdString(),
              "Hracia plocha. Najprv začni novú hru, F2.");
    // clang-format off
    Play({
        {"Right", "", 2},
        {"Left", "", 1},
        {"k", "Najprv začni novú hru, F2.", 1},
        {"Enter", "Najprv začni novú hru, F2."},
        {"n", "Najprv začni novú hru, F2.", 1},
        {"+n", "Najprv začni novú hru, F2.", 1},
        {"p", "Najprv začni novú hru, F2."},
        {"s", "Najprv začni novú hru, F2."},
        {"h", "Najprv začni novú hru, F2."},
        {"Right", "", 2},
        {"Enter", "Najprv začni novú hru, F2."},
        {"b", "Biely: 1 dva, 12 päť, 17 tri, 19 päť; pipy 167, vyviesť 15."},
        {"t", "Ešte nebol žiadny ťah."},
    });
    // clang-format on
    EXPECT_EQ(Click(1), "Najprv začni novú hru, F2.");
    EXPECT_EQ(Form->Caption(), "Form1");
    EXPECT_EQ(Form->Label1->Caption(), "0, 0, 0, 0");
    EXPECT_FALSE(Form->Hd1->Enabled());
    EXPECT_FALSE(Form->KoniecKola1->Enabled());
    EXPECT_TRUE(Boxes.empty());

    // Once a game has begun, the keys play and the board has its plain name.
    EXPECT_EQ(Listen("F2"), "Nová hra. Ťahá biely.");
    EXPECT_EQ(Board->text(QAccessible::Name).toStdString(), "Hracia plocha");
    EXPECT_EQ(Listen("k"), "Najprv hoď kockami.");
    EXPECT_EQ(Listen("s"), "Na rade je biely, nehodil. Pipy: biely 167, čierny 167.");
}

TEST_F(SpokenPlay, ASideWithoutAMoveHearsHowToGoOn) {
    OpenActive();
    NewGame(NoMoveAtAll, White);
    NextThrow(3, 5);
    // clang-format off
    Play({
        {"h", "3 a 5. Žiadny ťah. Stlač K, potom Nie.", 1},
        {"n", "Žiadny ťah. Stlač K, potom Nie.", 1},
    });
    Answers = {IDYES};
    Play({
        {"k", "Hráš ďalej."},
        {"k", ""},
        {"t", "Biely: bez ťahu."},
    });
    // clang-format on
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[0].Text, "Snažíš sa podvádzať?");
    EXPECT_EQ(Boxes[1].Text, "Snažíš sa podvádzať?");
    EXPECT_EQ(Form->Caption(), "Na rade je čierny");
}

TEST_F(SpokenPlay, NextAnswersOnTheOnlyPlaceAndForAStuckChecker) {
    OpenActive();
    NewGame(OnlyOneMoves, White);
    NextThrow(3, 5);
    // clang-format off
    Play({
        {"h", "3 a 5.", 1},
        {"n", "1: 1 biely", 1},
        {"+n", "1: 1 biely", 1},
        {"Enter", "Na 4 alebo 6."},
        {"Esc", "Vrátený na bod 1. Zostávajú 3 a 5.", 1},
    });
    NewGame(OnePointClosedIn, White);
    NextThrow(3, 5);
    Play({
        {"h", "3 a 5.", 1},
        {"Enter", "Tento kameň nemá ťah. Escape ho vráti."},
        {"n", "Tento kameň nemá ťah. Escape ho vráti.", 1},
        {"+n", "Tento kameň nemá ťah. Escape ho vráti.", 1},
        {"Esc", "Vrátený na bod 1. Zostávajú 3 a 5.", 1},
        {"n", "", 19},
    });
    // clang-format on
}

TEST_F(SpokenPlay, TheWinTheGamesAndThePositionAreTold) {
    OpenActive();
    NewGame(LastWhite, White);
    NextThrow(1, 3);
    // clang-format off
    Play({
        {"p", "Na rade je biely, nehodil. Biely: 24 jeden; vyvedených štrnásť; pipy 1, vyviesť 1. "
              "Čierny: 1 pätnásť; pipy 15, vyviesť 15."},
        {"h", "1 a 3, po obmedzení 1 a 1."},
        {"End Left", "", 24},
        {"Enter", "Do priehradky."},
        {"End", "", PlaceWhiteOff},
        {"Enter", "Vyvedených: 15. Biely vyhral. Nová hra: F2."},
        {"s", "Na rade je biely, nehodil. Pipy: biely 0, čierny 15. Biely vyhral."},
    });
    // clang-format on
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "Vyhral si!!! Pokračujte stlačením OK");
    EXPECT_EQ(Listen("F2"), "Nová hra. Ťahá biely.");
    Heard.Announced.clear();
    Choose(*Form->Kolosp1);
    Settle();
    EXPECT_EQ(Heard.Announced, std::vector<std::string>{"Kolo vrátené. Ťahá biely."});

    NewGame(LastBlack, Black);
    NextThrow(2, 4);
    // clang-format off
    Play({
        {"h", "2 a 4, po obmedzení 1 a 1."},
        {"Home Right", "", 1},
        {"Enter", "Do priehradky."},
        {"Home", "", PlaceBlackOff},
        {"Enter", "Vyvedených: 15. Čierny vyhral. Nová hra: F2."},
    });
    // clang-format on
    EXPECT_EQ(Boxes.size(), 2u);
}

// The last die bears a checker off and the turn passes: the tray is counted in the
// colour of the side that bore off, the winner is named right after the last checker,
// before the turn passing, and after a win the last word is how to go on.
TEST_F(SpokenPlay, TheLastDieBearsOffTheTrayCountedForTheMoverAndTheWinSaidLast) {
    OpenActive();
    NewGame({{1, Black, 3}, {PlaceBlackOff, Black, 12}, {24, White, 15}}, Black);
    NextThrow(2, 4);
    // Two checkers borne off with the two dice, and what the first and the last drop tell.
    const auto BearTwoOff = [](const std::string& FirstTold, const std::string& LastTold) {
        // clang-format off
        return std::vector<Step>{
            {"h", "2 a 4, po obmedzení 1 a 1."},
            {"Home Right", "", 1},
            {"Enter", "Do priehradky."},
            {"Home", "", PlaceBlackOff},
            {"Enter", FirstTold},
            {"Right", "", 1},
            {"Enter", "Do priehradky."},
            {"Home", "", PlaceBlackOff},
            {"Enter", LastTold},
        };
        // clang-format on
    };
    Play(BearTwoOff("Vyvedených: 13. Zostáva 1.", "Vyvedených: 14. Ťahá biely."));
    NewGame({{1, Black, 2}, {PlaceBlackOff, Black, 13}, {24, White, 15}}, Black);
    NextThrow(2, 4);
    Play(BearTwoOff("Vyvedených: 14. Zostáva 1.",
                    "Vyvedených: 15. Čierny vyhral. Ťahá biely. Nová hra: F2."));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "Vyhral si!!! Pokračujte stlačením OK");
}

// The table of two: one player moves with the mouse, and the other hears it.
TEST_F(SpokenPlay, MovesWithTheMouseAreToldAndRecorded) {
    OpenActive();
    NewGame(BlackBlot, White);
    NextThrow(3, 5);
    EXPECT_EQ(Listen("h"), "3 a 5.");
    EXPECT_EQ(Click(1), "Zdvihnutý biely z bodu 1. Môže ísť na bod 4.");
    EXPECT_EQ(Click(4), "Zásah na bode 4, čierny ide na bar. Zostáva 5.");
    EXPECT_EQ(Click(12), "Zdvihnutý biely z bodu 12. Môže ísť na bod 17.");
    EXPECT_EQ(Click(17), "Na bode 17. Ťahá čierny.");
    EXPECT_EQ(Listen("t"), "Biely: z 1 na 4, zásah na 4, z 12 na 17.");
}

// One key, one telling: where the board gets the keyboard back, from a box or from a
// click, the screen reader tells the place under the cursor as its focus, and what the
// event says does not name it again.
TEST_F(SpokenPlay, ThePlaceIsToldOnceWhereTheBoardGetsTheKeyboardBack) {
    OpenActive();
    // As a real box does: it takes the keyboard, and gives it back as it closes.
    WhenBoxShows = [this](const ShownBox&) {
        Form->Image1->clearFocus();
        Form->Image1->setFocus();
    };
    NewGame(BlackBlot, White);
    NextThrow(3, 5);
    // clang-format off
    Play({
        {"h", "3 a 5.", 1},
        {"Right*2", "", 3},
        {"k", ""},
    });
    // clang-format on
    EXPECT_EQ(Heard.Focused, std::vector<std::string>{"3: prázdny"});
    EXPECT_EQ(Boxes.back().Text, "Snažíš sa podvádzať?");
    EXPECT_EQ(Form->Caption(), "Na rade je čierny");

    // A win by the mouse, the keyboard cursor on another place.
    NewGame(LastWhite, White);
    NextThrow(1, 3);
    EXPECT_EQ(Listen("h"), "1 a 3, po obmedzení 1 a 1.");
    EXPECT_EQ(Click(24), "Zdvihnutý biely z bodu 24. Môže ísť do priehradky.");
    Heard.Focused.clear();
    EXPECT_EQ(Click(PlaceWhiteOff), "Vyvedených: 15 bielych. Biely vyhral. Nová hra: F2.");
    EXPECT_EQ(Heard.Announced.size(), 1u);
    ExpectNothingSaidTwice();
    EXPECT_EQ(Boxes.back().Text, "Vyhral si!!! Pokračujte stlačením OK");

    // A click that gives the board the keyboard and lifts at the cursor's place.
    NewGame(BlackBlot, White);
    NextThrow(3, 5);
    Listen("h Home Right");
    Form->Image1->clearFocus();
    Heard.Focused.clear();
    EXPECT_EQ(Click(1), "Zdvihnutý biely z bodu 1. Môže ísť na bod 4.");
    EXPECT_EQ(Heard.Announced.size(), 1u);
    EXPECT_TRUE(Form->Image1->hasFocus());
    ExpectNothingSaidTwice();
}

TEST_F(SpokenPlay, NothingIsToldWhileNoScreenReaderListens) {
    OpenActive();
    SetAssistiveListener(nullptr);
    NewGame(BlackBlot, White);
    EXPECT_EQ(Listen("h Enter n p s b c t k"), "");
    EXPECT_TRUE(Heard.Focused.empty());
}

// Texts are made only while a screen reader listens; one that starts later finds the
// board as it stands then.
TEST_F(SpokenPlay, AScreenReaderThatStartsLaterFindsTheBoardAsItStands) {
    SetAssistiveListener(nullptr);
    OpenActive();
    NewGame(BlackBlot, White);
    NextThrow(3, 5);
    Listen("h n");
    QAccessibleInterface* Board = QAccessible::queryAccessibleInterface(Form->Image1);
    ASSERT_NE(Board, nullptr);
    EXPECT_EQ(Board->childCount(), 0);
    EXPECT_TRUE(Board->text(QAccessible::Description).isEmpty());

    SetAssistiveListener(Record);
    ASSERT_EQ(Board->childCount(), PlaceCount);
    for (int Place = 0; Place < PlaceCount; ++Place)
        EXPECT_EQ(Board->child(Place)->text(QAccessible::Name).toStdString(),
                  PlaceText(*Hra, Place));
    EXPECT_EQ(Board->text(QAccessible::Description).toStdString(),
              "12: 5 bielych. Na rade je biely. Kocky: 3, 5.");
    EXPECT_EQ(Board->child(4)->text(QAccessible::Description).toStdString(),
              "Na rade je biely, kocky 3 a 5. Pipy: biely 167, čierny 163.");
    Settle();
    EXPECT_EQ(Heard.Focused, std::vector<std::string>{"12: 5 bielych"});
}

} // namespace
