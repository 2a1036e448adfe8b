// The board's areas and announcements as assistive technology meets them.
//
// A screen reader learns of a focus change some time after it happens; Orca ignores
// a focus on an object it takes for the one it holds, and skips one that a later
// focus has replaced before it got to it. So every focus is told at once, each time
// to a part never told before, and the part told before retires first: its loss of
// focus, a retired part's focus and its text are then nothing to the reader, which
// speaks the area the keys stopped on however far behind it is, and that area alone.
// Qt 6.4 tells AT-SPI a changed description without its text, and sends no
// announcement event: a hidden notification that shows itself is spoken instead, a
// new one each time, which keeps its text until long after any reader has read it.
#include "platform/AccessibleParts.h"

#include <QStringList>
#include <QWindow>
#include <algorithm>

namespace {

// Orca speaks a list item by its name alone and leaves the name changes of list
// items unspoken: what happened is said once, by an announcement.
constexpr QAccessible::Role AreaRole = QAccessible::ListItem;

// Retired parts and notifications kept for a reader that is behind, at most: each
// comes from a key or a click.
constexpr size_t PartsKept = 64;

// A screen reader asks about a focus it speaks within this time, however late it
// gets to it.
constexpr qint64 QuestionsMilliseconds = 500;

// The board's new text is told once the keys have paused this long: Orca takes in
// every event it is sent before it gets to the focus a key brought, and does nothing
// with this one, as the board is not where its focus is.
constexpr int DescriptionPauseMilliseconds = 250;

// Qt's cache owns a registered interface until it is deleted there.
template <typename TPart, typename... TArguments>
QAccessibleInterface* Register(TArguments&&... Arguments) {
    auto* Part = new TPart(std::forward<TArguments>(Arguments)...);
    QAccessible::registerAccessibleInterface(Part);
    return Part;
}

void Unregister(QAccessibleInterface* Part) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Part));
}

// A part of the board with no widget of its own, which the parts forget before they
// go.
class THiddenPart : public QAccessibleInterface {
public:
    explicit THiddenPart(const TAccessibleParts& Parts) : Parts(Parts) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Parts.Window(); }
    QAccessibleInterface* child(int /*Child*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*Child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*X*/, int /*Y*/) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text /*Kind*/) const override { return {}; }
    void setText(QAccessible::Text /*Kind*/, const QString& /*Text*/) override {}
    QRect rect() const override { return Parts.HiddenRect(); }
    QAccessible::State state() const override {
        QAccessible::State Hidden;
        Hidden.invisible = true;
        return Hidden;
    }

protected:
    const TAccessibleParts& Parts;
};

// An area as one of the board's children. Once retired it stands for nothing: no
// role, no state, no text, no place among the children.
class TAreaPart : public THiddenPart {
public:
    TAreaPart(const TAccessibleParts& Parts, int Area) : THiddenPart(Parts), Area(Area) {}

    void Retire() { Retired = true; }

    QAccessibleInterface* parent() const override { return Parts.BoardInterface(); }
    QString text(QAccessible::Text Kind) const override {
        if (Retired)
            return {};
        if (Kind == QAccessible::Description)
            return Parts.AreaDescription(Area);
        return Kind == QAccessible::Name ? Parts.AreaName(Area) : QString();
    }
    QRect rect() const override { return Retired ? QRect() : Parts.AreaRect(Area); }
    QAccessible::Role role() const override { return Retired ? QAccessible::NoRole : AreaRole; }
    QAccessible::State state() const override {
        if (!Retired)
            return Parts.AreaState(Area);
        QAccessible::State Nothing;
        Nothing.disabled = Nothing.invisible = true;
        return Nothing;
    }

private:
    int Area;
    bool Retired = false;
};

// The status bar lies inside the board without being one of its children, so that
// screen readers count the areas alone; and Orca speaks a notification inside a
// status bar without saying "notification".
class TStatusBarPart : public THiddenPart {
public:
    using THiddenPart::THiddenPart;

    QAccessibleInterface* parent() const override { return Parts.BoardInterface(); }
    QAccessibleInterface* child(int Number) const override { return Parts.Notice(Number); }
    int childCount() const override { return Parts.NoticeCount(); }
    int indexOfChild(const QAccessibleInterface* Child) const override {
        return Parts.IndexOfNotice(Child);
    }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
};

class TNoticePart : public THiddenPart {
public:
    TNoticePart(const TAccessibleParts& Parts, QString Text)
        : THiddenPart(Parts), Text(std::move(Text)) {}

