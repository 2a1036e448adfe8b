/*
 * A plain-text label that fits its size to the text again whenever its caption or font changes.
 */
#include "platform/Controls.h"

#include "platform/LabelCaption.h"

#include <QEvent>

TLabel::TLabel(QWidget* Parent) : QLabel(Parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

std::string TLabel::Caption() const {
    return text().toStdString();
}

void TLabel::SetCaption(const std::string& Value) {
    setText(QString::fromStdString(Value));
    adjustSize();
}

// The base class goes first, so that the label has dealt with the new font before it is measured.
void TLabel::changeEvent(QEvent* Event) {
    QLabel::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        adjustSize();
}

void SetCaption(TLabel& Label, const std::string& Value) {
    Label.SetCaption(Value);
}
