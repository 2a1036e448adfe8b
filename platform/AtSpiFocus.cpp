// The focus event is sent on the connection over which Qt serves the parts, so that
// a screen reader finds the part it names: Qt names that connection "a11y".
#include "platform/AtSpiFocus.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

// An accessible object as AT-SPI names it: its connection and its path.
struct TObjectReference {
    QString Service;
    QDBusObjectPath Path;
};

QDBusArgument& operator<<(QDBusArgument& Argument, const TObjectReference& Object) {
    Argument.beginStructure();
    Argument << Object.Service << Object.Path;
    Argument.endStructure();
    return Argument;
}

const QDBusArgument& operator>>(const QDBusArgument& Argument, TObjectReference& Object) {
    Argument.beginStructure();
    Argument >> Object.Service >> Object.Path;
    Argument.endStructure();
    return Argument;
}

} // namespace

Q_DECLARE_METATYPE(TObjectReference)

bool TellAtSpiFocus(QAccessibleInterface* Part) {
    if (Part == nullptr || !QAccessible::isActive())
        return false;
    const QDBusConnection Bus(QStringLiteral("a11y"));
    if (!Bus.isConnected())
        return false;
    [[maybe_unused]] static const bool Registered =
        (qDBusRegisterMetaType<TObjectReference>(), true);
    const QString Path = QStringLiteral("/org/a11y/atspi/accessible/") +
                         QString::number(QAccessible::uniqueId(Part));
    const TObjectReference Source{Bus.baseService(), QDBusObjectPath(Path)};
    const TObjectReference Application{
        Bus.baseService(), QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    QDBusMessage Focused = QDBusMessage::createSignal(
        Path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    // The state, whether it is now set, a detail unused, the object it concerns, and
    // the application it is part of.
    Focused << QStringLiteral("focused") << 1 << 0
            << QVariant::fromValue(QDBusVariant(QVariant::fromValue(Source)))
            << QVariant::fromValue(Application);
    return Bus.send(Focused);
}