    QAccessibleInterface* parent() const override { return Parts.StatusBar(); }
    QString text(QAccessible::Text Kind) const override {
        return Kind == QAccessible::Name ? Text : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }

private:
    const QString Text;
};

} // namespace

TAccessibleParts::TAccessibleParts(TImage& Board, TDeliver Deliver)
    : Board(Board), Deliver(std::move(Deliver)) {
    Clock.start();
    EndOfEvent.setSingleShot(true);
    EndOfEvent.setInterval(0);
    QObject::connect(&EndOfEvent, &QTimer::timeout, &Board, [this] { Flush(); });
    DescriptionLater.setSingleShot(true);
    DescriptionLater.setInterval(DescriptionPauseMilliseconds);
    QObject::connect(&DescriptionLater, &QTimer::timeout, &Board,
                     [this] { Notify(BoardInterface(), QAccessible::DescriptionChanged); });
    Bar = Register<TStatusBarPart>(*this);
}

TAccessibleParts::~TAccessibleParts() {
    Forget();
    for (QAccessibleInterface* Notice : Notices)
        Unregister(Notice);
    Unregister(Bar);
}

void TAccessibleParts::Forget() {
    for (QAccessibleInterface* Part : AreaParts)
        Unregister(Part);
    for (QAccessibleInterface* Part : Retired)
        Unregister(Part);
    AreaParts.clear();
    Retired.clear();
    LastTold = nullptr;
    TellsFocused = -1;
}

void TAccessibleParts::Rebuild(size_t Count) {
    Forget();
    Areas.resize(Count);
    DescriptionWithheld.assign(Count, NotWithheld);
    for (size_t Area = 0; Area < Count; ++Area)
        AreaParts.push_back(Register<TAreaPart>(*this, static_cast<int>(Area)));
}

// The last part told of is replaced by a new one for its area; it stays a while,
// retired, for the events about it that are still on their way.
void TAccessibleParts::RetireLastTold() {
    const int Area = IndexOf(LastTold);
    LastTold = nullptr;
    if (Area < 0)
        return;
    auto* Old = static_cast<TAreaPart*>(AreaParts[static_cast<size_t>(Area)]);
    Old->Retire();
    Retired.push_back(Old);
    if (Retired.size() > PartsKept) {
        Unregister(Retired.front());
        Retired.pop_front();
    }
    AreaParts[static_cast<size_t>(Area)] = Register<TAreaPart>(*this, Area);
}

QAccessibleInterface* TAccessibleParts::Child(int Area) const {
    return IsArea(Area) ? AreaParts[static_cast<size_t>(Area)] : nullptr;
}

int TAccessibleParts::IndexOf(const QAccessibleInterface* Child) const {
    for (int Area = 0; IsArea(Area); ++Area)
        if (this->Child(Area) == Child)
            return Area;
    return -1;
}

QAccessibleInterface* TAccessibleParts::ChildAt(QPoint Global) const {
    for (int Area = 0; IsArea(Area); ++Area)
        if (AreaRect(Area).contains(Global))
            return Child(Area);
    return nullptr;
}

QAccessibleInterface* TAccessibleParts::FocusChild() const {
    return Told(TellsFocused) ? Child(TellsFocused) : nullptr;
}

QWindow* TAccessibleParts::Window() const {
    return Board.window()->windowHandle();
}

QAccessibleInterface* TAccessibleParts::BoardInterface() const {
    return QAccessible::queryAccessibleInterface(&Board);
}

QString TAccessibleParts::AreaName(int Area) const {
    return QString::fromStdString(Areas[static_cast<size_t>(Area)].Name);
}

// A screen reader speaks a focused area's description after its name when it gets to
// the focus, late under load and maybe after the focus has moved on. The description
// of an area told focused is withheld from the questions that come with that focus,
// until it has been asked for and then not for a while; "where am I" reads it then.
QString TAccessibleParts::AreaDescription(int Area) const {
    qint64& Withheld = DescriptionWithheld[static_cast<size_t>(Area)];
    if (Withheld != NotWithheld) {
        const qint64 Now = Clock.elapsed();
        if (Withheld == NotAskedYet || Now - Withheld < QuestionsMilliseconds) {
            Withheld = Now;
            return {};
        }
        Withheld = NotWithheld;
    }
    return QString::fromStdString(Areas[static_cast<size_t>(Area)].Description);
}

