#pragma once

// The one table of board geometry. Every pixel the rules, the drawing and the
// picture generator use comes from here: board surface pixels, origin top left,
// y downwards; a checker's X and Y are its centre.
namespace Layout {

inline constexpr int BoardWidth = 616;
inline constexpr int BoardHeight = 195;
inline constexpr int BoardOriginX = 0;
inline constexpr int BoardOriginY = 0;

// Point i (1..24) stands in column 23·i + 21.
inline constexpr int PointColumnStep = 23;
inline constexpr int PointColumnBase = 21;
constexpr int PointX(int Point) {
    return PointColumnStep * Point + PointColumnBase;
}

inline constexpr int BlackOffX = 15;
inline constexpr int WhiteOffX = 602;
inline constexpr int WhiteBarX = 100;
inline constexpr int BlackBarX = 515;

inline constexpr int StackBaseY = 166;
inline constexpr int PointStep = 22;
inline constexpr int OffTrayStep = 2;

inline constexpr int BarRowY = 40;
inline constexpr int BarStep = 23;
inline constexpr int WhiteBarStartX = 42;
inline constexpr int BlackBarStartX = 573;

inline constexpr int NoneX = -15;
inline constexpr int NoneY = -15;

// A checker picture is 22 pixels square, drawn with its top-left corner here.
inline constexpr int CheckerSize = 22;
inline constexpr int PictureOffset = 11;

inline constexpr int HitHalfSize = 10;
inline constexpr int PointerWindowLeft = 30;
inline constexpr int PointerWindowRight = 586;

inline constexpr int BarZoneHalfWidth = 58;
inline constexpr int BarZoneHalfHeight = 11;

inline constexpr int BoardZoneCentreY = 123;
inline constexpr int BoardZoneHalfHeight = 50;
inline constexpr int BoardZoneLeft = 7;
inline constexpr int BoardZoneRight = 609;

// Target place of a press in the board zone: (x − 14) / 23, truncated toward zero.
inline constexpr int TargetOffset = 14;
inline constexpr int TargetStep = 23;

// The aids: whose a bar or a tray is, a small disc of the side's colour in the frame
// at the board's edge beside it (the bar's at its row, the tray's above it), and the
// ring that marks a checker's place, over the rim of the checker's picture.
inline constexpr int SignRadius = 5;
inline constexpr int TraySignY = 112;
inline constexpr int MarkRadius = 11;

// The dice label of the window sits over the board here.
inline constexpr int DiceLabelX = 288;
inline constexpr int DiceLabelY = 16;

constexpr int PointCheckerY(int K) {
    return StackBaseY - PointStep * K;
}
constexpr int OffTrayCheckerY(int K) {
    return StackBaseY - OffTrayStep * K;
}
constexpr int WhiteBarCheckerX(int K) {
    return WhiteBarStartX + BarStep * K;
}
constexpr int BlackBarCheckerX(int K) {
    return BlackBarStartX - BarStep * K;
}

} // namespace Layout
