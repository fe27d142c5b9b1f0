// Executing driver commands on the running game.
#include "app/driver/runner.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/driver/describe.h"
#include "app/game_app.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/log/log.h"
#include "platform/render2d/camera.h"
#include "platform/scene/engine.h"
#include "platform/services/fake_android_bridge.h"
#include "platform/services/fake_http_client.h"
#include "platform/services/fake_reachability.h"
#include "platform/services/fake_url_opener.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace pm::driver {

namespace {

// The frame as it is now, at the engine's screen size; a failure is a note and the run goes on.
void screenshot(Engine& engine, const std::string& file, int line, std::ostream& err)
{
    // The renderer's reason for a failure comes back in the note rather than as a log line
    // of its own; its other messages go on to the log.
    std::vector<LogEntry> entries;
    bool written = false;
    {
        LogCapture capture;
        written = renderScreenshot(engine, engine.screenSize(), file);
        entries = capture.entries();
    }
    std::string reason;
    if (!written)
        for (size_t i = entries.size(); i-- > 0;)
            if (entries[i].level == LogLevel::Error)
            {
                reason = std::move(entries[i].text);
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    for (const LogEntry& entry : entries)
        Log::write(entry.level, entry.text);
    if (!written)
        err << "line " << line << ": screenshot '" << file << "' was not written"
            << (reason.empty() ? "" : ": ") << reason << '\n';
}

// The engine's fake for interface I, or nullptr with a note when a real service is in place.
template <class Fake, class I>
Fake* fakeOf(Engine& engine, I& service, const char* what, int line, std::ostream& err)
{
    (void)engine;
    auto* fake = dynamic_cast<Fake*>(&service);
    if (!fake) err << "line " << line << ": the " << what << " is not the driver's fake; nothing changed\n";
    return fake;
}

const char* stateName(FakeHttpClient::State state)
{
    switch (state)
    {
    case FakeHttpClient::State::Pending:
        return "pending";
    case FakeHttpClient::State::Answered:
        return "answered";
    case FakeHttpClient::State::Cancelled:
        return "cancelled";
    }
    return "pending";
}

// What the fakes recorded: links opened, activities started, HTTP requests and their ends.
nlohmann::json describeServices(Engine& engine)
{
    nlohmann::json j;
    j["opened"] = nlohmann::json::array();
    if (auto* opener = dynamic_cast<FakeUrlOpener*>(&urlOpener(engine)))
        for (const auto& o : opener->opened())
            j["opened"].push_back({{"url", o.url}, {"accepted", o.accepted}});
    j["started"] = nlohmann::json::array();
    j["installed"] = nlohmann::json::array();
    if (auto* bridge = dynamic_cast<FakeAndroidBridge*>(&androidBridge(engine)))
    {
        for (const AndroidIntent& intent : bridge->started())
            j["started"].push_back(
                {{"action", intent.action}, {"package", intent.package}, {"data", intent.data}});
        for (const std::string& id : bridge->installed())
            j["installed"].push_back(id);
    }
    j["requests"] = nlohmann::json::array();
    if (auto* http = dynamic_cast<FakeHttpClient*>(&httpClient(engine)))
        for (const auto& r : http->log())
            j["requests"].push_back({{"url", r.url},
                                     {"state", stateName(r.state)},
                                     {"status", r.response.status},
                                     {"error", std::string(toString(r.response.error))}});
    return j;
}

} // namespace

void Runner::touchAt(Vec2 screen)
{
    // Each touch is its own finger, so several in one frame all begin together.
    const int finger = m_nextFinger++;
    Input& input = m_app.engine().input();
    input.feedTouchDown(finger, screen);
    input.feedTouchUp(finger, screen);
}

void Runner::drag(Vec2 from, Vec2 to)
{
    const int finger = m_nextFinger++;
    Engine& e = m_app.engine();
    e.input().feedTouchDown(finger, from);
    e.runFrames(1);
    for (int i = 1; i <= kDragSteps; ++i)
    {
        const float k = static_cast<float>(i) / kDragSteps;
        e.input().feedTouchMove(finger, from + (to - from) * k);
        e.runFrames(1);
    }
    e.input().feedTouchUp(finger, to);
}

bool Runner::screenPointOf(const std::string& path, bool uiOnly, Vec2& out, int line)
{
    Engine& e = m_app.engine();
    GameObject* o = e.find(path);
    if (!o)
    {
        m_err << "line " << line << ": no active object at '" << path << "'; no touch\n";
        return false;
    }
    if (auto* rt = dynamic_cast<RectTransform*>(&o->transform()); rt && rt->rootCanvas())
    {
        out = rt->rootCanvas()->canvasToScreenPoint(rt->canvasRect().center());
        return true;
    }
    if (uiOnly)
    {
        m_err << "line " << line << ": '" << path << "' is not a UI element; no click\n";
        return false;
    }
    Camera* cam = Camera::main(e);
    if (!cam)
    {
        m_err << "line " << line << ": no camera to find '" << path << "' on screen; no touch\n";
        return false;
    }
    const Vec3 s = cam->worldToScreenPoint(o->transform().position());
    out = {s.x, s.y};
    return true;
}

int Runner::run(const Script& script)
{
    for (const Command& c : script.commands)
    {
        if (!m_app.running()) return 1;
        Engine& e = m_app.engine();
        switch (c.op)
        {
        case Op::Frames:
            e.runFrames(c.count);
            break;
        case Op::Wait:
            e.runFrames(static_cast<int>(std::lround(c.seconds * 60.0)));
            break;
        case Op::Tap:
        case Op::Touches:
            for (size_t i = 0; i + 1 < c.points.size(); i += 2)
                touchAt({c.points[i], c.points[i + 1]});
            break;
        case Op::TapObject:
        case Op::Press: {
            Vec2 p;
            if (screenPointOf(c.text, c.op == Op::Press, p, c.line)) touchAt(p);
            break;
        }
        case Op::Key:
            e.input().feedKeyDown(c.text == "escape" ? Key::Escape : Key::P);
            e.input().feedKeyUp(c.text == "escape" ? Key::Escape : Key::P);
            break;
        case Op::Pause:
            m_app.setPaused(c.flag);
            break;
        case Op::Focus:
            m_app.setFocused(c.flag);
            break;
        case Op::Get: {
            nlohmann::json j;
            j["get"] = c.text;
            GameObject* o = e.find(c.text);
            if (!o) o = e.findIncludingInactive(c.text);
            if (o)
                j["object"] = describeObject(*o);
            else
                j["object"] = nullptr;
            m_out << j.dump() << '\n';
            break;
        }
        case Op::Prefs:
            m_out << nlohmann::json{{"prefs", describePrefs()}}.dump() << '\n';
            break;
        case Op::Dump:
            m_out << nlohmann::json{{"dump", describeAll(e)}}.dump() << '\n';
            break;
        case Op::Screenshot:
            screenshot(e, c.text, c.line, m_err);
            break;
        case Op::Restart: {
            std::string error;
            if (!m_app.restart(error))
            {
                m_err << "line " << c.line << ": the game could not start again: " << error << '\n';
                return 1;
            }
            m_nextFinger = 1;
            break;
        }
        case Op::Quit:
            m_app.shutdown();
            return 0;
        case Op::Drag:
            drag({c.points[0], c.points[1]}, {c.points[2], c.points[3]});
            break;
        case Op::Wheel:
            e.input().feedScroll({0, static_cast<float>(c.seconds)}, {c.points[0], c.points[1]});
            break;
        case Op::Http:
            if (auto* http = fakeOf<FakeHttpClient>(e, httpClient(e), "HTTP client", c.line, m_err))
            {
                FakeHttpClient::Answer answer;
                answer.status = c.count;
                answer.hang = c.flag;
                http->setAnswer(c.text, answer);
            }
            break;
        case Op::Offline:
            if (auto* http = fakeOf<FakeHttpClient>(e, httpClient(e), "HTTP client", c.line, m_err))
                http->setOffline(c.flag);
            if (auto* net = fakeOf<FakeReachability>(e, reachability(e), "reachability", c.line, m_err))
                net->set(c.flag ? NetworkReachability::NotReachable
                                : NetworkReachability::ReachableViaLocalAreaNetwork);
            break;
        case Op::Install:
        case Op::Uninstall:
            if (auto* bridge =
                    fakeOf<FakeAndroidBridge>(e, androidBridge(e), "Android bridge", c.line, m_err))
                bridge->setInstalled(c.text, c.op == Op::Install);
            break;
        case Op::Services:
            m_out << nlohmann::json{{"services", describeServices(e)}}.dump() << '\n';
            break;
        }
        m_out.flush();
        if (m_app.running() && m_app.engine().quitRequested()) // the game quit itself (the back key)
        {
            m_app.shutdown();
            return 0;
        }
    }
    return 0;
}

} // namespace pm::driver
