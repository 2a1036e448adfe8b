#pragma once

#include "platform/Image.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// What the board offers assistive technology besides itself: its areas, the one that
// holds the assistive focus, and hidden notifications that speak a text once.
// The board's children are the areas; a hidden status bar inside the board, not
// among its children, holds the notifications.
class TAccessibleParts {
public:
    // Events go to assistive technology through Deliver.
    using TDeliver = std::function<void(QAccessibleEvent*)>;
    explicit TAccessibleParts(TImage& Board, TDeliver Deliver = QAccessible::updateAccessibility);
    ~TAccessibleParts();
    TAccessibleParts(const TAccessibleParts&) = delete;
    TAccessibleParts& operator=(const TAccessibleParts&) = delete;

    static const TAccessibleParts* Of(const TImage& Board) { return Board.Parts.get(); }

    // The board's children.
    int ChildCount() const { return static_cast<int>(Areas.size()); }
    QAccessibleInterface* Child(int Area) const;
    int IndexOf(const QAccessibleInterface* Child) const;
    QAccessibleInterface* ChildAt(QPoint Global) const;
    QAccessibleInterface* FocusChild() const;

    // What the parts answer.
    QWindow* Window() const;
    QAccessibleInterface* BoardInterface() const;
    QAccessibleInterface* StatusBar() const { return Bar; }
    const QString& Description() const { return BoardDescription; }
    QString AreaName(int Area) const;
    QString AreaDescription(int Area) const;
    QRect AreaRect(int Area) const;
    QAccessible::State AreaState(int Area) const;
    QRect HiddenRect() const;
    int NoticeCount() const { return static_cast<int>(Notices.size()); }
    QAccessibleInterface* Notice(int Number) const;
    int IndexOfNotice(const QAccessibleInterface* Notice) const;

    // The board's own text.
    void Describe(const QString& Text);
    void SetAreas(const std::vector<TAccessibleArea>& NewAreas);
    void SetFocus(int Area);
    // NamedArea: the area the text names, whose name then need not follow it.
    void Announce(const std::string& Text, int NamedArea = -1);
    // Assistive technology has just seen the board itself take the focus.
    void FocusEntered();

private:
    bool IsArea(int Area) const { return Area >= 0 && Area < ChildCount(); }
    bool Told(int Area) const { return Area == TellsFocused && IsArea(Area) && Board.hasFocus(); }
    void Rebuild(size_t Count);
    void Forget();
    void RetireLastTold();
    void FlushLater();
    void Flush();
    void TellFocus();
    void Speak();
    void Notify(QAccessibleInterface* Part, QAccessible::Event Type) const;

    TImage& Board;
    TDeliver Deliver;
    std::vector<TAccessibleArea> Areas;
    std::vector<std::string> NamesTold; // the areas' names assistive technology knows
    // The parts' interfaces, which Qt's cache owns until they are forgotten here:
    // the areas' current ones, the areas' retired ones, the status bar and the
    // notifications.
    std::vector<QAccessibleInterface*> AreaParts;
    std::deque<QAccessibleInterface*> Retired;
    QAccessibleInterface* Bar = nullptr;
    std::deque<QAccessibleInterface*> Notices;

    int Focused = -1;                         // the area the window wants focused
    bool FocusChanged = false;                // since the last flush
    int TellsFocused = -1;                    // the area assistive technology was last told of
    QAccessibleInterface* LastTold = nullptr; // the part it was told of
    QString BoardDescription;
    bool Redescribed = false;         // since the last flush
    std::vector<std::string> Pending; // texts to announce
    std::vector<int> PendingNamed;    // the areas they name
    // For each area, whether its description is withheld from the questions a focus
    // brings: not, not asked for yet, or when it was last asked for.
    static constexpr qint64 NotWithheld = -2;
    static constexpr qint64 NotAskedYet = -1;
    mutable std::vector<qint64> DescriptionWithheld;
    QElapsedTimer Clock;
    bool JustTold = false; // a focus a key moved, told since the last announcement
    // The board got the keyboard back (from a box, by a click): the focus that tells it
    // is the place's one telling.
    bool FocusReturned = false;
    QTimer EndOfEvent;
    QTimer DescriptionLater; // the board's new text, told once the keys pause
};
