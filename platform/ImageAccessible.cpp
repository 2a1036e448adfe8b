// The board as screen readers see it: a drawing surface with a name and a short text,
// whose areas are items of their own.
#include "platform/AccessibleParts.h"
#include "platform/Application.h"
#include "platform/AtSpiFocus.h"
#include "platform/Image.h"

#include <QAccessibleWidget>
#include <algorithm>
#include <vector>

namespace {

// Answers Qt's questions about the board from its parts, looked up at each call rather than kept.
// While there are none, the board counts as having no children.
class TBoardAccessible : public QAccessibleWidget {
public:
    explicit TBoardAccessible(TImage* Board) : QAccessibleWidget(Board, QAccessible::Canvas) {}

    int childCount() const override { return Parts() ? Parts()->ChildCount() : 0; }
    QAccessibleInterface* child(int Index) const override {
        return Parts() ? Parts()->Child(Index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* Child) const override {
        return Parts() ? Parts()->IndexOf(Child) : -1;
    }
    QAccessibleInterface* childAt(int X, int Y) const override {
        return Parts() ? Parts()->ChildAt(QPoint(X, Y)) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return Parts() ? Parts()->FocusChild() : nullptr;
    }
    QString text(QAccessible::Text Kind) const override {
        if (Kind == QAccessible::Description && Parts())
            return Parts()->Description();
        return QAccessibleWidget::text(Kind);
    }

private:
    const TAccessibleParts* Parts() const {
        // The cast holds because the constructor takes nothing but a TImage.
        return TAccessibleParts::Of(*static_cast<TImage*>(widget()));
    }
};

TAssistiveListener& Listener() {
    static TAssistiveListener Instance;
    return Instance;
}

// Qt offers the factory objects of other classes too; nullptr leaves those to others.
QAccessibleInterface* BoardAccessible(const QString& /*ClassName*/, QObject* Object) {
    if (auto* Board = dynamic_cast<TImage*>(Object))
        return new TBoardAccessible(Board);
    return nullptr;
}

// The living boards: MakeAccessible adds each one and the destructor removes it.
std::vector<TImage*>& Boards() {
    static std::vector<TImage*> Instance;
    return Instance;
}

void TellBoardsListening() {
    // Walks a copy, since a handler that makes another board would change the list during the
    // loop.
    for (TImage* Board : std::vector<TImage*>(Boards()))
        if (Board->OnListening)
            TApplication::Dispatch([Board] { Board->OnListening(); });
}

// A screen reader that starts while the program runs switches Qt's accessibility on.
class TActivation : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool Active) override {
        if (Active)
            TellBoardsListening();
    }
};

} // namespace

void TImage::MakeAccessible() {
    // The static's initialiser runs once, for the first board, so factory and observer are not
    // installed again. Activation is static because Qt keeps the pointer to it.
    [[maybe_unused]] static const bool Installed = [] {
        QAccessible::installFactory(BoardAccessible);
        static TActivation Activation;
        QAccessible::installActivationObserver(&Activation);
        return true;
    }();
    Boards().push_back(this);
    // A set listener receives every event. Otherwise a focus event is offered to TellAtSpiFocus
    // first and reaches Qt only if that returns false; other events go straight to Qt.
    Parts.reset(new TAccessibleParts(*this, [](QAccessibleEvent* Event) {
        if (Listener())
            Listener()(Event);
        else if (Event->type() != QAccessible::Focus ||
                 !TellAtSpiFocus(Event->accessibleInterface()))
            QAccessible::updateAccessibility(Event);
    }));
}

TImage::~TImage() {
    // The search must succeed, as erasing end() is undefined; it does because the constructor
    // calls MakeAccessible.
    Boards().erase(std::find(Boards().begin(), Boards().end(), this));
}

// Defined here, where TAccessibleParts is a complete type; the header only declares it.
void TImage::TPartsDeleter::operator()(TAccessibleParts* Parts) const {
    delete Parts;
}

void TImage::SetAccessibleName(const std::string& Name) {
    setAccessibleName(QString::fromStdString(Name));
}

void TImage::SetAccessibleText(const std::string& Text) {
    Parts->Describe(QString::fromStdString(Text));
}

void TImage::SetAccessibleAreas(const std::vector<TAccessibleArea>& Areas) {
    Parts->SetAreas(Areas);
}

void TImage::SetAssistiveFocus(int Area) {
    Parts->SetFocus(Area);
}

void TImage::Announce(const std::string& Text, int NamedArea) {
    Parts->Announce(Text, NamedArea);
}

void TImage::focusInEvent(QFocusEvent* Event) {
    QWidget::focusInEvent(Event);
    Parts->FocusEntered();
}

bool TImage::AssistiveTechnologyActive() {
    return Listener() || QAccessible::isActive();
}

void SetAssistiveListener(TAssistiveListener Value) {
    // Worked out before the listener is stored, since AssistiveTechnologyActive looks at it.
    // Swapping one listener for another, or clearing it, tells the boards nothing.
    const bool Starts = Value && !TImage::AssistiveTechnologyActive();
    Listener() = std::move(Value);
    if (Starts)
        TellBoardsListening();
}
