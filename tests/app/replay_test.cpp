// A session played in the game's window (SDL's dummy video driver, events pushed through
// SDL's own queue) and recorded, then replayed headless from another empty data folder:
// the replay ends with the same store, and a recording that no longer matches the game
// stops at the frame where a key first differs, naming it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <variant>

#include "app/driver/describe.h"
#include "app/driver/replay_commands.h"
#include "app/driver/runner.h"
#include "app/driver/script.h"
#include "app/game_app.h"
#include "app/replay/recorder.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render2d/camera.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// PM_ASSETS wins when it is set; otherwise the path is relative, so the tests then have to be
// started from a folder that holds "assets".
fs::path assetsDir()
{
    const char* dir = std::getenv("PM_ASSETS");
    return dir ? fs::path(dir) : fs::path("assets");
}

// Each test calls recordSession() to play and record in a window, then replay() to feed that text
// to a second GameApp in a different data folder. Both leave the store they ended with in a
// member, so a test can compare the two once both games are shut down.
class Replay : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // An "offscreen" choice from outside is kept and any other value is replaced by "dummy".
        // This runs before the first test because SDL reads the variable when its video starts,
        // and setting it later would change nothing.
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!driver || std::strcmp(driver, "offscreen") != 0) setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    // Removes the data folders of both runs. The GameApp objects are locals of the helpers, so
    // they are already destroyed when this runs.
    ~Replay() override { fs::remove_all(m_root); }

    AppOptions options(const std::string& name)
    {
        AppOptions o;
        o.dataDir = m_root / name;
        o.assetsDir = assetsDir();
        // The recorder is given the same seed, 3, and replay() takes its seed from the recording's
        // header; the three have to agree or the games would draw different random numbers.
        o.seed = 3;
        return o;
    }

    // Plays a short session in the window and returns its recording; `m_recordedStore` is the
    // store it ended with.
    std::string recordSession()
    {
        GameApp app(options("recorded"));
        std::string error;
        std::unique_ptr<pm::SdlBackend> backend = pm::SdlBackend::open(error);
        if (!backend)
        {
            ADD_FAILURE() << error;
            return {};
        }
        if (!app.boot(error, std::move(backend), std::make_unique<pm::SimulatedClock>()))
        {
            ADD_FAILURE() << error;
            return {};
        }
        // Drops what SDL queued while the window was opening, so the session starts with the
        // events pushed below and nothing else.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pm::Engine& e = app.engine();
        std::ostringstream out;
        pm::replay::SessionRecorder recorder(out, e, 3);
        e.input().setListener(&recorder);
        // Each engine step is followed by frameDone(), which keeps the recorder's frames in line
        // with the engine's. The loop ends early once a quit is requested, so no frame is recorded
        // past the point where the real window would have closed.
        auto frames = [&](int n) {
            for (int i = 0; i < n && !e.quitRequested(); ++i) // as the window's loop runs
            {
                e.step();
                recorder.frameDone();
            }
        };
        // Press and release fall in different frames, so the game sees the button held for a
        // frame. One click takes five frames: one after the press and four after the release.
        auto click = [&](pm::Vec2 at) {
            push(mouse(SDL_MOUSEBUTTONDOWN, at));
            frames(1);
            push(mouse(SDL_MOUSEBUTTONUP, at));
            frames(4);
        };

        // The click lands on the centre of the object's rectangle, converted from canvas to screen
        // pixels, so it follows the layout. A path that is not found gives false without a click,
        // which is how the tutorial loop below learns that its last page is gone.
        auto clickOn = [&](const char* path) {
            pm::GameObject* o = e.find(path);
            if (!o) return false;
            auto* rt = dynamic_cast<pm::RectTransform*>(&o->transform());
            click(rt->rootCanvas()->canvasToScreenPoint(rt->canvasRect().center()));
            frames(40);
            return true;
        };

        // The first start: the consent's box and OK, then the tutorial's pages.
        frames(30);
        EXPECT_TRUE(clickOn("ConsentCanvas/ConsentScreen/Card/AcceptToggle"));
        EXPECT_TRUE(clickOn("ConsentCanvas/ConsentScreen/Card/OkButton"));
        frames(60);
        // Ends when the button can no longer be found; the limit of ten keeps a screen that never
        // closes from looping for good.
        for (int page = 0; page < 10 && clickOn("TutorialCanvas/WelcomeScreen/Card/Button"); ++page)
        {}
        if (!GameScene::instance || e.find("TutorialCanvas/WelcomeScreen") ||
            e.find("ConsentCanvas/ConsentScreen"))
        {
            ADD_FAILURE() << "the clicks did not get past the first start";
            return {};
        }
        // The egg lives in the world and not on a canvas, so its screen point comes from the main
        // camera.
        const pm::Vec3 egg = pm::Camera::main(e)->worldToScreenPoint(
            GameScene::instance->eggController()->m_eggTransform->position());
        for (int i = 0; i < 30; ++i)
            click({egg.x + static_cast<float>(i % 5) * 7.0f, egg.y});
        // A finger held and moved, and the window losing and regaining focus.
        push(mouse(SDL_MOUSEBUTTONDOWN, {egg.x, egg.y}));
        frames(2);
        push(motion({egg.x + 30, egg.y + 10}));
        frames(2);
        push(mouse(SDL_MOUSEBUTTONUP, {egg.x + 30, egg.y + 10}));
        frames(20);
        // The focus change does not go through SDL's queue here, so the recorder is told by hand,
        // each time before the app itself.
        recorder.focus(false);
        app.setFocused(false);
        frames(10);
        recorder.focus(true);
        app.setFocused(true);
        frames(61);
        // The back key on the egg screen: the game quits, and the session ends with it.
        push(keyEvent(SDL_KEYDOWN));
        push(keyEvent(SDL_KEYUP));
        // Thirty is an upper limit: frames() stops at the step in which the escape key makes the
        // engine ask to quit.
        frames(30);
        EXPECT_TRUE(e.quitRequested());
        // The order matters: the recording is finished while the engine still runs, the listener
        // is taken off before the recorder goes out of scope, and the store is read from disk
        // after the shutdown.
        recorder.finish();
        e.input().setListener(nullptr);
        app.shutdown();
        m_recordedStore = storeFile("recorded");
        return out.str();
    }

    // The store as the game left it on disk.
    json storeFile(const std::string& name)
    {
        // Every entry keeps its own type in the JSON, number or string, so comparing two stores
        // also notices a value whose type changed.
        pm::PrefsStore store;
        EXPECT_TRUE(store.open(m_root / name / "prefs.db"));
        json j = json::object();
        for (const auto& entry : store.all())
            std::visit([&](const auto& v) { j[entry.first] = v; }, entry.second);
        store.close();
        return j;
    }

    // Replays into a new empty data folder: the exit status and what it wrote on standard error.
    int replay(const std::string& recording, const std::string& name, std::string& err)
    {
        // Seed and screen size come from the recording, because its pointer positions are pixels
        // of that screen and would miss their targets on another size.
        uint64_t seed = 0;
        int w = 0, h = 0;
        EXPECT_TRUE(pm::replay::SessionRecorder::readHeader(recording, seed, w, h));
        AppOptions o = options(name);
        o.seed = seed;
        o.screen = {static_cast<float>(w), static_cast<float>(h)};
        // A script that does not parse returns -1 before any game is started.
        const pm::driver::ParseResult parsed = pm::driver::parseScript(recording);
        if (parsed.error)
        {
            ADD_FAILURE() << "line " << parsed.error->line << ": " << parsed.error->message;
            return -1;
        }
        GameApp app(o);
        std::string error;
        // Booted without a backend, unlike the recorded game, which was handed the SDL one.
        if (!app.boot(error))
        {
            ADD_FAILURE() << error;
            return -1;
        }
        std::ostringstream out, errs;
        pm::driver::Runner runner(app, out, errs);
        const int status = runner.run(parsed.script);
        err = errs.str();
        app.shutdown();
        m_replayedStore = storeFile(name);
        return status;
    }

    static SDL_Event mouse(SDL_EventType type, pm::Vec2 at)
    {
        SDL_Event ev{};
        ev.type = type;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.button.clicks = 1;
        // Positions are cut to whole pixels, as SDL carries them: 540.7 becomes 540.
        ev.button.x = static_cast<int>(at.x);
        ev.button.y = static_cast<int>(at.y);
        return ev;
    }
    static SDL_Event motion(pm::Vec2 at)
    {
        SDL_Event ev{};
        ev.type = SDL_MOUSEMOTION;
        // The left button is marked as held, which makes this a drag and not a hover.
        ev.motion.state = SDL_BUTTON_LMASK;
        ev.motion.x = static_cast<int>(at.x);
        ev.motion.y = static_cast<int>(at.y);
        return ev;
    }
    static SDL_Event keyEvent(SDL_EventType type)
    {
        SDL_Event ev{};
        ev.type = type;
        ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        ev.key.keysym.sym = SDLK_ESCAPE;
        return ev;
    }
    // SDL_PushEvent gives 1 when the event is queued, 0 when a filter drops it and a negative
    // number on an error, so anything but 1 fails. The assertion leaves this helper, not the
    // session that called it.
    static void push(SDL_Event ev) { ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError(); }

    // The process id keeps test processes running side by side out of each other's folders.
    fs::path m_root = fs::temp_directory_path() / ("pm_replay_test_" + std::to_string(::getpid()));
    json m_recordedStore, m_replayedStore;
};

