// The notification plugin for tests and headless runs: records every call with its arguments.
#pragma once

#include "platform/services/notification_plugin.h"

namespace pm {

class FakeNotifications : public NotificationPlugin
{
public:
    struct Call
    {
        std::string className;
        std::string method;
        std::vector<PluginArg> args;
    };

    void CallStatic(const std::string& className, const std::string& method,
                    const std::vector<PluginArg>& args) override
    {
        m_calls.push_back({className, method, args});
    }

    const std::vector<Call>& calls() const { return m_calls; }

private:
    std::vector<Call> m_calls;
};

} // namespace pm
