// The board's areas and announcements as assistive technology meets them.
//
// A screen reader learns of a focus change some time after it happens, and then asks
// whether the object is focused still: Orca drops a focus that is gone by the time it
// looks, and ignores a focus on the object it already holds as focused. A burst of
// keys must still end with the last area spoken. So the first move after a pause is
// told at once, later ones only once the keys have settled, and the area is then
// told, or its name announced where the screen reader may still hold it as focused.
// Qt 6.4 tells AT-SPI a changed description without its text, and sends no
// announcement event: a hidden notification that shows itself is spoken instead.
#include "platform/AccessibleParts.h"

#include <QStringList>
#include <QWindow>
#include <algorithm>

namespace {

// Orca speaks a list item by its name alone and leaves the name changes of list
// items unspoken: what happened is said once, by an announcement.
constexpr QAccessible::Role AreaRole = QAccessible::ListItem;

// Focus moves closer together than this make one burst, whose last area is told once
// the keys stop; the focus last told stays focused meanwhile.
constexpr int SettleMilliseconds = 200;
// How long a screen reader may take to get to a focus, under load: Orca 43 takes
// some 50 to 250 ms on a busy machine.
constexpr qint64 LatencyMilliseconds = 600;
// A screen reader asks about a focus it speaks within this time, however late it
// gets to it.
constexpr qint64 QuestionsMilliseconds = 500;
// The focuses told that a screen reader may not have got to yet, at most.
constexpr size_t TellsRemembered = 8;

// A part of the board with no widget of its own.
class TPartAccessible : public QAccessibleInterface {
public:
    TPartAccessible(const TAccessibleParts& Parts, int Index) : Parts(Parts), Index(Index) {}

    // The parts forget their interfaces before they go.
    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Parts.Window(); }
    QAccessibleInterface* parent() const override { return Parts.ParentOf(Index); }
    QAccessibleInterface* child(int Child) const override { return Parts.ChildOf(Index, Child); }
    int childCount() const override { return Parts.ChildCountOf(Index); }
    int indexOfChild(const QAccessibleInterface* Child) const override {
        return Parts.IndexIn(Index, Child);
    }
    QAccessibleInterface* childAt(int /*X*/, int /*Y*/) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text Kind) const override {
        if (Kind == QAccessible::Description)
            return Parts.Description(Index);
        return Kind == QAccessible::Name ? Parts.Text(Index) : QString();
    }
    void setText(QAccessible::Text /*Kind*/, const QString& /*Text*/) override {}
    QRect rect() const override { return Parts.Rect(Index); }
    QAccessible::Role role() const override { return Parts.Role(Index); }
    QAccessible::State state() const override { return Parts.State(Index); }

private:
    const TAccessibleParts& Parts;
    int Index;
};

} // namespace

TAccessibleParts::TAccessibleParts(TImage& Board, TDeliver Deliver)
    : Board(Board), Deliver(std::move(Deliver)) {
    Clock.start();
    Settle.setSingleShot(true);
    Settle.setInterval(SettleMilliseconds);
    QObject::connect(&Settle, &QTimer::timeout, &Board, [this] { Settled(); });
    EndOfEvent.setSingleShot(true);
    EndOfEvent.setInterval(0);
    QObject::connect(&EndOfEvent, &QTimer::timeout, &Board, [this] { Flush(); });
    Rebuild(0);
}

TAccessibleParts::~TAccessibleParts() {
    Forget();
}

void TAccessibleParts::Forget() {
    for (QAccessibleInterface* Part : Interfaces)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Part));
    Interfaces.clear();
}

void TAccessibleParts::Rebuild(size_t Count) {
    Forget();
    Areas.resize(Count);
    DescriptionWithheld.assign(Count, NotWithheld);
    Interfaces.reserve(static_cast<size_t>(Notification(NotificationCount - 1)) + 1);
    for (int Index = 0; Index <= Notification(NotificationCount - 1); ++Index) {
        Interfaces.push_back(new TPartAccessible(*this, Index));
        QAccessible::registerAccessibleInterface(Interfaces.back());
    }
    TellsFocused = -1;
    RecentlyTold.clear();
}

QAccessibleInterface* TAccessibleParts::Part(int Index) const {
    return Interfaces[static_cast<size_t>(Index)];
}

