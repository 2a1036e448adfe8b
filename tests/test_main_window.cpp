/*
 * Drives the main window as a player would and checks what comes back: menu states, captions,
 * message boxes, the drawn board and the files written. A test opens the window with Open(), sends
 * commands through Choose, Click, Throw and Move, and reads the results from Form and the running
 * game Hra. Replies to message boxes are queued in Answers before the command that asks, and the
 * boxes shown collect in Boxes. The quick-save in Folder links the tests that end a turn with the
 * one that takes it back.
 */
#include "tests/WindowFixture.h"
#include "ui/BuildTexts.h"

#include <QMenu>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const std::string NoDice = "0, 0, 0, 0";

TEST_F(MainWindow, StartsWithTheStoredWindow) {
    Open();
    EXPECT_EQ(Form->Caption(), "Form1");
    EXPECT_EQ(MenuStates(), "111100");
    EXPECT_EQ(Form->Label1->Caption(), NoDice);
    EXPECT_EQ(Folder.Read("quicksave.poz"), StartingPositionBytes);
    EXPECT_TRUE(Boxes.empty());

    EXPECT_EQ(Form->Client()->size(), QSize(616, 195));
    EXPECT_EQ(Form->Image1->geometry(), QRect(0, 0, 616, 195));
    EXPECT_EQ(Form->pos(), QPoint(0, 0));
    EXPECT_EQ(Form->Label1->pos(), QPoint(288, 16));
    // Label and image overlap, so this checks the stacking order: a press in the middle of the
    // label must find the label, not the board picture under it.
    EXPECT_EQ(Form->Client()->childAt(Form->Label1->geometry().center()), Form->Label1);
    EXPECT_FALSE(Form->windowFlags() & Qt::WindowCloseButtonHint);

    EXPECT_EQ(Texts(Form->MainMenu1->actions()),
              (std::vector<std::string>{"Súbor", "Hádž", "Koniec Ťahu", "O Hre", "Ukončiť"}));
    EXPECT_EQ(Texts(Form->Sbor1->Action()->menu()->actions()),
              (std::vector<std::string>{"Nová Hra", "Ulož", "Nahraj Hru", "Kolo späť"}));
    EXPECT_EQ(Texts(Form->OHre1->Action()->menu()->actions()),
              (std::vector<std::string>{"O Hre", "Stránka Hry"}));
    EXPECT_EQ(Form->N4->ShortCut(), 113);
    EXPECT_EQ(Form->N4->Action()->shortcut(), QKeySequence(Qt::Key_F2));
}

// The steps share one window and each starts from the state the one before it left, so their order
// matters. A throw turns 111110 into 101101; the end of the turn or a load turns it back.
TEST_F(MainWindow, MenuStatesAndCaptionFollowTheTurn) {
    Open();
    struct Step {
        std::string Event;
        std::function<void()> Run;
        std::string States;
        std::string Caption;
    };
    // clang-format off
    const std::vector<Step> Steps = {
        {"take-back right after start-up", [&] { Choose(*Form->Kolosp1); },                       "111110", "Na rade je biely"},
        {"new game",                       [&] { Choose(*Form->N4); },                            "111110", "Na rade je biely"},
        {"throw",                          [&] { Choose(*Form->Hd1); },                           "101101", "Na rade je biely"},
        {"end of turn answered No",        [&] { Answers = {IDNO}; Choose(*Form->KoniecKola1); }, "111110", "Na rade je čierny"},
        {"save",                           [&] { Answers = {IDYES, IDOK}; Choose(*Form->N3); },   "111110", "Na rade je čierny"},
        {"throw for black",                [&] { Choose(*Form->Hd1); },                           "101101", "Na rade je čierny"},
        {"load answered Yes",              [&] { Answers = {IDYES}; Choose(*Form->N1); },         "111110", "Na rade je čierny"},
        {"take-back",                      [&] { Choose(*Form->Kolosp1); },                       "111110", "Na rade je čierny"},
    };
    // clang-format on
    for (const Step& Each : Steps) {
        Each.Run();
        EXPECT_EQ(MenuStates(), Each.States) << Each.Event;
        EXPECT_EQ(Form->Caption(), Each.Caption) << Each.Event;
    }
    EXPECT_EQ(Form->Label1->Caption(), NoDice);
}

