// The aids on the real window: F3 turns them on and off anywhere in it, remembered for
// the next start, with every pixel, size, caption and menu state as before once off;
// while on, the marks over the board, the line under it and the reasons of refusals.
#include "game/Aids.h"
#include "game/BoardText.h"
#include "game/Layout.h"
#include "game/MoveQuestions.h"
#include "platform/Application.h"
#include "platform/Settings.h"
#include "tests/WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Drives the aids from outside, by key presses, clicks and menu items, and reads back the marks
// over Image1, the text line, the hint and the stored setting. The window and the game come from
// the base fixture, and each test opens its own window. The tests share an order: open and
// activate the window, press F3, start a game with N4, set the dice, then lift with one click and
// drop with the next. The settings file is the state that outlives a window, so Reopen can show
// what a second start finds.
class Aids : public MainWindow {
protected:
    // Runs before a test opens its window. A stored "1" left by an earlier test would start the
    // aids on, and the first F3 would then turn them off.
    Aids() { std::filesystem::remove_all(std::filesystem::path(SettingsFileName()).parent_path()); }

    void OpenActive() {
        Open();
        Form->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus check needs this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    // Keeps the settings, since only the constructor removes them. OnDestroy must run while the
    // form still exists, and Form1 is cleared so that it does not go on naming the destroyed one.
    void Reopen() {
        TApplication::Dispatch([this] { Form->OnDestroy(Form.get()); });
        Form.reset();
        Form1 = nullptr;
        OpenActive();
    }

    // The key goes to the native window, not to a chosen widget, so Qt passes it on to whatever
    // has the focus, as with a real key.
    void PressF3() { QTest::keyClick(Form->windowHandle(), Qt::Key_F3); }

    QImage Window() const { return Form->grab().toImage(); }

    // The marks over the board, signs left out.
    std::vector<TOverlayShape> Marks() const {
        // The signs are taken to be the first four shapes: of six shapes the last two remain. The
        // min keeps the erase in range when the overlay is empty, as it is with the aids off.
        std::vector<TOverlayShape> Shapes = Form->Image1->Overlay();
        Shapes.erase(Shapes.begin(), Shapes.begin() + std::min<std::size_t>(Shapes.size(), 4));
        return Shapes;
    }

    std::string Line() const { return Form->Aids->Line().Caption(); }
    std::string Hint() const { return Form->Aids->Hint().Shown(); }
};

} // namespace

TEST_F(Aids, F3TurnsThemOnAndOffAndOffLeavesEveryPixel) {
    OpenActive();
    EXPECT_FALSE(Form->Aids->On());
    EXPECT_FALSE(Form->Aids->Line().isVisible());
    Choose(*Form->N4);
    Throw({3, 5, 0, 0});
    Click(297, 166);
    ASSERT_TRUE(Hra->Holding);
    // The pointer is parked and pending events are handled before the picture is taken, so that a
    // late move or repaint cannot make the final comparison differ.
    QTest::mouseMove(Form->Image1, {200, 120});
    QApplication::processEvents();
    const QImage Before = Window();
    const QImage Canvas = Form->Image1->Canvas()->Surface().copy();
    const QSize Size = Form->size();
    const std::string States = MenuStates();
    const std::string Caption = Form->Caption();

    PressF3();
    QApplication::processEvents();
    EXPECT_TRUE(Form->Aids->On());
    EXPECT_TRUE(Form->Aids->Line().isVisible());
    // QRect::bottom() is the last row inside: a board of 300 rows from 0 has bottom 299, so the
    // line starts at row 300.
    EXPECT_EQ(Form->Aids->Line().geometry().top(), Form->Image1->geometry().bottom() + 1);
    EXPECT_EQ(Form->Aids->Line().width(), Form->Image1->width());
    EXPECT_GT(Form->size().height(), Size.height());
    EXPECT_EQ(Form->size().width(), Size.width());
    EXPECT_EQ(ReadSetting("aids"), "1");
    // The window has grown, and images of different sizes are never equal. Cutting to the old size
    // makes this a test of pixels.
    EXPECT_NE(Window().copy(0, 0, Before.width(), Before.height()), Before);
    EXPECT_EQ(Form->Image1->Canvas()->Surface(), Canvas) << "the aids draw nothing into the board";
    EXPECT_TRUE(Hra->Holding);
    EXPECT_EQ(MenuStates(), States);
    EXPECT_EQ(Form->Caption(), Caption);
    EXPECT_TRUE(Boxes.empty());

    PressF3();
    QApplication::processEvents();
    EXPECT_FALSE(Form->Aids->On());
    EXPECT_EQ(ReadSetting("aids"), "0");
    EXPECT_EQ(Form->size(), Size);
    EXPECT_EQ(Window(), Before);
    EXPECT_TRUE(Form->Image1->Overlay().empty());
}

