// Reminders on the desktop. "SetNotification" keeps a reminder (delay read as minutes ×
// 10000); one that comes due (the game schedules them as it goes to the background) is shown
// as a desktop notification, or written to the log when none can be shown;
// "CancelNotification" withdraws every reminder of that identifier. Nothing outlives the
// process: the desktop has no alarm service of its own here.
#pragma once

#include <functional>

#include "platform/services/notification_plugin.h"

namespace pm {

class DesktopNotifications : public NotificationPlugin
{
public:
    struct Reminder
    {
        int id;
        double dueAt; // seconds on the clock given to the constructor
        std::string title;
        std::string message;
    };

    // Shows a due reminder; false when it could not (the reminder is then logged).
    using Shower = std::function<bool(const std::string& title, const std::string& message)>;

    // `now` reads a clock in seconds that keeps running while the game is in the background.
    explicit DesktopNotifications(std::function<double()> now, Shower show = nullptr);

    void CallStatic(const std::string& className, const std::string& method,
                    const std::vector<PluginArg>& args) override;

    // Shows the reminders that are due; once per frame.
    void poll();

    const std::vector<Reminder>& pending() const { return m_pending; }

    static DesktopNotifications& install(Engine& engine, Shower show = nullptr);

private:
    std::function<double()> m_now;
    Shower m_show;
    std::vector<Reminder> m_pending;
};

} // namespace pm