TEST_F(MainWindow, OnlyALeftPressAloneReachesTheGame) {
    Open();
    Choose(*Form->N4);
    Click(297, 166); // before the throw
    EXPECT_FALSE(Hra->Holding);
    Choose(*Form->Hd1);
    struct Case {
        std::string Name;
        Qt::MouseButton Button;
        Qt::KeyboardModifiers Keys;
    };
    // These presses land exactly where the double click further down lifts a checker, so the
    // button or the modifier is the sole reason for the refusal.
    for (const Case& Each :
         {Case{"shift", Qt::LeftButton, Qt::ShiftModifier},
          Case{"ctrl", Qt::LeftButton, Qt::ControlModifier},
          Case{"alt", Qt::LeftButton, Qt::AltModifier}, Case{"right", Qt::RightButton, {}},
          Case{"middle", Qt::MiddleButton, {}}}) {
        Click(297, 166, Each.Button, Each.Keys);
        EXPECT_FALSE(Hra->Holding) << Each.Name;
    }
    // The right button goes down first and stays down, so the left press arrives while two buttons
    // are held; the pressed button alone would not tell it from a plain press.
    QTest::mousePress(Form->Image1, Qt::RightButton, {}, {297, 166});
    QTest::mousePress(Form->Image1, Qt::LeftButton, {}, {297, 166});
    QTest::mouseRelease(Form->Image1, Qt::LeftButton, {}, {297, 166});
    QTest::mouseRelease(Form->Image1, Qt::RightButton, {}, {297, 166});
    EXPECT_FALSE(Hra->Holding) << "left with right held";

    // The first press of a double click lifts; the second must not put it down.
    QTest::mouseDClick(Form->windowHandle(), Qt::LeftButton, {},
                       Form->Image1->mapTo(Form.get(), QPoint(297, 166)));
    EXPECT_TRUE(Hra->Holding);
    EXPECT_EQ(Hra->Places[12]->Count, 4);
}

TEST_F(MainWindow, APressOnTheDiceLabelNeverReachesTheBoard) {
    Open();
    Choose(*Form->N4);
    Choose(*Form->Hd1);
    // The checker is moved under the label, so a press that got through to the board would lift
    // it. Image1 starts at 0, 0 of the client area, so label coordinates serve as board
    // coordinates.
    Hra->Checkers[11]->MoveTo(Form->Label1->geometry().center().x(),
                              Form->Label1->geometry().center().y());
    QTest::mouseClick(Form->Label1, Qt::LeftButton, {}, Form->Label1->rect().center());
    EXPECT_FALSE(Hra->Holding);
    // Control case: back at its usual spot the same checker is lifted, so the refusal above came
    // from the label and not from the dice or the side to move.
    Hra->Checkers[11]->MoveTo(297, 166);
    Click(297, 166);
    EXPECT_TRUE(Hra->Holding);
}

TEST_F(MainWindow, MovingTheMouseDrawsOnlyWhileACheckerIsHeld) {
    Open();
    Choose(*Form->N4);
    Choose(*Form->Hd1);
    const QImage Before = Form->Image1->Canvas()->Surface().copy();
    QTest::mouseMove(Form->Image1, {300, 100});
    EXPECT_EQ(Form->Image1->Canvas()->Surface(), Before);
    Click(297, 166);
    QTest::mouseMove(Form->Image1, {310, 90});
    EXPECT_EQ(std::pair(Hra->Checkers[11]->X, Hra->Checkers[11]->Y), std::pair(310, 90));
    EXPECT_NE(Form->Image1->Canvas()->Surface(), Before);
}

TEST_F(MainWindow, UsingTheLastDieEndsTheTurnWithoutAQuestion) {
    Open();
    Choose(*Form->N4);
    // The move from 1 to 2 spends the single die, so the turn ends by itself, with no command from
    // the menu.
    Throw({1, 0, 0, 0});
    Move(1, 2);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(Form->Label1->Caption(), NoDice);
    EXPECT_EQ(Form->Caption(), "Na rade je čierny");
    EXPECT_EQ(MenuStates(), "111110");
    std::string Expected = StartingPositionBytes;
    Expected.replace(4, 7, "1 1 1 1"); // one white checker moved from point 1 to 2
    EXPECT_EQ(Folder.Read("quicksave.poz"), Expected);
}

