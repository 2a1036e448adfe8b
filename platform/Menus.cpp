#include "platform/Menus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>

TMainMenu::TMainMenu(QWidget* Parent) : QMenuBar(Parent) {
    auto* F10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    QObject::connect(F10, &QShortcut::activated, this, [this] { OpenFromKeyboard(); });
}

// Qt's menu bar takes the keyboard when Alt is pressed and released alone, where the
// style allows it; F10 does the same for the user. A second F10 leaves it, as a second
// Alt does.
void TMainMenu::OpenFromKeyboard() {
    QKeyEvent AltDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(window(), &AltDown);
    QKeyEvent AltUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(window(), &AltUp);
}

void TMainMenu::Add(TMenuItem* Item) {
    addAction(Item->Action());
}
