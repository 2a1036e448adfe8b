/*
 * Lays out a bar with a centred caption and a minimize button, and ties both to the window it is
 * given: the caption follows the window's title, and the button minimizes the window. A press of
 * the left button hands the move to the window system, so no mouse moves are tracked here.
 */
#include "platform/TitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

TTitleBar::TTitleBar(QWidget* Window)
    : QWidget(Window), Caption(new QLabel(this)), Minimize(new QToolButton(this)) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Midlight);
    Caption->setAlignment(Qt::AlignCenter);
    // A title that contains markup is shown as written, not formatted.
    Caption->setTextFormat(Qt::PlainText);
    Caption->setText(Window->windowTitle());
    connect(Window, &QWidget::windowTitleChanged, Caption, &QLabel::setText);
    Minimize->setIcon(style()->standardIcon(QStyle::SP_TitleBarMinButton));
    Minimize->setAutoRaise(true);
    // A click on the button leaves the keyboard focus where it was in the window.
    Minimize->setFocusPolicy(Qt::NoFocus);
    Minimize->setToolTip(QStringLiteral("Minimalizovať"));
    Minimize->setAccessibleName(QStringLiteral("Minimalizovať"));
    connect(Minimize, &QToolButton::clicked, Window, &QWidget::showMinimized);

    auto* Row = new QHBoxLayout(this);
    Row->setContentsMargins(4, 2, 4, 2);
    // A space as wide as the button keeps the caption in the middle.
    Row->addSpacing(Minimize->sizeHint().width());
    Row->addWidget(Caption, 1);
    Row->addWidget(Minimize);
}

void TTitleBar::mousePressEvent(QMouseEvent* Event) {
    // The handle is null until the native window exists. The system does the moving because a
    // Wayland client cannot place its own windows.
    if (Event->button() == Qt::LeftButton && window()->windowHandle() != nullptr)
        window()->windowHandle()->startSystemMove();
}

void TTitleBar::paintEvent(QPaintEvent* /*Event*/) {
    // Draws only the line along the bottom edge; the background is already filled, through
    // setAutoFillBackground.
    QPainter Painter(this);
    Painter.setPen(palette().color(QPalette::Mid));
    Painter.drawLine(rect().bottomLeft(), rect().bottomRight());
}
