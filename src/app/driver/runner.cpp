// Executing driver commands on the running game.
#include "app/driver/runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/driver/charshop_commands.h"
#include "app/driver/describe.h"
#include "app/driver/game_commands.h"
#include "app/driver/play_commands.h"
#include "app/driver/replay_commands.h"
#include "app/game_app.h"
#include "platform/backend/sdl/scene_renderer.h"
#include "platform/backend/sdl/text_audit.h"
#include "platform/files/confined_write.h"
#include "platform/log/log.h"
#include "platform/render2d/camera.h"
#include "platform/scene/engine.h"
#include "platform/services/fake_android_bridge.h"
#include "platform/services/fake_services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pm::driver {

namespace {

// One output line. Text that is not UTF-8 (a hand-edited store, a name read from a file)
// is written with replacement characters instead of ending the run.
std::string textOf(const nlohmann::json& j)
{
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The frame as it is now, at the engine's screen size, written below the current folder and
// never in the data folder (the store's files are there); a failure is a note and the run goes on.
void screenshot(GameApp& app, const std::string& file, int line, std::ostream& err)
{
    // The prefs file's folder is made absolute so that the comparison does not depend on how its
    // path was given.
    const std::vector<ForbiddenFolder> forbidden = {
        {std::filesystem::absolute(app.prefsFile()).parent_path(), "the game's data folder"}};
    // Checked before drawing, so a refused name costs no rendering. The write at the end is given
    // the same forbidden folder.
    if (std::string refused = checkFileBelowCurrentFolder(file, forbidden); !refused.empty())
    {
        err << "line " << line << ": screenshot '" << file << "' was not written: " << refused << '\n';
        return;
    }
    // The renderer's reason for a failure comes back in the note rather than as a log line
    // of its own; its other messages go on to the log.
    std::vector<LogEntry> entries;
    std::vector<uint8_t> png;
    bool drawn = false;
    {
        // The inner block ends the capture before the entries are written back to the log; still
        // inside it they would be captured again.
        LogCapture capture;
        drawn = renderScreenshot(app.engine(), app.engine().screenSize(), png);
        entries = capture.entries();
    }
    std::string reason;
    // Searched from the newest entry, so the last error becomes the reason. The index is unsigned:
    // testing before the decrement visits 2, 1, 0 for three entries and stops without wrapping.
    // The entry is erased so that it does not reach the log as well.
    if (!drawn)
        for (size_t i = entries.size(); i-- > 0;)
            if (entries[i].level == LogLevel::Error)
            {
                reason = std::move(entries[i].text);
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    for (const LogEntry& entry : entries)
        Log::write(entry.level, entry.text);
    // From here an empty reason means that the file was written. When drawing failed, the reason
    // found above is kept, and it may be empty if no error was logged.
    if (drawn)
        reason = writeFileBelowCurrentFolder(
            file, png,
            {{std::filesystem::absolute(app.prefsFile()).parent_path(), "the game's data folder"}});
    if (!drawn || !reason.empty())
        err << "line " << line << ": screenshot '" << file << "' was not written"
            << (reason.empty() ? "" : ": ") << reason << '\n';
}

// Each channel is clamped before scaling, so values outside 0 to 1 still give two digits. Red 1,
// green 0.5, blue 0, alpha 1 becomes #ff8000ff, as 0.5 * 255 = 127.5 rounds up to 128. The buffer
// holds the '#', eight digits and the closing zero.
std::string hexColour(Color c)
{
    char text[10];
    const auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

// Two decimals are kept: 4.537 becomes 453.7, rounds to 454 and comes back as 4.54.
float rounded(float v)
{
    return std::round(v * 100.0f) / 100.0f;
}

// Every stretch of label text on the screen now: its size, ink, backdrop and contrast.
nlohmann::json textAudit(Engine& engine)
{
    // The readings point at live labels, so their paths and texts are copied out here, before
    // another frame runs.
    std::vector<TextReading> readings;
    nlohmann::json texts = nlohmann::json::array();
    const bool drawn = auditText(engine, engine.screenSize(), readings);
    for (const TextReading& r : readings)
        texts.push_back({{"path", pathOf(r.label->gameObject())},
                         {"text", r.label->text()},
                         {"pixels", r.pixels},
                         {"bold", r.bold},
                         {"color", hexColour(r.color)},
                         {"behind", hexColour(r.behind)},
                         {"contrast", rounded(r.contrast)},
                         {"worstContrast", rounded(r.worstContrast)},
                         {"covered", rounded(r.covered)}});
    const Vec2 size = engine.screenSize();
    // A braced list whose elements are all pairs starting with a string becomes a JSON object, and
    // any other list an array. That is why screen, with its two integers, comes out as an array.
    // drawn tells an empty list of texts apart from a frame that could not be drawn.
    return {{"textAudit",
             {{"screen", {static_cast<int>(size.x), static_cast<int>(size.y)}},
              {"drawn", drawn},
              {"texts", std::move(texts)}}}};
}

} // namespace

// Press and lift are both fed without running a frame, so the script needs a frames or wait
// command afterwards for the game to react.
void Runner::touchAt(Vec2 screen)
{
    // Each touch is its own finger, so several in one frame all begin together.
    const int finger = m_nextFinger++;
    Input& input = m_app.engine().input();
    input.feedTouchDown(finger, screen);
    input.feedTouchUp(finger, screen);
}

// Unlike a tap, a drag runs frames itself: one after the press and one after each of the ten
// moves, eleven in all. From x 0 to x 100 the finger moves to 10, 20 and so on up to 100. The lift
// is fed after the last of these frames, so it waits for the next command that runs one.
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

// `out` is set only when the result is true. On false a note is already written, and the caller
// just leaves the touch out.
bool Runner::screenPointOf(const std::string& path, bool uiOnly, Vec2& out, int line)
{
    Engine& e = m_app.engine();
    GameObject* o = e.find(path);
    if (!o)
    {
        m_err << "line " << line << ": no active object at '" << path << "'; no touch\n";
        return false;
    }
    // A UI element is aimed at through the centre of its rectangle, converted by its root canvas.
    // A RectTransform without a root canvas falls through and is handled like an object of the
    // world.
    if (auto* rt = dynamic_cast<RectTransform*>(&o->transform()); rt && rt->rootCanvas())
    {
        out = rt->rootCanvas()->canvasToScreenPoint(rt->canvasRect().center());
        return true;
    }
    // press stops here, while tap-object goes on to look for the object through the camera.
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
    // The touch needs the screen position alone, so the depth in z is dropped.
    out = {s.x, s.y};
    return true;
}

nlohmann::json Runner::services()
{
    if (!m_app.fakes()) return nullptr;
    nlohmann::json j = describeServices(*m_app.fakes());
    j["analytics"] = describeAnalytics(*m_app.fakes()->analytics);
    // The android key is left out when there is no fake bridge, whereas missing fakes make the
    // whole answer null.
    if (const FakeAndroidBridge* bridge = m_app.androidFake()) j["android"] = describeAndroid(*bridge);
    return j;
}

void Runner::steerPermission(const Command& c)
{
    FakeServices* fakes = m_app.fakes();
    if (!fakes)
    {
        m_err << "line " << c.line
              << ": the game runs with the desktop's permissions; permission changes nothing\n";
        return;
    }
    FakePermissions& p = *fakes->permissions;
    // allow, deny and never choose the answer the fake is to give, while grant and revoke set the
    // state of the storage permission directly. The parser lets no other word through.
    if (c.text == "allow") p.setAnswer(FakePermissions::Answer::Allow);
    if (c.text == "deny") p.setAnswer(FakePermissions::Answer::Deny);
    if (c.text == "never") p.setAnswer(FakePermissions::Answer::DenyForever);
    if (c.text == "grant" || c.text == "revoke")
        p.setGranted(std::string(kWriteExternalStorage), c.text == "grant");
}

void Runner::steer(const Command& c)
{
    FakeServices* fakes = m_app.fakes();
    if (!fakes)
    {
        m_err << "line " << c.line << ": the game runs with the real network; "
              << (c.op == Op::Network ? "network" : "answer") << " changes nothing\n";
        return;
    }
    if (c.op == Op::Network)
    {
        // The last branch covers "on", the one word left after the parser's check.
        fakes->setNetwork(c.text == "off"       ? NetworkReachability::NotReachable
                          : c.text == "carrier" ? NetworkReachability::ReachableViaCarrierDataNetwork
                                                : NetworkReachability::ReachableViaLocalAreaNetwork);
        return;
    }
    switch (c.answer)
    {
    case AnswerKind::Status:
        // For an answer, count carries the HTTP status and seconds the delay. The last member is
        // the flag that the hang case sets.
        fakes->http->setAnswer(c.text, {c.count, c.body, c.seconds, false});
        break;
    case AnswerKind::Hang:
        fakes->http->setAnswer(c.text, {0, {}, 0, true});
        break;
    case AnswerKind::None:
        fakes->http->clearAnswer(c.text);
        break;
    }
}

// Commands run in order, and what goes wrong within a command is mostly a note. A failed restart,
// a game that is no longer running or a failed replay check ends the run early; the last of these
// returns kReplayDiverged, so the status is not limited to 0 and 1.
int Runner::run(const Script& script)
{
    for (const Command& c : script.commands)
    {
        if (!m_app.running()) return 1;
        // Fetched anew for each command, so that no reference is kept across a restart.
        Engine& e = m_app.engine();
        switch (c.op)
        {
        case Op::Frames:
            e.runFrames(c.count);
            break;
        case Op::Wait:
            // Seconds are turned into frames at 60 a second and rounded to the nearest: 0.5 gives
            // 30 frames, 0.01 gives 1 and 0.008 gives none.
            e.runFrames(static_cast<int>(std::lround(c.seconds * 60.0)));
            break;
        case Op::Tap:
        case Op::Touches:
            // tap carries one pair and touches up to sixteen. All of them are fed before another
            // frame runs.
            for (size_t i = 0; i + 1 < c.points.size(); i += 2)
                touchAt({c.points[i], c.points[i + 1]});
            break;
        case Op::TapObject:
        case Op::Press: {
            Vec2 p;
            // A missing object has been noted by screenPointOf, and the run goes on without the
            // touch.
            if (screenPointOf(c.text, c.op == Op::Press, p, c.line)) touchAt(p);
            break;
        }
        case Op::Key:
            // Down and up are fed together with no frame between them. To hold a key over several
            // frames a script uses keydown and keyup.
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
            // The active tree is searched first, so an active object wins over an inactive one at
            // the same path. If neither exists, the answer holds null, so each get still has its
            // line.
            if (!o) o = e.findIncludingInactive(c.text);
            if (o)
                j["object"] = describeObject(*o);
            else
                j["object"] = nullptr;
            m_out << textOf(j) << '\n';
            break;
        }
        case Op::Prefs:
            m_out << textOf(nlohmann::json{{"prefs", describePrefs()}}) << '\n';
            break;
        case Op::Dump: {
            nlohmann::json j = describeAll(e);
            j["services"] = services();
            m_out << textOf(nlohmann::json{{"dump", std::move(j)}}) << '\n';
            break;
        }
        case Op::Services:
            m_out << textOf(nlohmann::json{{"services", services()}}) << '\n';
            break;
        case Op::Permission:
            steerPermission(c);
            break;
        case Op::Network:
        case Op::Answer:
            steer(c);
            break;
        case Op::Screenshot:
            screenshot(m_app, c.text, c.line, m_err);
            break;
        case Op::TextAudit:
            m_out << textAudit(e).dump() << '\n';
            break;
        case Op::Restart: {
            std::string error;
            if (!m_app.restart(error))
            {
                m_err << "line " << c.line << ": the game could not start again: " << error << '\n';
                return 1;
            }
            // Finger numbers begin again with the restarted game, so the same commands give the
            // same numbers as in a fresh run.
            m_nextFinger = 1;
            break;
        }
        case Op::Quit:
            // A scripted quit ends the run with 0 and leaves the remaining commands unread, expect
            // checks included.
            m_app.shutdown();
            return 0;
        case Op::Drag:
            drag({c.points[0], c.points[1]}, {c.points[2], c.points[3]});
            break;
        case Op::Wheel:
            // The parser puts the notches into seconds, sign and fraction kept; the turn is
            // vertical only.
            e.input().feedScroll({0, static_cast<float>(c.seconds)}, {c.points[0], c.points[1]});
            break;
        case Op::Install:
        case Op::Uninstall:
            // Both commands share this case, and the operation itself decides whether the
            // application is marked as installed.
            if (FakeAndroidBridge* bridge = m_app.androidFake())
                bridge->setInstalled(c.text, c.op == Op::Install);
            else
                m_err << "line " << c.line << ": the game runs with the real Android bridge; " << c.text
                      << " is not installed by the script\n";
            break;
        case Op::Video:
        case Op::Signin:
            steerFake(e, c, m_err);
            break;
        case Op::CharShop:
            m_out << nlohmann::json{{"charshop", describeCharShop(e)}}.dump() << '\n';
            break;
        case Op::Posted:
            m_out << nlohmann::json{{"posted", describePosted(e)}}.dump() << '\n';
            break;
        case Op::Replay:
            // The first check that fails ends the run, so later commands do not act on a game that
            // has left its recording.
            if (const int status = runReplayCommand(m_app, c, m_err); status != 0) return status;
            // Of the replay verbs only store begins this way, as expect-store does not. It has
            // restarted the game, so finger numbers begin again as they do after restart.
            if (c.text.starts_with("store")) m_nextFinger = 1;
            break;
        case Op::Call:
            callOperation(c, m_err);
            break;
        case Op::Sounds:
            m_out << textOf(nlohmann::json{{"sounds", describeSounds(e)}}) << '\n';
            break;
        case Op::Analytics:
            m_out << textOf(nlohmann::json{{"analytics", m_app.fakes()
                                                             ? describeAnalytics(*m_app.fakes()->analytics)
                                                             : nullptr}})
                  << '\n';
            break;
        }
        // Flushed after every command, so that a program reading the output gets an answer before
        // the next command runs.
        m_out.flush();
        // Running is tested first, so that the engine of a stopped game is not asked.
        if (m_app.running() && m_app.engine().quitRequested()) // the game quit itself (the back key)
        {
            // A recording of a session the player ended this way still checks its last store.
            const int closing =
                runClosingChecks(script, static_cast<size_t>(&c - script.commands.data()) + 1, m_app, m_err);
            // Shut down only after the closing checks, because they read the store through the
            // app's engine. Without a failed check, a game that quits itself counts as success.
            m_app.shutdown();
            return closing;
        }
    }
    return 0;
}

} // namespace pm::driver
