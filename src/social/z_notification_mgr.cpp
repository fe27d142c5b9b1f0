// The reminder manager's two plugin calls.
#include "social/z_notification_mgr.h"

#include "core/z_game_mgr.h"
#include "platform/scene/engine.h"
#include "platform/services/notification_plugin.h"

// Reminders are turned into positional argument lists for static calls on the plugin's manager
// class. AddNotification fills in the fixed look and the inexact mode, and the schedule method
// packs the values and sends them. Both plugin calls are skipped without a message when the
// platform has no notification plugin.
void ZNotificationMgr::AddNotification(const std::string& text, int addMinutes)
{
    ScheduleNotificationForAndroidMessage(1, static_cast<int64_t>(addMinutes), "Pellowmere!", text,
                                          Color32{255, 68, 68, 255}, true, true, true, "",
                                          NotificationExecuteMode::Inexact);
}

void ZNotificationMgr::ScheduleNotificationForAndroidMessage(int id, int64_t delay, const std::string& title,
                                                             const std::string& message, Color32 bgColor,
                                                             bool sound, bool vibrate, bool lights,
                                                             const std::string& bigIcon,
                                                             NotificationExecuteMode executeMode)
{
    pm::NotificationPlugin* plugin = pm::notificationPlugin(pm::Engine::current());
    if (!plugin) return;
    // One byte per channel, red highest: 255, 68, 68 gives 16711680 + 17408 + 68 = 16729156, which
    // is FF4444 in hexadecimal.
    const int colour = bgColor.r * 65536 + bgColor.g * 256 + bgColor.b; // alpha dropped
    // The plugin receives these by position, so their order and number are part of the contract.
    // The switches travel as 1 or 0.
    plugin->CallStatic(fullClassName, "SetNotification",
                       {id, delay * 10000, title, message, message, sound ? 1 : 0, vibrate ? 1 : 0,
                        lights ? 1 : 0, bigIcon, std::string("notify_icon_small"), colour,
                        static_cast<int>(executeMode), mainActivityClassName});
}

void ZNotificationMgr::ClearNotifications()
{
    pm::NotificationPlugin* plugin = pm::notificationPlugin(engine());
    if (!plugin) return;
    // Without a game manager this falls back to 1, the identifier AddNotification schedules under.
    const int id = ZGameMgr::instance ? ZGameMgr::instance->NOTIFICATION_ID : 1;
    plugin->CallStatic(fullClassName, "CancelNotification", {id});
}
