/*
 * Keeps a wrapped label exactly as tall as its text needs: a changed caption, width or font ends
 * in FitHeight, which fixes the height for the current width.
 */
#include "platform/TextLine.h"

#include <QEvent>

namespace {

constexpr int Margin = 2;

} // namespace

TTextLine::TTextLine(QWidget* Parent) : QLabel(Parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setMargin(Margin);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

std::string TTextLine::Caption() const {
    return text().toStdString();
}

void TTextLine::SetCaption(const std::string& Value) {
    const QString Text = QString::fromStdString(Value);
    if (Text == text())
        return;
    setText(Text);
    FitHeight();
}

void TTextLine::SetWidth(int Width) {
    setFixedWidth(Width);
    FitHeight();
}

void TTextLine::changeEvent(QEvent* Event) {
    QLabel::changeEvent(Event);
    // The base class has handled the change by now, so the height is measured with the new font.
    if (Event->type() == QEvent::FontChange)
        FitHeight();
}

// An empty text has no height for a width.
void TTextLine::FitHeight() {
    const int Height = heightForWidth(width());
    setFixedHeight(Height > 0 ? Height : sizeHint().height());
}
