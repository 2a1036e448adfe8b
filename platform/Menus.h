#pragma once

#include "platform/MenuItem.h"

#include <QMenuBar>

// The window's menu bar: headings and commands standing on the bar itself. F10
// selects it from the keyboard, as Alt does, and the heading chosen shows as selected.
class TMainMenu : public QMenuBar {
public:
    explicit TMainMenu(QWidget* Parent = nullptr);
    void Add(TMenuItem* Item);

private:
    void OpenFromKeyboard();
};
