#include "platform/Image.h"

#include "platform/Application.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <cmath>
#include <optional>

namespace {

void IncludeModifiers(TShiftState& Shift, Qt::KeyboardModifiers Keys) {
    if (Keys & Qt::ShiftModifier)
        Shift.Include(ssShift);
    if (Keys & Qt::AltModifier)
        Shift.Include(ssAlt);
    if (Keys & Qt::ControlModifier)
        Shift.Include(ssCtrl);
}

TShiftState ShiftOf(const QMouseEvent& Event) {
    TShiftState Shift;
    IncludeModifiers(Shift, Event.modifiers());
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

std::optional<TKey> KeyOf(int Key) {
    switch (Key) {
    case Qt::Key_Left:
        return vkLeft;
    case Qt::Key_Right:
        return vkRight;
    case Qt::Key_Up:
        return vkUp;
    case Qt::Key_Down:
        return vkDown;
    case Qt::Key_Home:
        return vkHome;
    case Qt::Key_End:
        return vkEnd;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vkReturn;
    case Qt::Key_Space:
        return vkSpace;
    case Qt::Key_Escape:
        return vkEscape;
    case Qt::Key_B:
        return vkB;
    case Qt::Key_C:
        return vkC;
    case Qt::Key_H:
        return vkH;
    case Qt::Key_K:
        return vkK;
    case Qt::Key_M:
        return vkM;
    case Qt::Key_N:
        return vkN;
    case Qt::Key_P:
        return vkP;
    case Qt::Key_S:
        return vkS;
    case Qt::Key_T:
        return vkT;
    default:
        return std::nullopt;
    }
}

void FillRing(QPainter& Painter, const QRect& Outside, int Width, const QColor& Colour) {
    Painter.fillRect(Outside.left(), Outside.top(), Outside.width(), Width, Colour);
    Painter.fillRect(Outside.left(), Outside.bottom() - Width + 1, Outside.width(), Width, Colour);
    Painter.fillRect(Outside.left(), Outside.top(), Width, Outside.height(), Colour);
    Painter.fillRect(Outside.right() - Width + 1, Outside.top(), Width, Outside.height(), Colour);
}

// Where the pointer is on the board, in the board's own pixels. On a scaled screen the
// pointer lies between them, and Qt rounds a widget's position to whole ones: a press
// on the right half of a checker's edge would land on its neighbour. The window's
// position keeps the fraction; an event made for the widget alone has none and is
// taken as it is.
QPointF PositionOf(const QMouseEvent& Event, QPoint InWindow) {
    const QPointF At = Event.scenePosition() - QPointF(InWindow);
    const QPointF Rounded = Event.position();
    if (std::abs(At.x() - Rounded.x()) >= 1 || std::abs(At.y() - Rounded.y()) >= 1)
        return Rounded;
    return At;
}

} // namespace

int StartDragDistance() {
    return QGuiApplication::styleHints()->startDragDistance();
}

TImage::TImage(QWidget* Parent, int Width, int Height)
    : QWidget(Parent), Surface(std::make_unique<TCanvas>(Width, Height)) {
    SetZoom(1);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    MakeAccessible();
    // A redraw draws some thirty pictures; one request per paint is enough.
    Surface->OnChange = [this] {
        if (RepaintPending)
            return;
        RepaintPending = true;
        update();
    };
}

void TImage::SetZoom(int Value) {
    Scale = std::max(Value, 1);
    setFixedSize(Surface->Width() * Scale, Surface->Height() * Scale);
    update();
}

void TImage::SetFocusFrame(std::optional<TRect> Value) {
    if (Value == Frame)
        return;
    Frame = Value;
    update();
}

void TImage::paintEvent(QPaintEvent* /*Event*/) {
    RepaintPending = false;
    QPainter Painter(this);
    Painter.scale(Scale, Scale);
    // A whole number of screen pixels shows each board pixel as a sharp square;
    // blocks of uneven size at a fractional scale look worse than a smoothed picture.
    const qreal OnScreen = Painter.deviceTransform().m11();
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, OnScreen != std::floor(OnScreen));
    Painter.drawImage(0, 0, Surface->Surface());
    if (!Shapes.empty())
        PaintOverlay(Painter);
    if (Frame)
        PaintFocusFrame(Painter);
}

// Dark, light, dark: the frame stands out on the light and the dark parts of the board.
void TImage::PaintFocusFrame(QPainter& Painter) const {
    const QRect Outside(QPoint(Frame->Left, Frame->Top),
                        QPoint(Frame->Right - 1, Frame->Bottom - 1));
    FillRing(Painter, Outside, 1, Qt::black);
    FillRing(Painter, Outside.adjusted(1, 1, -1, -1), 2, QColor(255, 214, 0));
    FillRing(Painter, Outside.adjusted(3, 3, -3, -3), 1, Qt::black);
}

void TImage::mousePressEvent(QMouseEvent* Event) {
    ReportButton(Event, ShiftOf(*Event), &TImage::OnMouseDown);
}

// Qt sends the second press of a double click only as this event; it must not
// also reach mousePressEvent, as QWidget's default would make it.
void TImage::mouseDoubleClickEvent(QMouseEvent* Event) {
    TShiftState Shift = ShiftOf(*Event);
    Shift.Include(ssDouble);
    ReportButton(Event, Shift, &TImage::OnMouseDown);
}

void TImage::mouseReleaseEvent(QMouseEvent* Event) {
    ReportButton(Event, ShiftOf(*Event), &TImage::OnMouseUp);
}

void TImage::mouseMoveEvent(QMouseEvent* Event) {
    const QPoint At = CanvasPixelOf(*Event);
    const TShiftState Shift = ShiftOf(*Event);
    TApplication::Dispatch([this, Shift, At] {
        if (OnMouseMove)
            OnMouseMove(this, Shift, At.x(), At.y());
    });
}

void TImage::keyPressEvent(QKeyEvent* Event) {
    const std::optional<TKey> Key = KeyOf(Event->key());
    if (!Key || !OnKeyDown) {
        QWidget::keyPressEvent(Event);
        return;
    }
    TShiftState Shift;
    IncludeModifiers(Shift, Event->modifiers());
    TApplication::Dispatch([this, Key, Shift] {
        if (OnKeyDown)
            OnKeyDown(this, *Key, Shift);
    });
}

void TImage::ReportButton(QMouseEvent* Event, TShiftState Shift,
                          TMouseButtonEvent TImage::*Handler) {
    const std::optional<TMouseButton> Button = ButtonOf(Event->button());
    if (!Button)
        return;
    const QPoint At = CanvasPixelOf(*Event);
    TApplication::Dispatch([this, Button, Shift, At, Handler] {
        if (this->*Handler)
            (this->*Handler)(this, *Button, Shift, At.x(), At.y());
    });
}

QPoint TImage::CanvasPixelOf(const QMouseEvent& Event) const {
    const QPointF At = PositionOf(Event, mapTo(window(), QPoint())) / Scale;
    return {static_cast<int>(std::floor(At.x())), static_cast<int>(std::floor(At.y()))};
}
