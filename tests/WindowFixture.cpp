/*
 * Drives the main form with mouse and menu events and records the message boxes and files it asks
 * to open. The constructor fills the working folder and installs the handlers; Open() must come
 * next, as the other steps use the form it creates. Move and Throw build on Click and Choose to
 * play a turn. LiftInANewTurn and ExpectTheTurnGoesOnAsItWas form a pair: the first takes a
 * snapshot with a checker in hand, the second compares the state with it and finishes the move.
 */
#include "tests/WindowFixture.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QPoint>
#include <QTest>

MainWindow::MainWindow() {
    Folder.CopyData();
    SetMessageBoxHandler(
        [this](HWND, const std::string& Text, const std::string& Caption, unsigned Type) {
            Boxes.push_back({Text, Caption, Type});
            // The hook runs before the answer is looked up, so it can still queue one in Answers.
            if (WhenBoxShows)
                WhenBoxShows(Boxes.back());
            if (Answers.empty())
                return (Type & MB_YESNO) != 0 ? IDNO : IDOK;
            const int Answer = Answers.front();
            Answers.pop_front();
            return Answer;
        });
    SetShellExecuteHandler(
        [this](HWND Owner, const std::string& Operation, const std::string& File, int Show) {
            Opened.push_back(Operation + " " + File + " " + std::to_string(Show) +
                             (Owner == Form.get() ? " owned" : " unowned"));
        });
}

// OnDestroy needs the form to exist still, so it runs first. Form1 and both handlers are cleared
// because they would otherwise refer to the freed form and to this object.
MainWindow::~MainWindow() {
    if (Form)
        TApplication::Dispatch([this] { Form->OnDestroy(Form.get()); });
    Form.reset();
    Form1 = nullptr;
    SetMessageBoxHandler(nullptr);
    SetShellExecuteHandler(nullptr);
}

void MainWindow::Open() {
    Form = std::make_unique<TForm1>();
    Form1 = Form.get();
    TApplication::Dispatch([this] { Form->OnCreate(Form.get()); });
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
}

void MainWindow::Choose(TMenuItem& Item) {
    Item.Action()->trigger();
}

void MainWindow::Click(int X, int Y, Qt::MouseButton Button, Qt::KeyboardModifiers Keys) {
    QTest::mouseClick(Form->Image1, Button, Keys, {X, Y});
}

void MainWindow::Move(int From, int To) {
    int Top = NoChecker;
    for (int I = FirstChecker; I <= LastChecker; ++I)
        if (Hra->Checkers[I]->Position == From)
            Top = I;
    ASSERT_NE(Top, NoChecker);
    Click(Hra->Checkers[Top]->X, Hra->Checkers[Top]->Y);
    ASSERT_TRUE(Hra->Holding);
    // A place's x is 23 * To + 21, so place 15 gives 366. The pointer carries the checker there
    // before the second click drops it.
    QTest::mouseMove(Form->Image1, {23 * To + 21, 150});
    Click(23 * To + 21, 150);
}

void MainWindow::Throw(const Dice4& Dice) {
    Choose(*Form->Hd1);
    // The menu item makes a throw of its own; its values are then replaced by the wanted ones and
    // shown again.
    SetDice(*Hra, Dice);
    Hra->ShowDice();
}

std::string MainWindow::MenuStates() const {
    std::string States;
    for (const auto* Item :
         {&Form->N4, &Form->N3, &Form->N1, &Form->Kolosp1, &Form->Hd1, &Form->KoniecKola1})
        States += (*Item)->Enabled() ? '1' : '0';
    return States;
}

MainWindow::TTurnInHand MainWindow::LiftInANewTurn() {
    Choose(*Form->N4);
    Throw({3, 5, 0, 0});
    // The x of 297 is 23 * 12 + 21, so this press lifts a checker from place 12.
    Click(297, 166);
    EXPECT_TRUE(Hra->Holding);
    QTest::mouseMove(Form->Image1, {200, 120});
    return {Hra->Selected,
            Form->Caption(),
            MenuStates(),
            Form->Label1->Caption(),
            Folder.Read("quicksave.poz"),
            Form->Image1->Canvas()->Surface().copy()};
}

void MainWindow::ExpectTheTurnGoesOnAsItWas(const TTurnInHand& Turn) {
    EXPECT_TRUE(Hra->Holding);
    EXPECT_EQ(Hra->Selected, Turn.Held);
    EXPECT_TRUE(Hra->Thrown);
    EXPECT_EQ(DiceOf(*Hra), (Dice4{3, 5, 0, 0}));
    EXPECT_EQ(Form->Label1->Caption(), Turn.Label);
    EXPECT_EQ(Form->Caption(), Turn.Caption);
    EXPECT_EQ(MenuStates(), Turn.States);
    EXPECT_EQ(Folder.Read("quicksave.poz"), Turn.QuickSave);
    EXPECT_EQ(Form->Image1->Canvas()->Surface(), Turn.Board);
    EXPECT_FALSE(Form->Image1->FocusFrame()) << "no key reached the board";
    EXPECT_TRUE(Boxes.empty());

    // The checker lifted from place 12 goes three places on to 15, which uses up the 3 and leaves
    // the 5 on the label.
    Click(23 * 15 + 21, 150);
    EXPECT_FALSE(Hra->Holding);
    EXPECT_EQ(Hra->Places[15]->Count, 1);
    EXPECT_EQ(Form->Label1->Caption(), "0, 5, 0, 0");
}

std::vector<std::string> MainWindow::Texts(const QList<QAction*>& Actions) const {
    std::vector<std::string> Result;
    for (const QAction* Action : Actions)
        Result.push_back(Action->text().toStdString());
    return Result;
}

QPoint TopCheckerCentre(int Place) {
    int Top = NoChecker;
    // A checker in hand is left out, so the one beneath it is found. With none left, the failure
    // is recorded but the test goes on with a null point.
    for (int I = FirstChecker; I <= LastChecker; ++I)
        if (PlaceCounting(*Hra->Checkers[I]) == Place && !(Hra->Holding && I == Hra->Selected))
            Top = I;
    EXPECT_NE(Top, NoChecker) << "nothing on place " << Place;
    return Top == NoChecker ? QPoint() : QPoint(Hra->Checkers[Top]->X, Hra->Checkers[Top]->Y);
}
