#include "platform/Menus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace {

// The desktop's style (Fusion here) draws a heading of the bar as selected only while
// its menu is open, so a heading chosen from the keyboard would not show at all. While
// the bar has the keyboard, its selected heading is drawn as an open one.
class TKeyboardSelectionStyle : public QProxyStyle {
public:
    TKeyboardSelectionStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawControl(ControlElement Element, const QStyleOption* Option, QPainter* Painter,
                     const QWidget* Widget) const override {
        const auto* Item = qstyleoption_cast<const QStyleOptionMenuItem*>(Option);
        if (Element == CE_MenuBarItem && Item != nullptr && Widget != nullptr &&
            Widget->hasFocus() && Item->state.testFlag(State_Selected)) {
            QStyleOptionMenuItem Shown = *Item;
            Shown.state |= State_Sunken;
            QProxyStyle::drawControl(Element, &Shown, Painter, Widget);
            return;
        }
        QProxyStyle::drawControl(Element, Option, Painter, Widget);
    }
};

// One for every bar, owned by the application, which outlives the windows.
QStyle* KeyboardSelectionStyle() {
    static QPointer<QStyle> Style;
    if (Style.isNull()) {
        Style = new TKeyboardSelectionStyle;
        Style->setParent(qApp);
    }
    return Style;
}

} // namespace

TMainMenu::TMainMenu(QWidget* Parent) : QMenuBar(Parent) {
    setStyle(KeyboardSelectionStyle());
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
