#include "platform/Controls.h"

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
