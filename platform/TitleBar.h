#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The title bar a window draws itself under Wayland, where Qt's own decoration
// offers maximize and close to every window: the caption and a minimize button only,
// as a window of fixed size without a close box shows under X11. Dragging it moves
// the window.
class TTitleBar : public QWidget {
public:
    explicit TTitleBar(QWidget* Window);

    QLabel* CaptionLabel() const { return Caption; }
    QToolButton* MinimizeButton() const { return Minimize; }

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    QLabel* Caption;
    QToolButton* Minimize;
};
