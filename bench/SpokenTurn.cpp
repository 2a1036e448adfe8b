// What a screen reader hears of a game's first two turns played by keys, in characters
// and words: the whole position (P) at the start, then each turn from the throw to the
// turn passing, the places it focuses and what is announced. Not a benchmark, a count;
// run by hand:
//
//     QT_QPA_PLATFORM=offscreen build/bench/bench/zarivet_spoken_turn
#include "bench/GameFolder.h"
#include "game/Layout.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "ui/Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Spoken;

void Hear(QAccessibleEvent* Event) {
    QAccessibleInterface* Part = Event->accessibleInterface();
    if (Part == nullptr)
        return;
    const bool Focus = Event->type() == QAccessible::Focus && Part->role() == QAccessible::ListItem;
    const bool Announced =
        Event->type() == QAccessible::ObjectShow && Part->role() == QAccessible::Notification;
    if (Focus || Announced)
        Spoken.push_back(Part->text(QAccessible::Name).toStdString());
}

// Lets the window's timers run, as the time between a player's keys.
void Pause(int Milliseconds) {
    QElapsedTimer Clock;
    Clock.start();
    while (Clock.elapsed() < Milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void Press(TForm1& Form, Qt::Key Key) {
    QKeyEvent Down(QEvent::KeyPress, Key, Qt::NoModifier);
    QApplication::sendEvent(Form.Image1, &Down);
    QKeyEvent Up(QEvent::KeyRelease, Key, Qt::NoModifier);
    QApplication::sendEvent(Form.Image1, &Up);
    Pause(700);
}

// The counter reading that throws the pair, found by throwing in the starting position.
uint32_t SeedFor(int First, int Second) {
    TCanvas Canvas(Layout::BoardWidth, Layout::BoardHeight);
    TLabel Label;
    TMenuItem Save("Ulož");
    THra Scratch(nullptr, &Canvas, &Label, &Save, "");
    for (uint32_t Seed = 0;; ++Seed) {
        SetCounterHandler([Seed] { return Seed; });
        Scratch.ThrowDice();
        if (Scratch.Dice[1] == First && Scratch.Dice[2] == Second) {
            SetCounterHandler(nullptr);
            return Seed;
        }
    }
}

std::size_t Characters(const std::string& Text) {
    std::size_t Count = 0;
    for (const char Byte : Text)
        Count += (Byte & 0xC0) != 0x80 ? 1 : 0;
    return Count;
}

std::size_t Words(const std::string& Text) {
    std::size_t Count = 0;
    bool InWord = false;
    for (const char Byte : Text) {
        const bool Space = Byte == ' ';
        Count += !Space && !InWord ? 1 : 0;
        InWord = !Space;
    }
    return Count;
}

void Report(const char* What) {
    std::string All;
    for (const std::string& Each : Spoken)
        All += (All.empty() ? "" : " ") + Each;
    const std::size_t Count = Words(All);
    std::printf("%s: %zu characters, %zu words, %.1f s at 175 wpm, %.1f s at 350 wpm\n  %s\n", What,
                Characters(All), Count, Count * 60.0 / 175, Count * 60.0 / 350, All.c_str());
    Spoken.clear();
}

// Throws, then moves twice as N finds the moves: a checker, its first target, twice;
// ends the turn with "Nie" if a die is left that cannot be used.
void PlayTurn(TForm1& Form, int First, int Second, const char* What) {
    const uint32_t Seed = SeedFor(First, Second);
    SetCounterHandler([Seed] { return Seed; });
    Spoken.clear();
    const bool White = Hra->WhiteToMove;
    Press(Form, Qt::Key_H);
    for (int Move = 0; Move < 4 && Hra->WhiteToMove == White; ++Move) {
        Press(Form, Qt::Key_N);
        Press(Form, Qt::Key_Return);
    }
    if (Hra->WhiteToMove == White)
        Press(Form, Qt::Key_K);
    SetCounterHandler(nullptr);
    Report(What);
}

} // namespace

int main(int Count, char** Arguments) {
    TApplication Application(Count, Arguments);
    const GameFolder Folder;
    SetMessageBoxHandler(
        [](HWND, const std::string&, const std::string&, unsigned) { return IDNO; });
    SetAssistiveListener(Hear);
    TForm1 Form;
    Form1 = &Form;
    TApplication::Dispatch([&Form] { Form.OnCreate(&Form); });
    Form.show();
    Form.activateWindow();
    Form.Image1->setFocus();
    Pause(700);
    Press(Form, Qt::Key_F2);
    Spoken.clear();
    Press(Form, Qt::Key_P);
    Report("P at the start");
    PlayTurn(Form, 3, 1, "white's turn, 3 and 1");
    PlayTurn(Form, 6, 4, "black's turn, 6 and 4");
    TApplication::Dispatch([&Form] { Form.OnDestroy(&Form); });
    SetAssistiveListener(nullptr);
    return 0;
}
