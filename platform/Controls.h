#pragma once

#include <QLabel>
#include <functional>
#include <string>

class QAction;
class QMenu;

using TObject = QObject;

// A text label: auto-sized with a fixed left edge, opaque in the window colour.
class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* Parent = nullptr);
    std::string Caption() const;
    void SetCaption(const std::string& Value);
};

// A menu command, on the menu bar or in a submenu. Click runs OnClick only while
// the item is enabled.
class TMenuItem {
public:
    explicit TMenuItem(const std::string& Caption);
    ~TMenuItem();
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    std::string Caption() const;
    bool Enabled() const;
    void SetEnabled(bool Value);
    int ShortCut() const;
    void SetShortCut(int Value);
    void Click();

    QAction* Action() const { return Item; }

    std::function<void(TObject* Sender)> OnClick;

private:
    QAction* Item;
    int Key = 0;
};
