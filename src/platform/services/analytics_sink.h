// Where the game's analytics hooks go. The default sink keeps nothing and sends nothing;
// tests and the driver install a recording one; a designer who wants to look at a play
// session opts in to the JSON-lines log in the data folder.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace pm {

class Engine;

struct AnalyticsParam
{
    std::string name;
    std::variant<std::string, int, float> value;
    bool operator==(const AnalyticsParam&) const = default;
};

struct AnalyticsEvent
{
    std::string hook; // the hook's own name, e.g. "SendLevelFail"
    std::vector<AnalyticsParam> params;
    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsSink
{
public:
    virtual ~AnalyticsSink() = default;
    virtual void record(const AnalyticsEvent& event) = 0;
};

// Keeps nothing, sends nothing.
class NullAnalyticsSink final : public AnalyticsSink
{
public:
    void record(const AnalyticsEvent&) override {}
};

// One JSON object per line: {"hook":"SendLevelFail","modeName":"mode0",...}.
std::string analyticsEventJson(const AnalyticsEvent& event);

// The engine's sink; the null sink is installed on first use.
AnalyticsSink& analyticsSink(Engine& engine);
AnalyticsSink& installAnalyticsSink(Engine& engine, std::shared_ptr<AnalyticsSink> sink);

} // namespace pm
