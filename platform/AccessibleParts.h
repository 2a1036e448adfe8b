#pragma once

#include "platform/Image.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <functional>
#include <string>
#include <vector>

// What the board offers assistive technology besides itself: its areas, the one that
// holds the assistive focus, and a few hidden notifications that speak a text once.
// The parts are numbered: the areas, which are the board's children, then a hidden
// status bar that holds the notifications, then the notifications.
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
    QAccessibleInterface* Child(int Area) const { return IsArea(Area) ? Part(Area) : nullptr; }
    int IndexOf(const QAccessibleInterface* Child) const;
    QAccessibleInterface* ChildAt(QPoint Global) const;
    QAccessibleInterface* FocusChild() const;

    // The parts' own tree.
    QWindow* Window() const;
    QAccessibleInterface* ParentOf(int Index) const;
    int ChildCountOf(int Index) const;
    QAccessibleInterface* ChildOf(int Index, int Child) const;
    int IndexIn(int Index, const QAccessibleInterface* Child) const;

    QString Text(int Index) const;
    QString Description(int Index) const;
    QRect Rect(int Index) const;
    QAccessible::Role Role(int Index) const;
    QAccessible::State State(int Index) const;

    void SetAreas(const std::vector<TAccessibleArea>& NewAreas);
    void SetFocus(int Area);
    void Announce(const std::string& Text, int NamedArea = -1);
    // Assistive technology has just seen the board itself take the focus, or the
    // focus go elsewhere.
    void FocusEntered();
    void FocusLeft();

private:
    static constexpr int NotificationCount = 4;

    bool IsArea(int Index) const { return Index >= 0 && Index < ChildCount(); }
    int Bar() const { return ChildCount(); }
    int Notification(int Number) const { return Bar() + 1 + Number; }
    QAccessibleInterface* Part(int Index) const;
    bool Told(int Index) const {
        return Index == TellsFocused && IsArea(Index) && Board.hasFocus();
    }
    void Rebuild(size_t Count);
    void Forget();
    void FlushLater();
    void Flush();
    void Settled();
    void TellFocus();
    void Remember(int Area);
    bool MayStillHold(int Area) const;
    void Speak();
    void Notify(int Index, QAccessible::Event Type) const;

    TImage& Board;
    TDeliver Deliver;
    std::vector<TAccessibleArea> Areas;
    // The parts' interfaces, which Qt's cache owns until they are forgotten here.
    std::vector<QAccessibleInterface*> Interfaces;
    std::array<QString, NotificationCount> Notifications;
    int LastNotification = 0;

    int Focused = -1;          // the area the window wants focused
    bool FocusChanged = false; // since the last flush
    int TellsFocused = -1;     // the area assistive technology was last told of
    // For each area, whether its description is withheld from the questions a focus
    // brings: not, not asked for yet, or when it was last asked for.
    static constexpr qint64 NotWithheld = -2;
    static constexpr qint64 NotAskedYet = -1;
    mutable std::vector<qint64> DescriptionWithheld;
    QElapsedTimer Clock;
    struct TTold {
        int Area; // -1: something outside the board
        qint64 At;
    };
    std::vector<TTold> RecentlyTold;
    QTimer Settle;

    std::vector<std::string> Pending; // texts to announce
    std::vector<int> PendingNamed;    // the areas they name
    bool JustTold = false;            // a focus told since the last announcement
    bool SayName = false;             // the focused area's name is due again
    QTimer EndOfEvent;
};
