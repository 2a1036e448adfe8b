/*
 * Wraps a QAction as a menu command: Qt's triggered signal, sent through TApplication::Dispatch,
 * and direct calls both end in Click, which runs OnClick only while the action is enabled. The
 * first child added gives the action a submenu.
 */
#include "platform/MenuItem.h"

#include "platform/Application.h"
#include "platform/Errors.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr int VirtualKeyF1 = 112;
constexpr int VirtualKeyF12 = 123;

// Codes map by their distance from F1: 115 gives Qt::Key_F1 + 3, which is F4. 0 gives an empty
// sequence, which takes the shortcut off; other codes outside 112 to 123 throw.
QKeySequence KeySequenceOf(int VirtualKey) {
    if (VirtualKey == 0)
        return {};
    if (VirtualKey < VirtualKeyF1 || VirtualKey > VirtualKeyF12)
        throw Exception("Unsupported shortcut " + std::to_string(VirtualKey));
    return QKeySequence(Qt::Key_F1 + (VirtualKey - VirtualKeyF1));
}

} // namespace

TMenuItem::TMenuItem(const std::string& Caption)
    : Item(new QAction(QString::fromStdString(Caption))) {
    QObject::connect(Item, &QAction::triggered,
                     [this] { TApplication::Dispatch([this] { Click(); }); });
}

TMenuItem::~TMenuItem() {
    // The action has no parent to delete it. Its end also cuts the connection whose lambda holds
    // this.
    delete Item;
}

std::string TMenuItem::Caption() const {
    return Item->text().toStdString();
}

bool TMenuItem::Enabled() const {
    return Item->isEnabled();
}

void TMenuItem::SetEnabled(bool Value) {
    Item->setEnabled(Value);
}

int TMenuItem::ShortCut() const {
    return Key;
}

void TMenuItem::SetShortCut(int Value) {
    // Comes before Key is set: when KeySequenceOf throws, both the action and Key keep the old
    // shortcut.
    Item->setShortcut(KeySequenceOf(Value));
    Key = Value;
}

void TMenuItem::Click() {
    if (Enabled() && OnClick)
        OnClick(Item);
}

void TMenuItem::Add(TMenuItem* Child) {
    if (!Submenu) {
        Submenu = std::make_unique<QMenu>();
        Item->setMenu(Submenu.get());
    }
    Submenu->addAction(Child->Action());
}
