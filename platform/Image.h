#pragma once

#include "platform/Graphics.h"
#include "platform/Handles.h"

#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>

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

// The board control: shows its canvas and reports mouse presses and moves in its
// own pixels. The second press of a double click carries ssDouble.
class TImage : public QWidget {
public:
    TImage(QWidget* Parent, int Width, int Height);

    TCanvas* Canvas() const { return Surface.get(); }

    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>
        OnMouseDown;
    std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)> OnMouseMove;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    void ReportPress(QMouseEvent* Event, TShiftState Shift);

    std::unique_ptr<TCanvas> Surface;
    bool RepaintPending = false;
};
