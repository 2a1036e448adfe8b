/*
 * Shows one floor window and runs Qt's event loop until it ends.
 */
#include "bench/FloorWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication Program(argc, argv);
    FloorWindow Window;
    Window.show();
    return QApplication::exec();
}
