#include "platform/Image.h"

#include <QPainter>

namespace {

QColor ColourOf(uint32_t Argb) {
    return QColor::fromRgba(Argb);
}

bool Shows(uint32_t Argb) {
    return (Argb >> 24) != 0;
}

} // namespace

void TImage::SetOverlay(std::vector<TOverlayShape> Value) {
    if (Value == Shapes)
        return;
    Shapes = std::move(Value);
    update();
}

// Smooth edges: the shapes are round, and stand apart from the board's square pixels.
void TImage::PaintOverlay(QPainter& Painter) const {
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing);
    for (const TOverlayShape& Shape : Shapes) {
        QPen Pen(Qt::NoPen);
        if (Shows(Shape.Edge)) {
            Pen = QPen(ColourOf(Shape.Edge), Shape.EdgeWidth);
            if (Shape.Dashed)
                Pen.setStyle(Qt::DashLine);
        }
        Painter.setPen(Pen);
        Painter.setBrush(Shows(Shape.Fill) ? QBrush(ColourOf(Shape.Fill)) : QBrush(Qt::NoBrush));
        const qreal Radius = Shape.Radius - (Shows(Shape.Edge) ? Shape.EdgeWidth / 2.0 : 0.0);
        Painter.drawEllipse(QPointF(Shape.Centre.X, Shape.Centre.Y), Radius, Radius);
    }
    Painter.restore();
}