// F3 reaches the aids wherever the keyboard is in the window, also in the rules.
TEST_F(Aids, RememberedForTheNextStartAndHeardFromTheRules) {
    OpenActive();
    Form->FormHelp(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Rules));
    QTest::keyClick(Form->Rules->windowHandle(), Qt::Key_F3);
    EXPECT_TRUE(Form->Aids->On());
    Reopen();
    EXPECT_TRUE(Form->Aids->On());
    EXPECT_TRUE(Form->Aids->Line().isVisible());
    EXPECT_EQ(Line(), "Nová hra: F2. Pravidlá: F1.");
    // The aids started on here, so this press turns them off, and the next start must find the "0"
    // written over the earlier "1".
    PressF3();
    Reopen();
    EXPECT_FALSE(Form->Aids->On());
    EXPECT_FALSE(Form->Aids->Line().isVisible());
}

TEST_F(Aids, TheLineFollowsTheGame) {
    OpenActive();
    PressF3();
    EXPECT_EQ(Line(), "Nová hra: F2. Pravidlá: F1.");
    Choose(*Form->N4);
    EXPECT_EQ(Line(), "Na rade je biely, nehodil. Pipy: biely 167, čierny 167. Vyviesť: biely 15, "
                      "čierny 15.");
    Choose(*Form->Hd1);
    // The test does not choose this throw, so the expected text is built from the dice: 3 and 5
    // leave "3 a 5", a double 4 leaves "4, 4, 4 a 4".
    const std::string First = std::to_string(Hra->ThrownDice[1]);
    const std::string Second = std::to_string(Hra->ThrownDice[2]);
    const std::string Left = Hra->ThrownDice[1] == Hra->ThrownDice[2]
                                 ? First + ", " + First + ", " + First + " a " + First
                                 : First + " a " + Second;
    EXPECT_EQ(Line(), "Na rade je biely, hod " + First + " a " + Second + " → " + Left +
                          ". Pipy: biely 167, čierny 167. Vyviesť: biely 15, čierny 15.");
    Choose(*Form->KoniecKola1);
    EXPECT_EQ(Line(), "Na rade je čierny, nehodil. Pipy: biely 167, čierny 167. Vyviesť: biely 15, "
                      "čierny 15.");
    QAccessibleInterface* Read =
        QAccessible::queryAccessibleInterface(const_cast<TTextLine*>(&Form->Aids->Line()));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->text(QAccessible::Name).toStdString(), Line()) << "screen readers read it";
}

