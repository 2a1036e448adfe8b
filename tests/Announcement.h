#pragma once

#include <QAccessible>
#include <optional>
#include <string>

// What a screen reader hears from an event the board sends it: the text of a
// notification shown, nothing for any other event.
inline std::optional<std::string> Announcement(QAccessibleEvent* Event) {
    if (Event->type() != QAccessible::ObjectShow)
        return std::nullopt;
    QAccessibleInterface* Part = Event->accessibleInterface();
    if (Part == nullptr || Part->role() != QAccessible::Notification)
        return std::nullopt;
    return Part->text(QAccessible::Name).toStdString();
}