int TAccessibleParts::IndexOf(const QAccessibleInterface* Child) const {
    for (int Area = 0; IsArea(Area); ++Area)
        if (Part(Area) == Child)
            return Area;
    return -1;
}

QAccessibleInterface* TAccessibleParts::ChildAt(QPoint Global) const {
    for (int Area = 0; IsArea(Area); ++Area)
        if (Rect(Area).contains(Global))
            return Part(Area);
    return nullptr;
}

QAccessibleInterface* TAccessibleParts::FocusChild() const {
    return Told(TellsFocused) ? Part(TellsFocused) : nullptr;
}

// The status bar lies inside the board without being one of its children, so that
// screen readers count the areas alone; and Orca speaks a notification inside a
// status bar without saying "notification".
QWindow* TAccessibleParts::Window() const {
    return Board.window()->windowHandle();
}

QAccessibleInterface* TAccessibleParts::ParentOf(int Index) const {
    return Index > Bar() ? Part(Bar()) : QAccessible::queryAccessibleInterface(&Board);
}

int TAccessibleParts::ChildCountOf(int Index) const {
    return Index == Bar() ? NotificationCount : 0;
}

QAccessibleInterface* TAccessibleParts::ChildOf(int Index, int Child) const {
    return Index == Bar() && Child >= 0 && Child < NotificationCount ? Part(Notification(Child))
                                                                     : nullptr;
}

int TAccessibleParts::IndexIn(int Index, const QAccessibleInterface* Child) const {
    for (int Number = 0; Index == Bar() && Number < NotificationCount; ++Number)
        if (Part(Notification(Number)) == Child)
            return Number;
    return -1;
}

QString TAccessibleParts::Text(int Index) const {
    if (IsArea(Index))
        return QString::fromStdString(Areas[static_cast<size_t>(Index)].Name);
    if (Index == Bar())
        return {};
    return Notifications[static_cast<size_t>(Index - Notification(0))];
}

// A screen reader speaks a focused area's description after its name when it gets to
// the focus, late under load and maybe after the focus has moved on. The description
// of an area told focused is withheld from the questions that come with that focus,
// until it has been asked for and then not for a while; "where am I" reads it then.
QString TAccessibleParts::Description(int Index) const {
    if (!IsArea(Index))
        return {};
    qint64& Withheld = DescriptionWithheld[static_cast<size_t>(Index)];
    if (Withheld != NotWithheld) {
        const qint64 Now = Clock.elapsed();
        if (Withheld == NotAskedYet || Now - Withheld < QuestionsMilliseconds) {
            Withheld = Now;
            return {};
        }
        Withheld = NotWithheld;
    }
    return QString::fromStdString(Areas[static_cast<size_t>(Index)].Description);
}

QRect TAccessibleParts::Rect(int Index) const {
    if (!IsArea(Index))
        return {Board.mapToGlobal(QPoint()), QSize()};
    const TRect& Bounds = Areas[static_cast<size_t>(Index)].Bounds;
    const int Zoom = Board.Zoom();
    return {Board.mapToGlobal(QPoint(Bounds.Left, Bounds.Top) * Zoom),
            QSize(Bounds.Right - Bounds.Left, Bounds.Bottom - Bounds.Top) * Zoom};
}

QAccessible::Role TAccessibleParts::Role(int Index) const {
    if (IsArea(Index))
        return AreaRole;
    return Index == Bar() ? QAccessible::StatusBar : QAccessible::Notification;
}

// An area is focused while assistive technology has been told so: one it has not yet
// been told of would make it drop the last focus it was told.
QAccessible::State TAccessibleParts::State(int Index) const {
    QAccessible::State State;
    if (!IsArea(Index)) {
        State.invisible = true;
        return State;
    }
    State.invisible = !Board.isVisible();
    State.focusable = true;
    State.focused = Told(Index);
    return State;
}

void TAccessibleParts::SetAreas(const std::vector<TAccessibleArea>& NewAreas) {
    if (NewAreas.size() != Areas.size())
        Rebuild(NewAreas.size());
    for (size_t Index = 0; Index < NewAreas.size(); ++Index) {
        TAccessibleArea& Area = Areas[Index];
        Area.Bounds = NewAreas[Index].Bounds;
        Area.Description = NewAreas[Index].Description;
        if (Area.Name == NewAreas[Index].Name)
            continue;
        Area.Name = NewAreas[Index].Name;
        Notify(static_cast<int>(Index), QAccessible::NameChanged);
    }
    // The focus may have been asked for before its area came.
    if (TellsFocused < 0 && IsArea(Focused)) {
        FocusChanged = true;
        FlushLater();
    }
}

