/*
 * Each pointer move copies the prepared picture over the shown one and asks for a repaint, which
 * draws the shown one. The window puts that board under a menu bar and a label.
 */
#include "bench/FloorWindow.h"

#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <cstring>

namespace {

constexpr int BoardWidth = 616;
constexpr int BoardHeight = 195;
constexpr int LabelX = 288;
constexpr int LabelY = 16;

// A picture with as many distinct pixels as a board has, computed, not loaded.
QImage PreparedPicture() {
    QImage Picture(BoardWidth, BoardHeight, QImage::Format_RGB32);
    for (int Y = 0; Y < BoardHeight; ++Y) {
        auto* Line = reinterpret_cast<QRgb*>(Picture.scanLine(Y));
        for (int X = 0; X < BoardWidth; ++X)
            Line[X] = qRgb(X * 255 / BoardWidth, Y * 255 / BoardHeight, (X ^ Y) & 0xff);
    }
    return Picture;
}

} // namespace

FloorBoard::FloorBoard(QWidget* Parent)
    : QWidget(Parent), Prepared(PreparedPicture()), Shown(Prepared.copy()) {
    setFixedSize(BoardWidth, BoardHeight);
    // Without tracking, Qt delivers moves only while a button is down.
    setMouseTracking(true);
    // The picture covers the whole fixed size, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FloorBoard::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Painter.drawImage(0, 0, Shown);
}

void FloorBoard::mouseMoveEvent(QMouseEvent*) {
    // Shown began as a copy of Prepared, so size and format match and one block copy fits: 616 *
    // 195 * 4 = 480480 bytes.
    std::memcpy(Shown.bits(), Prepared.constBits(), static_cast<size_t>(Prepared.sizeInBytes()));
    update();
}

FloorWindow::FloorWindow() {
    setWindowTitle(QStringLiteral("Floor"));
    move(0, 0);
    menuBar()->addMenu(QStringLiteral("Súbor"))->addAction(QStringLiteral("Nová Hra"));
    menuBar()->addAction(QStringLiteral("Hádž"));

    auto* Client = new QWidget(this);
    Client->setFixedSize(BoardWidth, BoardHeight);
    Board = new FloorBoard(Client);
    // Made after the board, so it stacks above its sibling.
    auto* Label = new QLabel(QStringLiteral("0, 0, 0, 0"), Client);
    Label->setAutoFillBackground(true);
    Label->move(LabelX, LabelY);
    Label->adjustSize();
    setCentralWidget(Client);
}
