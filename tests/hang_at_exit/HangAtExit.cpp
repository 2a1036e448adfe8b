// A Qt plugin that stands in for Qt 6.4's Wayland display when it deadlocks at exit:
// loaded by name through QT_QPA_GENERIC_PLUGINS, it makes an object at the
// application's start whose destruction, in the application's teardown, never ends.
#include <QGenericPlugin>
#include <chrono>
#include <thread>

namespace {

class NeverDestroyed : public QObject {
public:
    ~NeverDestroyed() override {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    }
};

} // namespace

class HangAtExit : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "HangAtExit.json")

public:
    QObject* create(const QString& Key, const QString&) override {
        return Key == QLatin1String("zarivet-hang-at-exit") ? new NeverDestroyed : nullptr;
    }
};

#include "HangAtExit.moc"
