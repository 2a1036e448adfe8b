#pragma once

#include <QImage>
#include <QMainWindow>
#include <QWidget>

// The least a Qt window of the game's shape costs: a menu bar with two items, a
// 616 × 195 picture made in memory and a label over it. It reads no file of its
// own. On every pointer move it renders its picture again and repaints.
class FloorBoard : public QWidget {
public:
    explicit FloorBoard(QWidget* Parent);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    QImage Prepared;
    QImage Shown;
};

class FloorWindow : public QMainWindow {
public:
    FloorWindow();

    FloorBoard* Board;
};
