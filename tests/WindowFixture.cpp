/*
 * Drives the real main window with Qt mouse events and menu actions, while message boxes and shell
 * launches go to recorders instead of the desktop. The constructor fills the game folder and
 * installs both recorders, so they already catch what the creation handler shows. Open then builds
 * the form, and the methods that touch the form or the game need it to have run. The destructor
 * takes the form down first and the recorders last.
 */
#include "tests/WindowFixture.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QTest>

MainWindow::MainWindow() {
    Folder.CopyData();
    SetMessageBoxHandler(
        [this](HWND, const std::string& Text, const std::string& Caption, unsigned Type) {
            Boxes.push_back({Text, Caption, Type});
            // The hook runs before the queue is read, so it can still queue the answer to the very
            // box it is given.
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

MainWindow::~MainWindow() {
    // Form is null in a test that never called Open.
    if (Form)
        TApplication::Dispatch([this] { Form->OnDestroy(Form.get()); });
    Form.reset();
    Form1 = nullptr;
    // Both handlers capture this, so they must go before the members do, but only after the form,
    // whose closing may still show a box.
    SetMessageBoxHandler(nullptr);
    SetShellExecuteHandler(nullptr);
}

void MainWindow::Open() {
    Form = std::make_unique<TForm1>();
    // Set before the creation handler runs, so that code reached from it can already use Form1.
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
    // A later slot overwrites an earlier one, so the highest slot number on the place counts as
    // its top checker.
    for (int I = FirstChecker; I <= LastChecker; ++I)
        if (Hra->Checkers[I]->Position == From)
            Top = I;
    ASSERT_NE(Top, NoChecker);
    Click(Hra->Checkers[Top]->X, Hra->Checkers[Top]->Y);
    ASSERT_TRUE(Hra->Holding);
    // Point To maps to a pixel column: To = 3 gives x = 23 * 3 + 21 = 90.
    QTest::mouseMove(Form->Image1, {23 * To + 21, 150});
    Click(23 * To + 21, 150);
}

void MainWindow::Throw(const Dice4& Dice) {
    Choose(*Form->Hd1);
    SetDice(*Hra, Dice);
    // Runs after SetDice so that the dice shown are the replaced ones, not those of the throw.
    Hra->ShowDice();
}

// One digit per item in list order: "100010" means that only N4 and Hd1 are enabled.
std::string MainWindow::MenuStates() const {
    std::string States;
    for (const auto* Item :
         {&Form->N4, &Form->N3, &Form->N1, &Form->Kolosp1, &Form->Hd1, &Form->KoniecKola1})
        States += (*Item)->Enabled() ? '1' : '0';
    return States;
}

std::vector<std::string> MainWindow::Texts(const QList<QAction*>& Actions) const {
    std::vector<std::string> Result;
    for (const QAction* Action : Actions)
        Result.push_back(Action->text().toStdString());
    return Result;
}
