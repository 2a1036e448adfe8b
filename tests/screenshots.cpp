// Draws the README's pictures of the window: a game in progress, the keyboard cursor
// with a checker in hand, and the aids. Usage: zarivet_screenshots <folder>, on a display
// (scripts/screenshots runs it under Xvfb).
#include "platform/Application.h"
#include "tests/GameFixture.h"
#include "ui/BoardPixels.h"
#include "ui/Unit1.h"

#include <QAction>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::unique_ptr<TForm1> OpenWindow() {
    auto Form = std::make_unique<TForm1>();
    Form1 = Form.get();
    TApplication::Dispatch([&Form] { Form->OnCreate(Form.get()); });
    Form->show();
    if (!QTest::qWaitForWindowExposed(Form.get()))
        std::fprintf(stderr, "the window did not show\n");
    return Form;
}

void CloseWindow(std::unique_ptr<TForm1>& Form) {
    TApplication::Dispatch([&Form] { Form->OnDestroy(Form.get()); });
    Form.reset();
    Form1 = nullptr;
}

// A new game from the starting position in the folder, thrown with the given dice.
void NewGameThrown(TForm1& Form, const Dice4& Dice) {
    Form.N4->Action()->trigger();
    Form.Hd1->Action()->trigger();
    SetDice(*Hra, Dice);
    Hra->ShowDice();
}

bool Save(TForm1& Form, const std::string& FileName) {
    QTest::qWait(100);
    if (Form.grab().save(QString::fromStdString(FileName), "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", FileName.c_str());
    return false;
}

// Black has hit a white checker on point 18 with a 6 and holds a checker lifted from
// point 13, carried over point 10; a 3 is left.
bool GameInProgress(const WorkFolder& Game, const std::string& FileName) {
    // clang-format off
    const TPosition Position = MakePosition({
        {1, White, 2}, {12, White, 3}, {17, White, 4}, {19, White, 5}, {PlaceWhiteBar, White, 1},
        {6, Black, 5}, {8, Black, 3}, {13, Black, 5}, {18, Black, 1}, {24, Black, 1}}, false);
    // clang-format on
    Game.Write(StartingPositionFile, FormatPosition(Position));
    std::unique_ptr<TForm1> Form = OpenWindow();
    NewGameThrown(*Form, {0, 3, 0, 0});
    const TPoint Top = PickPixel(*Hra, 13);
    QTest::mouseClick(Form->Image1, Qt::LeftButton, {}, QPoint(Top.X, Top.Y));
    QTest::mouseMove(Form->Image1, QPoint(255, 106));
    const bool Saved = Hra->Holding && Save(*Form, FileName);
    CloseWindow(Form);
    return Saved;
}

// White, to move with 3 and 5, has lifted a checker from point 12 with Enter and
// carries it with the cursor to point 15.
bool KeyboardCursor(const WorkFolder& Game, const std::string& FileName) {
    Game.Write(StartingPositionFile, StartingPositionBytes);
    std::unique_ptr<TForm1> Form = OpenWindow();
    NewGameThrown(*Form, {3, 5, 0, 0});
    for (int Point = 1; Point < 12; ++Point)
        QTest::keyClick(Form->Image1, Qt::Key_Right);
    QTest::keyClick(Form->Image1, Qt::Key_Return);
    for (int Point = 12; Point < 15; ++Point)
        QTest::keyClick(Form->Image1, Qt::Key_Right);
    const bool Saved =
        Hra->Holding && Form->Image1->FocusFrame() == PlaceFrame(15) && Save(*Form, FileName);
    CloseWindow(Form);
    return Saved;
}

// With the aids on: black, to move with 5 and 3, has lifted a checker from point 13;
// its targets are marked, point 10 where it hits, and the line under the board tells
// the turn.
bool Aids(const WorkFolder& Game, const std::string& FileName) {
    // clang-format off
    const TPosition Position = MakePosition({
        {1, White, 2}, {10, White, 1}, {12, White, 3}, {17, White, 4}, {19, White, 5},
        {6, Black, 5}, {8, Black, 3}, {13, Black, 5}, {18, Black, 1}, {24, Black, 1}}, false);
    // clang-format on
    Game.Write(StartingPositionFile, FormatPosition(Position));
    std::unique_ptr<TForm1> Form = OpenWindow();
    TApplication::Dispatch([&Form] { Form->OnAidsKey(Form.get()); });
    NewGameThrown(*Form, {5, 3, 0, 0});
    Hra->ThrownDice = {0, 5, 3};
    const TPoint Top = PickPixel(*Hra, 13);
    QTest::mouseClick(Form->Image1, Qt::LeftButton, {}, QPoint(Top.X, Top.Y));
    QTest::mouseMove(Form->Image1, QPoint(330, 110));
    const bool Saved = Hra->Holding && Form->Aids->On() && Save(*Form, FileName);
    TApplication::Dispatch([&Form] { Form->OnAidsKey(Form.get()); });
    CloseWindow(Form);
    return Saved;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string Folder = argv[1];
    int ProgramNameOnly = 1;
    TApplication Program(ProgramNameOnly, argv);
    const WorkFolder Game;
    Game.CopyData();
    // At 1×, whatever zoom the player who runs this chose.
    ::setenv("XDG_CONFIG_HOME", (Game.Path + "/config").c_str(), 1);
    const bool Done = GameInProgress(Game, Folder + "/screenshot.png") &&
                      KeyboardCursor(Game, Folder + "/keyboard.png") &&
                      Aids(Game, Folder + "/aids.png");
    return Done ? 0 : 1;
}
