// A desktop notification in the system's notification area (libnotify), for due reminders.
#pragma once

#include <string>

namespace pm {

// Shows one notification; false when no notification service answers (the caller logs it).
bool showDesktopNotification(const std::string& title, const std::string& message);

} // namespace pm
