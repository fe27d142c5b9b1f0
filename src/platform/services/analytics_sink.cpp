// The analytics sink's place in the engine and the events' one-line JSON form.
#include "platform/services/analytics_sink.h"

#include <cmath>
#include <cstdio>

#include "platform/scene/engine.h"

namespace pm {
namespace {

void appendJsonString(std::string& out, std::string_view s)
{
    out += '"';
    for (const char ch : s)
    {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the control
        // character test below; as unsigned values they are copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (ch)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20)
            {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            }
            else
                out += ch;
        }
    }
    out += '"';
}

// std::visit picks the overload for the type the variant holds: strings are quoted and escaped,
// numbers written bare.
struct ValueWriter
{
    std::string& out;
    void operator()(const std::string& s) const { appendJsonString(out, s); }
    void operator()(int i) const { out += std::to_string(i); }
    void operator()(float f) const
    {
        if (!std::isfinite(f))
        {
            out += "null"; // JSON has no infinities
            return;
        }
        char buf[32];
        // Nine significant digits are enough to read the same float back; 0.1f is written as
        // 0.100000001.
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
        out += buf;
    }
};

} // namespace

// Parameters keep their order, and a repeated name is written again. AnalyticsLogSink::record()
// overwrites the first character with a stamp ending in a comma, so the text must start with the
// brace, directly followed by a member.
std::string analyticsEventJson(const AnalyticsEvent& event)
{
    std::string out = "{\"hook\":";
    appendJsonString(out, event.hook);
    for (const AnalyticsParam& p : event.params)
    {
        out += ',';
        appendJsonString(out, p.name);
        out += ':';
        std::visit(ValueWriter{out}, p.value);
    }
    out += '}';
    return out;
}

AnalyticsSink& installAnalyticsSink(Engine& engine, std::shared_ptr<AnalyticsSink> sink)
{
    return engine.services().provide<AnalyticsSink>(std::move(sink));
}

AnalyticsSink& analyticsSink(Engine& engine)
{
    if (AnalyticsSink* s = engine.services().find<AnalyticsSink>()) return *s;
    return installAnalyticsSink(engine, std::make_shared<NullAnalyticsSink>());
}

} // namespace pm
