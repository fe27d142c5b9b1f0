// The local-notification plugin: static operations called by class name with a list of
// arguments ("SetNotification", "CancelNotification"). The plugin decides how a delay
// becomes a firing time and what happens to reminders that share an identifier.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace pm {

class Engine;

using PluginArg = std::variant<int, int64_t, std::string>;

class NotificationPlugin
{
public:
    virtual ~NotificationPlugin() = default;
    // Calls the static operation `method` of the class `className`.
    virtual void CallStatic(const std::string& className, const std::string& method,
                            const std::vector<PluginArg>& args) = 0;
};

// The installed service, or nullptr.
NotificationPlugin* notificationPlugin(Engine& engine);

// One argument as JSON-like text: numbers bare, texts quoted.
std::string pluginArgText(const PluginArg& arg);

} // namespace pm