TEST_F(Replay, AWindowSessionReplaysHeadlessToTheSameStore)
{
    const std::string recording = recordSession();
    ASSERT_FALSE(recording.empty());
    EXPECT_EQ(m_recordedStore.at("PrivacyOk"), 1);
    EXPECT_EQ(m_recordedStore.at("TutorialDone"), 1);
    EXPECT_GE(m_recordedStore.at("EggLikes").get<int>(), 30) << "the clicks on the egg were likes";
    // The leading newline ties each piece to the start of a line, so "up 0" cannot match inside
    // another word.
    for (const char* line : {"\ndown 0 ", "\nmove 0 ", "\nup 0 ", "\nfocus off\n", "\nkeydown escape\n",
                             "\nexpect EggLikes ", "\nexpect-store {"})
        EXPECT_NE(recording.find(line), std::string::npos) << line;

    std::string err;
    EXPECT_EQ(replay(recording, "replayed", err), 0) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(m_replayedStore, m_recordedStore);
}

TEST_F(Replay, ARecordingThatNoLongerMatchesSaysWhereItDiverged)
{
    std::string recording = recordSession();
    ASSERT_FALSE(recording.empty());
    // One click on the egg fewer: the likes stay one behind from that frame on.
    const size_t click = recording.find("\ndown 0 ", recording.find("\nexpect TutorialDone"));
    ASSERT_NE(click, std::string::npos);
    // The search began after the tutorial was done, so this is a click on the egg. The cut runs
    // from the newline before "down" up to, but not including, the one that ends the "up" line, so
    // the lines on either side stay separate.
    const size_t upEnd = recording.find('\n', recording.find("\nup 0 ", click) + 1);
    recording.erase(click, upEnd - click);

    std::string err;
    EXPECT_EQ(replay(recording, "diverged", err), pm::driver::kReplayDiverged);
    // The message is checked in pieces, leaving out the frame number and the two values, which
    // depend on the session.
    EXPECT_NE(err.find(", frame "), std::string::npos) << err;
    EXPECT_NE(err.find(": EggLikes is "), std::string::npos) << err;
    EXPECT_NE(err.find(", the recording has "), std::string::npos) << err;
}