TEST_F(MainWindow, EndingTheTurnWithDiceLeftAsksFirst) {
    Open();
    Choose(*Form->N4);
    Throw({3, 5, 0, 0});
    Click(297, 166);
    // The question asks whether the player is trying to cheat, so the answers work the other way
    // round from the save and load questions: Yes keeps the turn with its dice and held checker,
    // No ends it.
    Answers = {IDYES};
    Choose(*Form->KoniecKola1);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "Snažíš sa podvádzať?");
    EXPECT_EQ(Boxes[0].Caption, "Použiť len v nutnom prípade");
    EXPECT_EQ(Boxes[0].Type, MB_YESNO);
    EXPECT_EQ(Form->Label1->Caption(), "3, 5, 0, 0");
    EXPECT_TRUE(Hra->Holding);
    EXPECT_TRUE(Hra->Thrown);
    EXPECT_EQ(MenuStates(), "101101");

    // Ending it all the same puts the checker in hand back before the quick-save.
    Answers = {IDNO};
    Choose(*Form->KoniecKola1);
    EXPECT_EQ(Form->Label1->Caption(), NoDice);
    EXPECT_FALSE(Hra->Holding);
    EXPECT_EQ(Hra->Places[12]->Count, 5);
    // Slot 15 is the fifth checker on point 12. With slot 11 at y 166 and 22 pixels between
    // neighbours, the full stack puts it at 166 - 4 * 22 = 78.
    EXPECT_EQ(Hra->Checkers[15]->Y, 78);
    // The quick-save still equals the starting bytes although the caption already names black: it
    // carries the side that has just played.
    EXPECT_EQ(Folder.Read("quicksave.poz"), StartingPositionBytes);
    EXPECT_EQ(Form->Caption(), "Na rade je čierny");
    EXPECT_EQ(MenuStates(), "111110");
}

TEST_F(MainWindow, TakeBackReturnsToTheEndOfTheLastTurn) {
    Open();
    Choose(*Form->N4);
    Throw({1, 0, 0, 0});
    Move(1, 2);
    const std::string AfterWhite = Folder.Read("quicksave.poz");
    Throw({2, 3, 0, 0});
    // Black spends the 2 and keeps the 3, so the turn stays open and the quick-save still holds
    // white's move when the take-back reads it.
    Move(24, 22);
    EXPECT_EQ(Form->Caption(), "Na rade je čierny");
    Choose(*Form->Kolosp1);
    EXPECT_EQ(FormatPosition(PositionOf(Hra->Places, Hra->WhiteToMove)), AfterWhite);
    EXPECT_EQ(Folder.Read("quicksave.poz"), AfterWhite);
    EXPECT_EQ(Form->Caption(), "Na rade je biely");
}

TEST_F(MainWindow, NewGameByF2AtAnyMoment) {
    Open();
    Form->activateWindow();
    // Qt triggers a window's shortcut only while that window is active, so the key press has to
    // wait for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Choose(*Form->N4);
    Throw({3, 5, 0, 0});
    Click(297, 166);
    ASSERT_TRUE(Hra->Holding);
    QTest::keyClick(Form->windowHandle(), Qt::Key_F2);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_FALSE(Hra->Holding);
    EXPECT_EQ(Hra->Places[12]->Count, 5);
    EXPECT_EQ(Form->Label1->Caption(), NoDice);
    EXPECT_EQ(MenuStates(), "111110");
}

TEST_F(MainWindow, SaveShowsTheNoticeBeforeWriting) {
    Open();
    // Starts as true so that the final check fails if the notice never appears; the callback looks
    // for save.poz at the moment the box is up.
    bool SavedAtNotice = true;
    WhenBoxShows = [&](const ShownBox& Box) {
        if (Box.Text == "Hra uložená")
            SavedAtNotice = Folder.Exists("save.poz");
    };
    Answers = {IDYES, IDOK};
    Choose(*Form->N3);
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(std::tie(Boxes[0].Text, Boxes[0].Caption, Boxes[0].Type),
              std::tie("Prajete si uložiť hru???", "Zarivet - Ukladám...", MB_YESNO));
    EXPECT_EQ(std::tie(Boxes[1].Text, Boxes[1].Caption, Boxes[1].Type),
              std::tie("Hra uložená", "Zarivet - Uložené", MB_OK));
    EXPECT_FALSE(SavedAtNotice);
    EXPECT_EQ(Folder.Read("save.poz"), StartingPositionBytes);
    EXPECT_EQ(Form->Caption(), "Form1");
}

