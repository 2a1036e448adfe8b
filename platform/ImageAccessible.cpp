// The board as screen readers see it: a drawing surface with a name and a text.
#include "platform/Image.h"

#include <QAccessibleWidget>

// Qt 6.4 tells AT-SPI that a description changed without the new text, which screen
// readers cannot speak; an object that takes the focus they do speak. So a changed
// text goes, in turn, to one of two empty stand-ins inside the board, which carries
// it as its name and takes the focus for assistive technology only.
class TAnnouncer : public QWidget {
public:
    explicit TAnnouncer(QWidget* Board) : QWidget(Board) {
        resize(0, 0);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    bool Speaking = false;
};

namespace {

class TAnnouncerAccessible : public QAccessibleWidget {
public:
    explicit TAnnouncerAccessible(TAnnouncer* Announcer) : QAccessibleWidget(Announcer) {}

    QAccessible::State state() const override {
        QAccessible::State State = QAccessibleWidget::state();
        State.focusable = true;
        State.focused =
            static_cast<TAnnouncer*>(widget())->Speaking && widget()->parentWidget()->hasFocus();
        return State;
    }
};

QAccessibleInterface* BoardAccessible(const QString& /*ClassName*/, QObject* Object) {
    if (auto* Board = dynamic_cast<TImage*>(Object))
        return new QAccessibleWidget(Board, QAccessible::Canvas);
    if (auto* Announcer = dynamic_cast<TAnnouncer*>(Object))
        return new TAnnouncerAccessible(Announcer);
    return nullptr;
}

} // namespace

void TImage::MakeAccessible() {
    [[maybe_unused]] static const bool Installed = [] {
        QAccessible::installFactory(BoardAccessible);
        return true;
    }();
    for (TAnnouncer*& Announcer : Announcers)
        Announcer = new TAnnouncer(this);
}

void TImage::SetAccessibleName(const std::string& Name) {
    setAccessibleName(QString::fromStdString(Name));
}

void TImage::SetAccessibleText(const std::string& Text) {
    const QString Description = QString::fromStdString(Text);
    if (Description == accessibleDescription())
        return;
    setAccessibleDescription(Description);
    if (hasFocus())
        Announce(Description);
}

void TImage::Announce(const QString& Text) {
    Announcers[Speaking]->Speaking = false;
    Speaking = 1 - Speaking;
    TAnnouncer* Next = Announcers[Speaking];
    Next->Speaking = true;
    Next->setAccessibleName(Text);
    QAccessibleInterface* Board = QAccessible::queryAccessibleInterface(this);
    QAccessibleEvent Focus(this, QAccessible::Focus);
    Focus.setChild(Board->indexOfChild(QAccessible::queryAccessibleInterface(Next)));
    QAccessible::updateAccessibility(&Focus);
}
