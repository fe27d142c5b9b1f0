// The reminder manager: hands every reminder to the notification plugin, which does the
// timing; the game manager schedules seven when the game goes to the background and
// withdraws them when it comes back. It keeps no state of its own.
#pragma once

#include <cstdint>
#include <string>

#include "core/z_singleton.h"
#include "platform/math/vec.h"

class ZNotificationMgr : public ZSingleton<ZNotificationMgr>
{
public:
    // The plugin's manager class, on which the static operations are called.
    static inline const std::string fullClassName = "com.quendle.pellowmere.reminders.ReminderManager";
    // The player activity that tapping a reminder opens.
    static inline const std::string mainActivityClassName = "com.quendle.pellowmere.GameActivity";

    enum class NotificationExecuteMode
    {
        Inexact = 0,
        Exact = 1,
        ExactAndAllowWhileIdle = 2,
    };

    struct Color32
    {
        uint8_t r, g, b, a;
    };

    // One reminder: identifier 1, "Pellowmere!", red FF4444, sound, vibration and lights on.
    void AddNotification(const std::string& text, int addMinutes);
    // Withdraws the reminder of the game manager's NOTIFICATION_ID.
    void ClearNotifications();

    static void ScheduleNotificationForAndroidMessage(int id, int64_t delay, const std::string& title,
                                                      const std::string& message, Color32 bgColor, bool sound,
                                                      bool vibrate, bool lights, const std::string& bigIcon,
                                                      NotificationExecuteMode executeMode);
    void ScheduleNotificationForiOSWithMessage(const std::string&, int64_t) {}
    void StartNotification() {}

    const char* typeName() const override { return "ZNotificationMgr"; }
};