TEST_F(MainWindow, NoAnswersChangeNothing) {
    Open();
    Choose(*Form->N4);
    const std::string Before = Describe(*Hra);
    const std::string States = MenuStates();
    Choose(*Form->N3);
    EXPECT_FALSE(Folder.Exists("save.poz"));
    // The file holds a quite different position with black to move, so a load carried out in spite
    // of the refusal would show up in Describe.
    Folder.Write("save.poz",
                 FormatPosition(MakePosition({{3, Black, 15}, {22, White, 15}}, false)));
    Choose(*Form->N1);
    EXPECT_EQ(Boxes.back().Text, "Prajete si načítať hru???");
    EXPECT_EQ(Boxes.back().Caption, "Zarivet - Načítavam...");
    Choose(*Form->Ukoni1);
    EXPECT_EQ(Boxes.back().Text, "Naozaj chcete skončiť hru???");
    EXPECT_EQ(Boxes.back().Caption, "Zarivet - Koniec");
    EXPECT_EQ(Boxes.size(), 3u);
    EXPECT_EQ(Describe(*Hra), Before);
    EXPECT_EQ(MenuStates(), States);
    EXPECT_TRUE(Form->isVisible());

    Answers = {IDYES};
    Choose(*Form->Ukoni1);
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(MainWindow, AboutBoxAndWebPage) {
    Open();
    Choose(*Form->N5);
    ASSERT_EQ(Boxes.size(), 1u);
    const std::string Expected =
        std::string("Hru vytvoril ") + AboutAuthor +
        "\r\n\r\nverzia 1.00 Release Candidate 1\r\n\r\nweb: " + AboutWebAddress +
        "\r\ne-mail: " + AboutEmail1 + "\r\n" + "            " + AboutEmail2;
    EXPECT_EQ(Boxes[0].Text, Expected);
    EXPECT_EQ(Boxes[0].Caption, "Zarivet - O Hre");
    EXPECT_EQ(Boxes[0].Type, MB_OK);

    Choose(*Form->StrnkaHry1);
    EXPECT_EQ(Opened, (std::vector<std::string>{"open " + std::string(GamePageUrl) + " 1 owned"}));
    EXPECT_EQ(Boxes.size(), 1u);
}

TEST_F(MainWindow, AFailedLoadShowsTheErrorAndChangesNothing) {
    Open();
    Choose(*Form->N4);
    Throw({3, 5, 0, 0});
    const std::string Before = Describe(*Hra);
    // No save.poz has been written, so the Yes leads to an error box as the second entry; the
    // thrown dice and the menu states must survive it.
    Answers = {IDYES};
    Choose(*Form->N1);
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[1].Text, "File not found");
    EXPECT_EQ(Boxes[1].Type & MB_ICONERROR, MB_ICONERROR);
    EXPECT_EQ(Form->Caption(), "Na rade je biely");
    EXPECT_EQ(MenuStates(), "101101");
    EXPECT_EQ(Describe(*Hra), Before);
}

TEST_F(MainWindow, WithoutAGameOnlyTheCommandsThatBuildOneWork) {
    // Without the board picture no game can be built at start-up, so Hra is null while the window
    // still opens.
    std::filesystem::remove("board.bmp");
    Open();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text.rfind("Cannot open file", 0), 0u) << Boxes[0].Text;
    EXPECT_EQ(Hra, nullptr);
    EXPECT_EQ(Form->Caption(), "Form1");
    EXPECT_EQ(Form->Label1->Caption(), "Kocka");
    EXPECT_EQ(MenuStates(), "101100");
    // The press, the mouse move and the two commands have no game to work on and must pass without
    // another box.
    Click(297, 166);
    QTest::mouseMove(Form->Image1, {300, 100});
    Choose(*Form->Hd1);
    Choose(*Form->KoniecKola1);
    EXPECT_EQ(Boxes.size(), 1u);

    Folder.CopyData();
    Choose(*Form->N4);
    ASSERT_NE(Hra, nullptr);
    EXPECT_EQ(MenuStates(), "111110");

    // A failed new game leaves none; a take-back builds one from the quick-save.
    std::filesystem::remove("Rozlozenie.poz");
    // In contrast to a failed load, a failed new game does not keep the one that was running: Hra
    // is null afterwards.
    Choose(*Form->N4);
    EXPECT_EQ(Hra, nullptr);
    EXPECT_EQ(MenuStates(), "101100");
    Choose(*Form->Kolosp1);
    ASSERT_NE(Hra, nullptr);
    EXPECT_EQ(Form->Caption(), "Na rade je biely");
    EXPECT_EQ(MenuStates(), "111110");
}

} // namespace
