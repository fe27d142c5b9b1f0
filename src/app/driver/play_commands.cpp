// Steering and reading the play services' fakes.
#include "app/driver/play_commands.h"

#include <ostream>

#include "platform/scene/engine.h"
#include "platform/services/fake_game_services.h"
#include "platform/services/fake_notifications.h"
#include "platform/services/fake_video_ads.h"

namespace pm::driver {

namespace {

// dynamic_cast gives null both for a null pointer and for an implementation that is not Fake, so
// callers need one test for the two cases.
template <class Fake, class Service> Fake* fakeOf(Engine& engine)
{
    return dynamic_cast<Fake*>(engine.services().find<Service>());
}

nlohmann::json argJson(const PluginArg& arg)
{
    if (const auto* i = std::get_if<int>(&arg)) return *i;
    if (const auto* l = std::get_if<int64_t>(&arg)) return *l;
    // What is neither integer type must be a string here: std::get throws for anything else, so a
    // new alternative of PluginArg needs a branch above this line.
    return std::get<std::string>(arg);
}

} // namespace

void steerFake(Engine& engine, const Command& c, std::ostream& err)
{
    auto notFake = [&](const char* what) {
        err << "line " << c.line << ": " << what
            << " is not the headless fake; the command changes nothing\n";
    };
    switch (c.op)
    {
    case Op::Video:
        if (auto* ads = fakeOf<FakeVideoAds, VideoAds>(engine))
        {
            // Each word but unready also makes the ads ready, so finished after unready brings
            // them back. unready itself leaves the next result as it was set before.
            ads->setReady(c.text != "unready");
            if (c.text == "finished") ads->setNextResult(ShowResult::Finished);
            if (c.text == "skipped") ads->setNextResult(ShowResult::Skipped);
            if (c.text == "failed") ads->setNextResult(ShowResult::Failed);
        }
        else
            notFake("the video-ads service");
        break;
    case Op::Signin:
        if (auto* gs = fakeOf<FakeGameServices, GameServices>(engine))
            gs->setSignInSucceeds(c.flag);
        else
            notFake("the game-services platform");
        break;
    // The runner passes only Video and Signin here; any other operation falls through without a
    // note.
    default:
        break;
    }
}

nlohmann::json describePosted(Engine& engine)
{
    nlohmann::json j = nlohmann::json::object();
    nlohmann::json scores = nlohmann::json::array(), achievements = nlohmann::json::array(),
                   reminders = nlohmann::json::array(), videos = nlohmann::json::array();
    if (auto* gs = fakeOf<FakeGameServices, GameServices>(engine))
    {
        for (const auto& s : gs->scores())
            scores.push_back({{"leaderboard", s.leaderboard}, {"score", s.score}});
        for (const auto& a : gs->progress())
            achievements.push_back({{"id", a.id}, {"percent", a.percent}});
        // signIns is left out when the service is not the fake. The four lists at the end are put
        // in regardless, so an empty list means either that nothing was posted or that the service
        // is a real one.
        j["signIns"] = gs->signIns();
    }
    if (auto* n = fakeOf<FakeNotifications, NotificationPlugin>(engine))
        for (const auto& call : n->calls())
        {
            // Arguments keep their own types: integers become JSON numbers and texts become
            // strings, in the order of the call.
            nlohmann::json args = nlohmann::json::array();
            for (const PluginArg& a : call.args)
                args.push_back(argJson(a));
            reminders.push_back({{"class", call.className}, {"method", call.method}, {"args", args}});
        }
    if (auto* ads = fakeOf<FakeVideoAds, VideoAds>(engine))
        for (const auto& v : ads->shown())
            videos.push_back({{"placement", v.placement}, {"result", showResultName(v.result)}});
    j["scores"] = scores;
    j["achievements"] = achievements;
    j["notifications"] = reminders;
    j["videos"] = videos;
    return j;
}

} // namespace pm::driver
