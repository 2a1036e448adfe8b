#pragma once

#include "platform/Handles.h"

#include <functional>
#include <memory>
#include <string>

// Declared only: the game enables menu items and compiles without Qt.
class QAction;
class QMenu;

// A menu command, on the menu bar or in a submenu. Click runs OnClick only while
// the item is enabled. An item that has items added becomes a submenu heading.
class TMenuItem {
public:
    explicit TMenuItem(const std::string& Caption);
    ~TMenuItem();
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    std::string Caption() const;
    bool Enabled() const;
    void SetEnabled(bool Value);
    // A virtual-key code: 112 (F1) to 123 (F12), or 0 for none.
    int ShortCut() const;
    void SetShortCut(int Value);
    void Click();
    void Add(TMenuItem* Child);

    QAction* Action() const { return Item; }

    std::function<void(TObject* Sender)> OnClick;

private:
    QAction* Item;
    std::unique_ptr<QMenu> Submenu;
    int Key = 0;
};
