#pragma once

#include "platform/Graphics.h"
#include "platform/Handles.h"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAccessibleEvent;
class QPainter;
class TAccessibleParts;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftStateElement { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// The modifier keys and mouse buttons held during a mouse event.
class TShiftState {
public:
    constexpr TShiftState() = default;
    constexpr TShiftState(std::initializer_list<TShiftStateElement> Elements) {
        for (TShiftStateElement Element : Elements)
            Include(Element);
    }
    constexpr void Include(TShiftStateElement Element) { Bits |= 1u << Element; }
    constexpr bool Contains(TShiftStateElement Element) const {
        return (Bits & (1u << Element)) != 0;
    }
    constexpr bool operator==(const TShiftState&) const = default;

private:
    unsigned Bits = 0;
};

// The keys the board control reports; the letters by the key they stand on.
enum TKey {
    vkLeft,
    vkRight,
    vkUp,
    vkDown,
    vkHome,
    vkEnd,
    vkReturn,
    vkSpace,
    vkEscape,
    vkB,
    vkC,
    vkH,
    vkK,
    vkM,
    vkN,
    vkP,
    vkS,
    vkT
};

// A point in a control's pixels.
struct TPoint {
    int X;
    int Y;
    bool operator==(const TPoint&) const = default;
};

// A rectangle in the pixels of a control's canvas; Right and Bottom lie just outside it.
struct TRect {
    int Left;
    int Top;
    int Right;
    int Bottom;
    bool operator==(const TRect&) const = default;
};

// A circle shown over a canvas, never drawn into it: centred on a point between canvas
// pixels (Centre is the corner the four pixels about it share), colours as 0xAARRGGBB,
// where an alpha of 0 draws nothing.
struct TOverlayShape {
    TPoint Centre;
    int Radius;
    uint32_t Edge;
    int EdgeWidth;
    uint32_t Fill;
    bool Dashed = false;
    bool operator==(const TOverlayShape&) const = default;
};

// A part of a control that assistive technology reads as an item of its own: by its
// name, and by its description where asked for more.
struct TAccessibleArea {
    std::string Name;
    TRect Bounds;
    std::string Description = {};
};

// Stands in for assistive technology, in tests: while set, it listens, and what the
// boards tell assistive technology goes to it instead.
using TAssistiveListener = std::function<void(QAccessibleEvent* Event)>;
void SetAssistiveListener(TAssistiveListener Listener);

// How far, in pixels, the pointer must move with a button held before it drags.
int StartDragDistance();

// The board control: shows its canvas and reports mouse presses, releases and moves
// in the canvas's pixels, and the keys above while it has the keyboard focus. The second
// press of a double click carries ssDouble. A release reports the buttons still held.
class TImage : public QWidget {
public:
    TImage(QWidget* Parent, int Width, int Height);
    ~TImage() override;
    TImage(const TImage&) = delete;
    TImage& operator=(const TImage&) = delete;

    TCanvas* Canvas() const { return Surface.get(); }

    // Shows every pixel of the canvas as a square of Zoom × Zoom pixels of the
    // control, which grows to match; presses, moves and the parts assistive
    // technology reads still count in canvas pixels.
    void SetZoom(int Value);
    int Zoom() const { return Scale; }

    // A frame shown over the canvas, never drawn into it.
    void SetFocusFrame(std::optional<TRect> Frame);
    std::optional<TRect> FocusFrame() const { return Frame; }
    // Shapes shown over the canvas, under the frame, never drawn into it.
    void SetOverlay(std::vector<TOverlayShape> Shapes);
    const std::vector<TOverlayShape>& Overlay() const { return Shapes; }

    // What assistive technology reads: the board's name and a short text that
    // describes it, read on demand, never spoken by itself.
    void SetAccessibleName(const std::string& Name);
    void SetAccessibleText(const std::string& Text);

    // The board's parts as items of their own, in order. A part's new name replaces
    // its old one where screen readers look, without being spoken by itself.
    void SetAccessibleAreas(const std::vector<TAccessibleArea>& Areas);
    // The part that assistive technology sees focused while the board has the
    // keyboard focus, which stays on the board. Screen readers speak it when it
    // changes, and end on the last one of however many changes in a row.
    void SetAssistiveFocus(int Area);
    // Spoken once, at once, and shown nowhere. Texts given during one event are
    // spoken together, in order, followed by the focused part's name when the focus
    // moved meanwhile, since a screen reader cuts one utterance short with the next;
    // not when one of them names that part already (NamedArea).
    void Announce(const std::string& Text, int NamedArea = -1);
    // Assistive technology listens: only then is there anyone to announce to.
    static bool AssistiveTechnologyActive();
    // Runs when assistive technology starts to listen, so that what is made only for
    // it can be made then.
    std::function<void()> OnListening;

    using TMouseButtonEvent =
        std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
    TMouseButtonEvent OnMouseDown;
    TMouseButtonEvent OnMouseUp;
    std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)> OnMouseMove;
    std::function<void(TObject* Sender, TKey Key, TShiftState Shift)> OnKeyDown;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;

private:
    void ReportButton(QMouseEvent* Event, TShiftState Shift, TMouseButtonEvent TImage::*Handler);
    QPoint CanvasPixelOf(const QMouseEvent& Event) const;
    void PaintFocusFrame(QPainter& Painter) const;
    void PaintOverlay(QPainter& Painter) const;
    void MakeAccessible();

    std::unique_ptr<TCanvas> Surface;
    int Scale = 1;
    bool RepaintPending = false;
    std::optional<TRect> Frame;
    std::vector<TOverlayShape> Shapes;
    // Each shape drawn once, where SetOverlay is given it, and at what canvas pixel.
    struct TSprite {
        QPoint At;
        QImage Picture;
    };
    std::vector<TSprite> Sprites;
    struct TPartsDeleter {
        void operator()(TAccessibleParts* Parts) const;
    };
    std::unique_ptr<TAccessibleParts, TPartsDeleter> Parts;
    friend class TAccessibleParts;
};