TEST(ReplayScript, BadReplayLinesNameTheirFault)
{
    struct Case
    {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"down 1 2", "down: takes FINGER X Y"},
        {"up x 2 3", "up: 'x' is not a finger number"},
        {"move 1 2 east", "move: X and Y are numbers of pixels"},
        {"keydown tab", "keydown: 'tab' is not escape, p, f11, space or return"},
        {"scroll 1 2 3", "scroll: takes X Y DX DY"},
        {"store [1]", "store: the store is not a JSON object"},
        {"expect EggLikes", "expect: takes KEY VALUE"},
        {"expect EggLikes {}", "expect: the value is not a JSON number or string, or none"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        const pm::driver::ParseResult r = pm::driver::parseScript(std::string("frames 1\n") + c.line + "\n");
        ASSERT_TRUE(r.error);
        // A valid line stands before the bad one, so 2 shows that lines are counted from one and
        // that the good line was passed.
        EXPECT_EQ(r.error->line, 2);
        EXPECT_EQ(r.error->message, c.error);
    }
    // The accepted forms: a negative scroll step, "none" for an absent key, and a quoted string as
    // a value.
    EXPECT_FALSE(
        pm::driver::parseScript("down 1 2 3\nkeyup p\nscroll 1 2 0 -1\nexpect A none\nexpect B \"x\"\n")
            .error);
}

} // namespace
