/*
 * Shows a tool-tip label beside a board pixel and hides it after three seconds. The constructor
 * sets look and timer once; ShowAt sets text and place for each hint.
 */
#include "platform/Hint.h"

#include <QStyle>
#include <QToolTip>

namespace {

constexpr int HintMilliseconds = 3000;
// Below and right of the pointer, as tool tips stand, clear of the pointer's shape.
constexpr int BesidePointerX = 2;
constexpr int BelowPointerY = 16;

} // namespace

THint::THint(QWidget* Owner) : QLabel(Owner, Qt::ToolTip | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    Timer.setSingleShot(true);
    Timer.setInterval(HintMilliseconds);
    QObject::connect(&Timer, &QTimer::timeout, this, &QWidget::hide);
}

void THint::ShowAt(TImage& Board, TPoint At, const std::string& Text) {
    setText(QString::fromStdString(Text));
    adjustSize();
    // The canvas pixel is scaled by the zoom, the pointer offset is not: At.X 10 at zoom 2 gives
    // 22.
    const QPoint OnBoard(At.X * Board.Zoom() + BesidePointerX, At.Y * Board.Zoom() + BelowPointerY);
    move(Board.mapToGlobal(OnBoard));
    show();
    raise();
    // Restarts a running timer, so a new hint gets its full time.
    Timer.start();
}

std::string THint::Shown() const {
    // The label keeps its text after hiding, hence the test.
    return isVisible() ? text().toStdString() : std::string();
}
