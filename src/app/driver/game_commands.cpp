/*
 * Runs the script's call command through the game's operation table, and copies the headless audio
 * log and the analytics sink into JSON arrays. Both readers walk their log from its first entry on
 * every query, so a repeated query lists the earlier entries again as long as the log still holds
 * them.
 */
#include "app/driver/game_commands.h"

#include <ostream>

#include "content/game_operations.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/scene/engine.h"
#include "platform/services/fake_analytics_sink.h"

namespace pm::driver {

void callOperation(const Command& c, std::ostream& err)
{
    std::vector<OperationValue> args(c.arguments.begin(), c.arguments.end());
    // An empty string means the call went through; any other text is the reason, noted without
    // ending the run.
    if (std::string refused = gameOperations().call(c.text, args); !refused.empty())
        err << "line " << c.line << ": " << refused << '\n';
}

nlohmann::json describeSounds(Engine& engine)
{
    auto* audio = dynamic_cast<HeadlessAudioBackend*>(findAudioBackend(engine));
    // Null tells a real sound device apart from a silent game, which gives an empty array.
    if (!audio) return nullptr;
    nlohmann::json out = nlohmann::json::array();
    for (size_t i = 0; i < audio->eventCount(); ++i)
    {
        const AudioEvent& ev = audio->event(i);
        if (ev.kind == AudioEventKind::Stop) continue;
        out.push_back({{"clip", ev.clip ? ev.clip->name() : std::string()},
                       {"frame", ev.frame},
                       {"pitch", ev.pitch},
                       {"volume", ev.volume}});
    }
    return out;
}

nlohmann::json describeAnalytics(const FakeAnalyticsSink& sink)
{
    nlohmann::json out = nlohmann::json::array();
    // Each event is parsed back from its JSON text so that it nests as a value, not as a quoted
    // string.
    for (const AnalyticsEvent& event : sink.events())
        out.push_back(nlohmann::json::parse(analyticsEventJson(event)));
    return out;
}

} // namespace pm::driver
