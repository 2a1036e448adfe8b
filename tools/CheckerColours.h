#pragma once

#include <QColor>

// The colours of the two checkers, shared by the game's pictures and the icon, so
// that the icon shows the very checkers of the board.
struct TCheckerColours {
    QColor Edge, Rim, Groove, Face, Light;
};

inline const TCheckerColours WhiteChecker{
    .Edge = QColor(0x5a, 0x4c, 0x3c),
    .Rim = QColor(0xdd, 0xd2, 0xbc),
    .Groove = QColor(0xc4, 0xb7, 0x9c),
    .Face = QColor(0xf7, 0xf2, 0xe6),
    .Light = QColor(0xff, 0xff, 0xfb),
};
inline const TCheckerColours BlackChecker{
    .Edge = QColor(0x9a, 0x9a, 0xa2),
    .Rim = QColor(0x30, 0x30, 0x35),
    .Groove = QColor(0x48, 0x48, 0x50),
    .Face = QColor(0x22, 0x22, 0x26),
    .Light = QColor(0x5c, 0x5c, 0x66),
};

// The colour a fraction T of the way from A to B.
inline QColor Mix(const QColor& A, const QColor& B, double T) {
    return QColor::fromRgbF(A.redF() + (B.redF() - A.redF()) * T,
                            A.greenF() + (B.greenF() - A.greenF()) * T,
                            A.blueF() + (B.blueF() - A.blueF()) * T);
}
