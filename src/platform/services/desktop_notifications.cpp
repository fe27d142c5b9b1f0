// The desktop's reminder list.
#include "platform/services/desktop_notifications.h"

#include <algorithm>
#include <chrono>

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace pm {

namespace {

// Receives plugin calls by method name and keeps the reminders they ask for in one list.
// CallStatic adds and withdraws entries, and poll, run from a frame-end hook that install sets up,
// shows and removes those that are due. Due times are computed and compared on the same clock,
// m_now, so its starting point doesn't matter.
template <class T> const T* argAt(const std::vector<PluginArg>& args, size_t i)
{
    return i < args.size() ? std::get_if<T>(&args[i]) : nullptr;
}

} // namespace

NotificationPlugin* notificationPlugin(Engine& engine)
{
    return engine.services().find<NotificationPlugin>();
}

std::string pluginArgText(const PluginArg& arg)
{
    if (const auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
    if (const auto* l = std::get_if<int64_t>(&arg)) return std::to_string(*l);
    // The quotes tell the text "5" from the number 5. An argument that gets here must hold a
    // string, as std::get throws otherwise.
    return "\"" + std::get<std::string>(arg) + "\"";
}

DesktopNotifications::DesktopNotifications(std::function<double()> now, Shower show)
    : m_now(std::move(now)), m_show(std::move(show))
{}

void DesktopNotifications::CallStatic(const std::string& className, const std::string& method,
                                      const std::vector<PluginArg>& args)
{
    if (method == "SetNotification")
    {
        const int* id = argAt<int>(args, 0);
        const int64_t* delay = argAt<int64_t>(args, 1);
        const std::string* title = argAt<std::string>(args, 2);
        const std::string* message = argAt<std::string>(args, 3);
        // argAt gives null for a missing argument and for one of another type alike. No conversion
        // is made: an int in the delay's place is not an int64_t, and the call is ignored.
        if (args.size() != 13 || !id || !delay || !title || !message)
        {
            Log::warning("Reminders: " + className +
                         ".SetNotification needs 13 arguments (id, delay, title, "
                         "message, ...); call ignored");
            return;
        }
        // A delay of 600000 is 60 minutes, so that reminder is due 3600 seconds from now.
        const double minutes = static_cast<double>(*delay) / 10000.0;
        // A reminder with the same identifier is not replaced; both stay until they come due or
        // are cancelled together.
        m_pending.push_back({*id, m_now() + minutes * 60.0, *title, *message});
        Log::info("Reminders: \"" + *message + "\" in " + std::to_string(static_cast<int64_t>(minutes)) +
                  " minutes");
    }
    else if (method == "CancelNotification")
    {
        const int* id = argAt<int>(args, 0);
        if (!id) return;
        std::erase_if(m_pending, [&](const Reminder& r) { return r.id == *id; });
    }
    else
        Log::warning("Reminders: " + className + " has no operation " + method);
}

void DesktopNotifications::poll()
{
    if (m_pending.empty()) return;
    const double now = m_now();
    // erase returns the next element, so the loop steps on by itself only past reminders that are
    // kept. m_show must not add or cancel reminders, which could invalidate the iterator.
    for (auto it = m_pending.begin(); it != m_pending.end();)
    {
        if (it->dueAt > now)
        {
            ++it;
            continue;
        }
        if (!m_show || !m_show(it->title, it->message))
            Log::info("Reminder: " + it->title + " " + it->message);
        it = m_pending.erase(it);
    }
}

DesktopNotifications& DesktopNotifications::install(Engine& engine, Shower show)
{
    auto& plugin = engine.services().emplace<NotificationPlugin, DesktopNotifications>(
        [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        },
        std::move(show));
    engine.addFrameEndHook([&engine] {
        // The plugin is looked up on each frame instead of being captured, and one of another type
        // is left alone.
        if (auto* p = dynamic_cast<DesktopNotifications*>(notificationPlugin(engine))) p->poll();
    });
    return plugin;
}

} // namespace pm
