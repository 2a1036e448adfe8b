/*
 * Turns each overlay shape into a small ready picture and later only copies these pictures.
 * SetOverlay rebuilds the sprites when the shapes differ, and PaintOverlay draws them in the order
 * given, so later ones cover earlier ones.
 */
#include "platform/Image.h"

#include <QPainter>

namespace {

QColor ColourOf(uint32_t Argb) {
    return QColor::fromRgba(Argb);
}

bool Shows(uint32_t Argb) {
    return (Argb >> 24) != 0;
}

// Drawn once at its size, so that a pointer move paints a few small pictures.
QImage Sprite(const TOverlayShape& Shape) {
    // One spare pixel on each side leaves room for the smoothed edge: radius 10 gives a side of
    // 22.
    const int Side = 2 * Shape.Radius + 2;
    QImage Picture(Side, Side, QImage::Format_ARGB32_Premultiplied);
    Picture.fill(Qt::transparent);
    QPainter Painter(&Picture);
    Painter.setRenderHint(QPainter::Antialiasing);
    QPen Pen(Qt::NoPen);
    if (Shows(Shape.Edge)) {
        Pen = QPen(ColourOf(Shape.Edge), Shape.EdgeWidth);
        if (Shape.Dashed)
            Pen.setStyle(Qt::DashLine);
    }
    Painter.setPen(Pen);
    Painter.setBrush(Shows(Shape.Fill) ? QBrush(ColourOf(Shape.Fill)) : QBrush(Qt::NoBrush));
    // A pen paints half its width outside the line, so radius 10 with an edge of 3 is drawn at
    // 8.5.
    const qreal Radius = Shape.Radius - (Shows(Shape.Edge) ? Shape.EdgeWidth / 2.0 : 0.0);
    Painter.drawEllipse(QPointF(Side / 2.0, Side / 2.0), Radius, Radius);
    return Picture;
}

} // namespace

void TImage::SetOverlay(std::vector<TOverlayShape> Value) {
    if (Value == Shapes)
        return;
    Shapes = std::move(Value);
    Sprites.clear();
    for (const TOverlayShape& Shape : Shapes) {
        const int Half = Shape.Radius + 1;
        Sprites.push_back({QPoint(Shape.Centre.X - Half, Shape.Centre.Y - Half), Sprite(Shape)});
    }
    update();
}

void TImage::PaintOverlay(QPainter& Painter) const {
    for (const TSprite& Each : Sprites)
        Painter.drawImage(Each.At, Each.Picture);
}
