#include "platform/Image.h"

#include "platform/Application.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <optional>

namespace {

TShiftState ShiftOf(const QMouseEvent& Event) {
    TShiftState Shift;
    const Qt::KeyboardModifiers Keys = Event.modifiers();
    if (Keys & Qt::ShiftModifier)
        Shift.Include(ssShift);
    if (Keys & Qt::AltModifier)
        Shift.Include(ssAlt);
    if (Keys & Qt::ControlModifier)
        Shift.Include(ssCtrl);
    const Qt::MouseButtons Buttons = Event.buttons();
    if (Buttons & Qt::LeftButton)
        Shift.Include(ssLeft);
    if (Buttons & Qt::RightButton)
        Shift.Include(ssRight);
    if (Buttons & Qt::MiddleButton)
        Shift.Include(ssMiddle);
    return Shift;
}

std::optional<TMouseButton> ButtonOf(Qt::MouseButton Button) {
    switch (Button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}

// The board pixel under the pointer. On a scaled screen the pointer lies between
// board pixels, and Qt rounds a widget's position to whole ones: a press on the right
// half of a checker's edge would land on its neighbour. The window's position keeps
// the fraction; an event made for the widget alone has none and is taken as it is.
QPoint BoardPixelOf(const QMouseEvent& Event, QPoint InWindow) {
    QPointF At = Event.scenePosition() - QPointF(InWindow);
    const QPointF Rounded = Event.position();
    if (std::abs(At.x() - Rounded.x()) >= 1 || std::abs(At.y() - Rounded.y()) >= 1)
        At = Rounded;
    return {static_cast<int>(std::floor(At.x())), static_cast<int>(std::floor(At.y()))};
}

} // namespace

TImage::TImage(QWidget* Parent, int Width, int Height)
    : QWidget(Parent), Surface(std::make_unique<TCanvas>(Width, Height)) {
    setFixedSize(Width, Height);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A redraw draws some thirty pictures; one request per paint is enough.
    Surface->OnChange = [this] {
        if (RepaintPending)
            return;
        RepaintPending = true;
        update();
    };
}

void TImage::paintEvent(QPaintEvent* /*Event*/) {
    RepaintPending = false;
    QPainter Painter(this);
    // A whole scale shows each board pixel as a sharp square; blocks of uneven
    // size at a fractional scale look worse than a smoothed picture.
    const qreal Scale = Painter.deviceTransform().m11();
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, Scale != std::floor(Scale));
    Painter.drawImage(0, 0, Surface->Surface());
}

void TImage::mousePressEvent(QMouseEvent* Event) {
    ReportPress(Event, ShiftOf(*Event));
}

// Qt sends the second press of a double click only as this event; it must not
// also reach mousePressEvent, as QWidget's default would make it.
void TImage::mouseDoubleClickEvent(QMouseEvent* Event) {
    TShiftState Shift = ShiftOf(*Event);
    Shift.Include(ssDouble);
    ReportPress(Event, Shift);
}

void TImage::mouseMoveEvent(QMouseEvent* Event) {
    const QPoint At = BoardPixelOf(*Event, mapTo(window(), QPoint()));
    const TShiftState Shift = ShiftOf(*Event);
    TApplication::Dispatch([this, Shift, At] {
        if (OnMouseMove)
            OnMouseMove(this, Shift, At.x(), At.y());
    });
}

void TImage::ReportPress(QMouseEvent* Event, TShiftState Shift) {
    const std::optional<TMouseButton> Button = ButtonOf(Event->button());
    if (!Button)
        return;
    const QPoint At = BoardPixelOf(*Event, mapTo(window(), QPoint()));
    TApplication::Dispatch([this, Button, Shift, At] {
        if (OnMouseDown)
            OnMouseDown(this, *Button, Shift, At.x(), At.y());
    });
}