void TAccessibleParts::SetFocus(int Area) {
    if (Area == Focused)
        return;
    Focused = Area;
    FocusChanged = true;
    FlushLater();
}

void TAccessibleParts::Announce(const std::string& Text, int NamedArea) {
    if (Text.empty())
        return;
    Pending.push_back(Text);
    PendingNamed.push_back(NamedArea);
    FlushLater();
}

void TAccessibleParts::FocusEntered() {
    TellsFocused = -1;
    FocusChanged = true;
    FlushLater();
}

void TAccessibleParts::FocusLeft() {
    Remember(-1);
}

// Changes reach assistive technology at the end of the event that made them, so
// that an announcement can follow the focus it goes with.
void TAccessibleParts::FlushLater() {
    if (!EndOfEvent.isActive())
        EndOfEvent.start();
}

void TAccessibleParts::Flush() {
    if (FocusChanged) {
        FocusChanged = false;
        if (Settle.isActive() || (TellsFocused >= 0 && !RecentlyTold.empty() &&
                                  Clock.elapsed() - RecentlyTold.back().At < SettleMilliseconds))
            Settle.start();
        else if (Focused != TellsFocused)
            TellFocus();
    }
    // An announcement waits for the focus it may go with: told later, that focus
    // would cut it short.
    if (!Settle.isActive())
        Speak();
}

void TAccessibleParts::Settled() {
    if (Focused == TellsFocused)
        SayName = true; // the keys came back to where they started
    else
        TellFocus();
    Speak();
}

// A screen reader holds the last focus it got to while that was still focused: one
// told and replaced within its latency may have been dropped, and the reader then
// still holds the one before.
bool TAccessibleParts::MayStillHold(int Area) const {
    qint64 Replaced = Clock.elapsed();
    for (auto Told = RecentlyTold.rbegin(); Told != RecentlyTold.rend(); ++Told) {
        if (Told->Area == Area)
            return true;
        if (Replaced - Told->At >= LatencyMilliseconds)
            return false; // the reader got to this one
        Replaced = Told->At;
    }
    return false;
}

void TAccessibleParts::TellFocus() {
    if (!IsArea(Focused) || !Board.hasFocus())
        return;
    SayName = SayName || MayStillHold(Focused);
    TellsFocused = Focused;
    DescriptionWithheld[static_cast<size_t>(Focused)] = NotAskedYet;
    Remember(Focused);
    JustTold = true;
    Notify(Focused, QAccessible::Focus);
}

void TAccessibleParts::Remember(int Area) {
    if (RecentlyTold.size() == TellsRemembered)
        RecentlyTold.erase(RecentlyTold.begin());
    RecentlyTold.push_back({Area, Clock.elapsed()});
}

// A screen reader speaks an announcement over whatever it was saying, so one made
// with a focus carries the focused area's name after it, unless it names the area.
void TAccessibleParts::Speak() {
    const bool Named =
        std::find(PendingNamed.begin(), PendingNamed.end(), TellsFocused) != PendingNamed.end();
    const bool WithName =
        (SayName || (JustTold && !Pending.empty())) && Told(TellsFocused) && !Named;
    JustTold = SayName = false;
    if (Pending.empty() && !WithName)
        return;
    QStringList Texts;
    for (const std::string& Text : Pending)
        Texts.append(QString::fromStdString(Text));
    Pending.clear();
    PendingNamed.clear();
    if (WithName)
        Texts.append(Text(TellsFocused));
    LastNotification = (LastNotification + 1) % NotificationCount;
    Notifications[static_cast<size_t>(LastNotification)] = Texts.join(QLatin1Char(' '));
    Notify(Notification(LastNotification), QAccessible::NameChanged);
    Notify(Notification(LastNotification), QAccessible::ObjectShow);
}

void TAccessibleParts::Notify(int Index, QAccessible::Event Type) const {
    QAccessibleEvent Event(Part(Index), Type);
    Deliver(&Event);
}