QRect TAccessibleParts::AreaRect(int Area) const {
    const TRect& Bounds = Areas[static_cast<size_t>(Area)].Bounds;
    const int Zoom = Board.Zoom();
    return {Board.mapToGlobal(QPoint(Bounds.Left, Bounds.Top) * Zoom),
            QSize(Bounds.Right - Bounds.Left, Bounds.Bottom - Bounds.Top) * Zoom};
}

// An area is focused while assistive technology has been told so: one it has not yet
// been told of would make it drop the last focus it was told.
QAccessible::State TAccessibleParts::AreaState(int Area) const {
    QAccessible::State State;
    State.invisible = !Board.isVisible();
    State.focusable = true;
    State.focused = Told(Area);
    return State;
}

QRect TAccessibleParts::HiddenRect() const {
    return {Board.mapToGlobal(QPoint()), QSize()};
}

QAccessibleInterface* TAccessibleParts::Notice(int Number) const {
    return Number >= 0 && Number < NoticeCount() ? Notices[static_cast<size_t>(Number)] : nullptr;
}

int TAccessibleParts::IndexOfNotice(const QAccessibleInterface* Notice) const {
    for (int Number = 0; Number < NoticeCount(); ++Number)
        if (this->Notice(Number) == Notice)
            return Number;
    return -1;
}

void TAccessibleParts::Describe(const QString& Text) {
    if (Text == BoardDescription)
        return;
    BoardDescription = Text;
    Redescribed = true;
    FlushLater();
}

// New parts come with their names; a part's new name is told at the end of the event.
void TAccessibleParts::SetAreas(const std::vector<TAccessibleArea>& NewAreas) {
    if (NewAreas.size() != Areas.size()) {
        Rebuild(NewAreas.size());
        NamesTold.clear();
        for (const TAccessibleArea& Area : NewAreas)
            NamesTold.push_back(Area.Name);
    }
    Areas = NewAreas;
    FlushLater();
    // The focus may have been asked for before its area came.
    if (TellsFocused < 0 && IsArea(Focused))
        FocusChanged = true;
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
    FocusReturned = true;
    FocusChanged = true;
    FlushLater();
}

// Changes reach assistive technology at the end of the event that made them, so
// that an announcement can follow the focus it goes with, and a place renamed more
// than once in one event is renamed once; the focus first, since a screen reader
// takes the events in order and speaks the focus only once it has got to it.
void TAccessibleParts::FlushLater() {
    if (!EndOfEvent.isActive())
        EndOfEvent.start();
}

void TAccessibleParts::Flush() {
    // Keys that came back within one event to where they started are told too.
    if (FocusChanged) {
        FocusChanged = false;
        TellFocus();
    }
    Speak();
    for (size_t Area = 0; Area < Areas.size(); ++Area)
        if (NamesTold[Area] != Areas[Area].Name) {
            NamesTold[Area] = Areas[Area].Name;
            Notify(AreaParts[Area], QAccessible::NameChanged);
        }
    if (Redescribed) {
        Redescribed = false;
        DescriptionLater.start();
    }
}

void TAccessibleParts::TellFocus() {
    if (!IsArea(Focused) || !Board.hasFocus())
        return;
    RetireLastTold();
    TellsFocused = Focused;
    DescriptionWithheld[static_cast<size_t>(Focused)] = NotAskedYet;
    LastTold = Child(Focused);
    JustTold = !FocusReturned;
    FocusReturned = false;
    Notify(LastTold, QAccessible::Focus);
}

// A screen reader speaks an announcement over whatever it was saying, so one made
// with a focus a key moved carries the focused area's name after it, unless it names
// the area. Where the board got the keyboard back, the place is as it was when last
// heard, and its focus alone tells it.
void TAccessibleParts::Speak() {
    const bool Named =
        std::find(PendingNamed.begin(), PendingNamed.end(), TellsFocused) != PendingNamed.end();
    const bool WithName = JustTold && Told(TellsFocused) && !Named;
    JustTold = false;
    if (Pending.empty())
        return;
    QStringList Texts;
    for (const std::string& Text : Pending)
        Texts.append(QString::fromStdString(Text));
    Pending.clear();
    PendingNamed.clear();
    if (WithName)
        Texts.append(AreaName(TellsFocused));
    Notices.push_back(Register<TNoticePart>(*this, Texts.join(QLatin1Char(' '))));
    if (Notices.size() > PartsKept) {
        Unregister(Notices.front());
        Notices.pop_front();
    }
    Notify(Notices.back(), QAccessible::ObjectShow);
}

void TAccessibleParts::Notify(QAccessibleInterface* Part, QAccessible::Event Type) const {
    QAccessibleEvent Event(Part, Type);
    Deliver(&Event);
}
