/*
 * Searches a screenshot for the board by trying each top-left corner at which it would fit whole,
 * row by row from the top, and returns the first that matches. A few sample points are compared
 * before the full area, which keeps the search quick. Outside the dice frame the colours must
 * match exactly.
 */
#include "tests/BoardOnScreen.h"

std::optional<QPoint> FindBoard(const QImage& Shot, const QImage& Board, int Scale) {
    const int Width = Layout::BoardWidth * Scale;
    const int Height = Layout::BoardHeight * Scale;
    if (Shot.isNull() || Shot.width() < Width || Shot.height() < Height)
        return std::nullopt;
    const QImage Screen = Shot.convertToFormat(QImage::Format_RGB32);
    const auto At = [&Screen](int X, int Y) {
        return reinterpret_cast<const QRgb*>(Screen.constScanLine(Y))[X] & 0xffffff;
    };
    const auto BoardAt = [&Board](int X, int Y) { return Board.pixel(X, Y) & 0xffffff; };
    const QPoint Corners[] = {{0, 0}, {615, 0}, {0, 194}, {615, 194}, {100, 40}, {515, 40}};
    for (int Top = 0; Top + Height <= Screen.height(); ++Top)
        for (int Left = 0; Left + Width <= Screen.width(); ++Left) {
            bool Matches = true;
            for (const QPoint& Corner : Corners)
                Matches = Matches && At(Left + Corner.x() * Scale, Top + Corner.y() * Scale) ==
                                         BoardAt(Corner.x(), Corner.y());
            // Dividing by Scale maps a block of screen pixels to one board pixel: at Scale 2, X 6
            // and 7 both compare with board column 3.
            for (int Y = 0; Matches && Y < Height; ++Y)
                for (int X = 0; Matches && X < Width; ++X)
                    Matches = DiceFrameInside.contains(X / Scale, Y / Scale) ||
                              At(Left + X, Top + Y) == BoardAt(X / Scale, Y / Scale);
            if (Matches)
                return QPoint(Left, Top);
        }
    return std::nullopt;
}