// The targets show from the lift to the drop, over the board and never in it.
TEST_F(Aids, ALiftedCheckersTargetsAreMarkedUntilItIsPutDown) {
    OpenActive();
    PressF3();
    Choose(*Form->N4);
    Throw({3, 5, 0, 0});
    EXPECT_TRUE(Marks().empty());
    Click(297, 166);
    ASSERT_TRUE(Hra->Holding);
    std::vector<TOverlayShape> Expected;
    for (const TBoardMark& Mark : BoardMarks(*Hra, std::nullopt))
        Expected.push_back({{Mark.X, Mark.Y}, 11, 0xff20b040u, 2, 0x6020b040u});
    // Pins the places in plain numbers, as Expected comes from the game's own BoardMarks: 12 + 3
    // and 12 + 5. The sum, 12 + 8 = 20, is no target.
    ASSERT_EQ(Targets(*Hra, Hra->Selected), (std::vector<int>{15, 17}));
    EXPECT_EQ(Marks(), Expected);
    QApplication::processEvents();
    const QImage Shown = Form->Image1->grab().toImage();
    const QImage& Canvas = Form->Image1->Canvas()->Surface();
    for (const TOverlayShape& Shape : Expected) {
        // One pixel inside the right edge of the mark: a centre at X 100 with radius 11 gives 110.
        // The grab includes the overlay and the canvas does not, so the two must differ there.
        const QPoint Ring(Shape.Centre.X + Shape.Radius - 1, Shape.Centre.Y);
        EXPECT_NE(Shown.pixel(Ring), Canvas.pixel(Ring)) << Shape.Centre.X;
    }
    // On this row of places X is 23 * place + 21: 366 is place 15, and the 297 of the lifting
    // click is place 12.
    Click(23 * 15 + 21, 150);
    EXPECT_FALSE(Hra->Holding);
    EXPECT_TRUE(Marks().empty());
}

// No box, no focus taken, the checker still in hand; the hint goes with the next press.
TEST_F(Aids, ARefusalShowsWhyNearThePress) {
    OpenActive();
    Form->Image1->setFocus();
    Choose(*Form->N4);
    Click(297, 166);
    EXPECT_EQ(Hint(), "") << "with the aids off, a refusal is silent";
    PressF3();
    Click(297, 166);
    EXPECT_EQ(Hint(), "Najprv hoď kockami.");
    Throw({3, 5, 0, 0});
    const TPanak& Black = *Hra->Checkers[TopChecker(*Hra, 6)];
    ASSERT_FALSE(Black.White);
    Click(Black.X, Black.Y);
    EXPECT_EQ(Hint(), "Toto je kameň súpera.");
    Click(297, 166);
    ASSERT_TRUE(Hra->Holding);
    // Asked before the click, with the same point, while the game is still in the state the click
    // will meet. Place 16 is 4 away from 12, and the dice are 3 and 5.
    const TDropVerdict Verdict = Hra->DropVerdictAt(Hra->Selected, 23 * 16 + 21, 150);
    Click(23 * 16 + 21, 150);
    EXPECT_TRUE(Hra->Holding);
    EXPECT_EQ(Hint(), DropRefusedText(*Hra, Verdict));
    EXPECT_EQ(Hint(), "Na 4 nemáš kocku.");
    EXPECT_EQ(QApplication::focusWidget(), Form->Image1);
    EXPECT_TRUE(Boxes.empty());
    QTest::keyClick(Form->Image1, Qt::Key_H);
    EXPECT_EQ(Hint(), ThrowRefusedText(Hra.get()));
    EXPECT_TRUE(Hra->Holding);
}

// The other side sees the turn just played until it throws.
TEST_F(Aids, TheLastTurnStaysMarkedUntilTheNextThrow) {
    OpenActive();
    PressF3();
    Choose(*Form->N4);
    Throw({3, 5, 0, 0});
    Move(12, 15);
    Move(12, 17);
    ASSERT_FALSE(Hra->WhiteToMove);
    const auto Centre = [](int Place, int K) {
        const auto [X, Y] = LaidCentre(Place, K);
        return TPoint{X, Y};
    };
    std::vector<TPoint> Centres;
    for (const TOverlayShape& Shape : Marks())
        Centres.push_back(Shape.Centre);
    // Each move gives a pair, the spot left and the spot taken, in order of play. K counts from 0:
    // two of the five checkers on 12 have gone, leaving spots 3 and 4 empty, 15 was empty before,
    // and on 17 the newcomer is the last.
    EXPECT_EQ(Centres, (std::vector<TPoint>{Centre(12, 3), Centre(15, 0), Centre(12, 4),
                                            Centre(17, Hra->Places[17]->Count - 1)}));
    Choose(*Form->Hd1);
    EXPECT_TRUE(Marks().empty());
}
