/*
 * Brings the game to a held checker through its own menu items and mouse events sent to the board.
 * OpenWithCheckerHeld has to run first, since ShowAids uses the form and the held checker it
 * leaves. Both throw when the state they aim for is not reached.
 */
#include "bench/HeldChecker.h"

#include "bench/MoveLoop.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "ui/Unit1.h"

#include <QMouseEvent>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

namespace {

// Buttons is the state after the event, so a press passes the left button and a release passes
// none.
void Press(QWidget* Board, QEvent::Type Type, Qt::MouseButtons Buttons, QPointF At) {
    QMouseEvent Event(Type, At, Board->mapToGlobal(At), Qt::LeftButton, Buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(Board, &Event);
}

} // namespace

void OpenWithCheckerHeld(TApplication& Program) {
    SetMessageBoxHandler([](HWND, const std::string& Text, const std::string&, unsigned) -> int {
        std::cerr << "zarivet bench: unexpected message box: " << Text << '\n';
        std::exit(2);
    });
    Program.CreateForm(Form1);
    WaitUntilPainted(Form1->Image1);
    Form1->N4->Click();
    Form1->Hd1->Click();
    if (!Hra || !Hra->Thrown)
        throw std::runtime_error("the dice were not thrown");

    // A click that picks nothing up leaves Holding false, and the next checker of the side to move
    // is tried.
    for (int I = FirstChecker; I <= LastChecker && !Hra->Holding; ++I) {
        const TPanak& Checker = *Hra->Checkers[I];
        if (Checker.White != Hra->WhiteToMove || Checker.Position < FirstPoint ||
            Checker.Position > LastPoint)
            continue;
        const QPointF At(Checker.X, Checker.Y);
        Press(Form1->Image1, QEvent::MouseButtonPress, Qt::LeftButton, At);
        Press(Form1->Image1, QEvent::MouseButtonRelease, Qt::NoButton, At);
    }
    if (!Hra->Holding)
        throw std::runtime_error("no checker could be picked up");
}

void ShowAids(bool On) {
    // Dispatched only when the state differs, so asking for the present one changes nothing.
    if (Form1->Aids->On() != On)
        TApplication::Dispatch([] { Form1->OnAidsKey(Form1); });
    if (Form1->Aids->On() != On || !Hra->Holding)
        throw std::runtime_error("the aids did not turn on and off with the checker in hand");
}
