/*
 * Catches a window's first paint with an event filter, then has a one-shot timer run the callback
 * and delete the watcher.
 */
#include "platform/FirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <utility>

namespace {

constexpr auto FrameOut = std::chrono::milliseconds(200);

class TFirstFrameWatch : public QObject {
public:
    // The window owns the watch: destroyed before the timer fires, it takes Then along unrun.
    TFirstFrameWatch(QWidget& Window, std::function<void()> Then) : QObject(&Window) {
        Painted.setSingleShot(true);
        QObject::connect(&Painted, &QTimer::timeout, this, [this, Then = std::move(Then)] {
            Then();
            deleteLater();
        });
        Window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) {
            // Later paints would restart the timer and put Then off again.
            Watched->removeEventFilter(this);
            Painted.start(FrameOut);
        }
        return false;
    }

private:
    QTimer Painted;
};

} // namespace

void AfterFirstFrame(QWidget& Window, std::function<void()> Then) {
    new TFirstFrameWatch(Window, std::move(Then));
}
