// Scene loading: the previous scene's objects are hidden and destroyed, objects marked
// DontDestroyOnLoad survive, and a load asked for mid-frame waits for the end of the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace pm {
namespace {

using CallLog = std::vector<std::string>;

// Writes its calls into a shared log as "tag.call@frame".
class Recorder : public Component
{
public:
    // Keeps the log's address, so the log must outlive the engine. The tests declare the log
    // before the engine, and locals are destroyed in reverse order.
    Recorder(CallLog& log, std::string tag) : m_log(&log), m_tag(std::move(tag)) {}

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* call)
    {
        // The frame count is 0 until runFrames is first called, so calls made during a first
        // loadSceneNow end in "@0" and those of the first frame in "@1".
        m_log->push_back(m_tag + "." + call + "@" + std::to_string(engine().time().frameCount()));
    }
    CallLog* m_log;
    std::string m_tag;
};

// Asks for a scene load from its update on a given frame.
class Loader : public Component
{
public:
    Loader(std::string scene, long long frame) : m_scene(std::move(scene)), m_frame(frame) {}

protected:
    void update() override
    {
        // Compares for equality, so the request is made in that one frame and not repeated. The
        // scene is swapped later, and the rest of the frame still runs on the old one.
        if (engine().time().frameCount() == m_frame) engine().loadScene(m_scene);
    }

private:
    std::string m_scene;
    long long m_frame;
};

// Marks its own object to survive scene loads as soon as it is created, as singletons do.
class Persistent : public Component
{
protected:
    // This takes the object out of the scene's roots while the engine is still going through them
    // to wake them.
    void awake() override { engine().dontDestroyOnLoad(gameObject()); }
};

// Hands over to another scene from its awake, as a start gate with nothing to show does.
class GateOnAwake : public Component
{
public:
    explicit GateOnAwake(std::string scene) : m_scene(std::move(scene)) {}

protected:
    // Runs inside the engine's own loadSceneNow call, when the objects after this one may not be
    // awake yet, so the request has to wait.
    void awake() override { engine().loadScene(m_scene); }

private:
    std::string m_scene;
};

// A nested load must not cut the outer one short. "Later" comes after the gate in the scene, so
// its awake and onEnable show that the gate's scene was started to its end.
TEST(SceneLoad, ALoadAskedForWhileASceneStartsFollowsOnceItHasStarted)
{
    CallLog log;
    Engine engine;
    engine.registerScene("Gate", [&](Engine& e, Scene&) {
        e.createObject("Gate").addComponent<GateOnAwake>("Game");
        e.createObject("Later").addComponent<Recorder>(log, "later");
    });
    engine.registerScene(
        "Game", [&](Engine& e, Scene&) { e.createObject("Egg").addComponent<Recorder>(log, "egg"); });

    // One call covers both loads: no frame is run here, yet "Game" is active when it returns.
    // Every entry therefore carries frame 0, and "later" is torn down without a start or update.
    engine.loadSceneNow("Gate");
    // The gate's scene started whole before it went; the game scene came straight after.
    const CallLog expected{"later.awake@0",     "later.onEnable@0", "later.onDisable@0",
                           "later.onDestroy@0", "egg.awake@0",      "egg.onEnable@0"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(engine.activeScene().name(), "Game");
    EXPECT_EQ(engine.find("Gate"), nullptr);
    EXPECT_EQ(engine.sceneCount(), 2u);
}

// Follows one load from both sides: what the old scene's objects are told, in what order, and what
// a persistent object goes on doing afterwards.
TEST(SceneLoad, UnloadsThePreviousSceneAndKeepsPersistentObjects)
{
    CallLog log;
    Engine engine;
    engine.registerScene("Menu", [&](Engine& e, Scene&) {
        GameObject& menu = e.createObject("Menu");
        menu.addComponent<Recorder>(log, "menu");
        e.createObject("Button", &menu.transform()).addComponent<Recorder>(log, "button");
        GameObject& music = e.createObject("Music");
        GameObject& speaker = e.createObject("Speaker", &music.transform());
        speaker.addComponent<Recorder>(log, "speaker");
    });
    engine.registerScene(
        "Game", [&](Engine& e, Scene&) { e.createObject("Egg").addComponent<Recorder>(log, "egg"); });

    engine.loadSceneNow("Menu");
    engine.dontDestroyOnLoad(*engine.find("Music/Speaker")); // moves its root along
    // The Ref turns false once its object is destroyed, which is checked after the load. A plain
    // pointer would dangle there.
    const Ref<GameObject> button = engine.find("Menu/Button");
    // Uses up the first frame, so that the menu and speaker have had their start calls before the
    // log is cleared.
    engine.runFrames(1);
    log.clear();

    engine.loadSceneNow("Game");
    // The whole tree is disabled before any of it is destroyed, parent before child in both
    // passes, and the new scene wakes after that. The speaker logs nothing, since it is neither
    // disabled nor woken again.
    const CallLog expected{"menu.onDisable@1",   "button.onDisable@1", "menu.onDestroy@1",
                           "button.onDestroy@1", "egg.awake@1",        "egg.onEnable@1"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(engine.activeScene().name(), "Game");
    EXPECT_FALSE(button);
    ASSERT_NE(engine.find("Music/Speaker"), nullptr);
    EXPECT_EQ(engine.find("Music")->scene(), &engine.persistentScene());
    EXPECT_EQ(engine.find("Music/Speaker")->scene(), &engine.persistentScene());
    // The two are "Game" and the persistent scene; "Menu" is no longer counted.
    EXPECT_EQ(engine.sceneCount(), 2u);

    log.clear();
    engine.runFrames(1);
    // The egg was woken in frame 1 but gets its start in frame 2, ahead of all updates. The
    // speaker has no second start, and the persistent scene's objects update before those of the
    // active scene.
    const CallLog next{"egg.start@2", "speaker.update@2", "egg.update@2", "speaker.lateUpdate@2",
                       "egg.lateUpdate@2"};
    EXPECT_EQ(log, next);
}

TEST(SceneLoad, LoadAskedMidFrameWaitsForTheEndOfTheFrame)
{
    CallLog log;
    Engine engine;
    engine.registerScene("Menu", [&](Engine& e, Scene&) {
        GameObject& menu = e.createObject("Menu");
        // The loader is added before the recorder, so the request is already made when the
        // recorder's update runs in frame 2. An immediate swap would lose "menu.update@2".
        menu.addComponent<Loader>("Game", 2);
        menu.addComponent<Recorder>(log, "menu");
    });
    engine.registerScene(
        "Game", [&](Engine& e, Scene&) { e.createObject("Egg").addComponent<Recorder>(log, "egg"); });
    engine.loadSceneNow("Menu");
    engine.runFrames(1);
    log.clear();

    engine.runFrames(1);
    // The swap happens within frame 2, after lateUpdate. The egg wakes in that same frame but has
    // no start or update in it.
    const CallLog expected{"menu.update@2",    "menu.lateUpdate@2", "menu.onDisable@2",
                           "menu.onDestroy@2", "egg.awake@2",       "egg.onEnable@2"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(engine.activeScene().name(), "Game");
}

// When "Manager" leaves the scene during its awake, the roots behind it move up one place. A walk
// by position would then step over "Next", so the log must show both later objects waking exactly
// once and in order.
TEST(SceneLoad, ObjectMadePersistentDuringAwakeDoesNotHideTheNextRoot)
{
    CallLog log;
    Engine engine;
    engine.registerScene("Start", [&](Engine& e, Scene&) {
        e.createObject("Manager").addComponent<Persistent>();
        e.createObject("Next").addComponent<Recorder>(log, "next");
        e.createObject("Last").addComponent<Recorder>(log, "last");
    });
    engine.loadSceneNow("Start");
    const CallLog expected{"next.awake@0", "next.onEnable@0", "last.awake@0", "last.onEnable@0"};
    EXPECT_EQ(log, expected);
    ASSERT_NE(engine.find("Manager"), nullptr);
    EXPECT_EQ(engine.find("Manager")->scene(), &engine.persistentScene());
}

// While a builder runs, its objects are not woken, as "built" comes first in the log. An object
// that has already moved to the persistent scene must still be woken by this load, here after the
// scene's own egg.
TEST(SceneLoad, ObjectMadePersistentWhileTheSceneIsBuiltStartsWithTheScene)
{
    CallLog log;
    Engine engine;
    engine.registerScene("Start", [&](Engine& e, Scene&) {
        GameObject& audio = e.createObject("Audio"); // a manager made by the builder
        audio.addComponent<Recorder>(log, "audio");
        e.dontDestroyOnLoad(audio);
        e.createObject("Egg").addComponent<Recorder>(log, "egg");
        log.push_back("built");
    });
    engine.loadSceneNow("Start");
    const CallLog expected{"built", "egg.awake@0", "egg.onEnable@0", "audio.awake@0", "audio.onEnable@0"};
    EXPECT_EQ(log, expected);
    ASSERT_NE(engine.find("Audio"), nullptr);
    EXPECT_EQ(engine.find("Audio")->scene(), &engine.persistentScene());
}

// Leaves something behind when destroyed, as an egg leaves its shell pieces.
class Spawner : public Component
{
public:
    explicit Spawner(CallLog& log) : m_log(&log) {}

protected:
    // Creates an object in the middle of an unload, so the engine must cope with its scenes
    // gaining objects while it empties them.
    void onDestroy() override { engine().createObject("Shell").addComponent<Recorder>(*m_log, "shell"); }

private:
    CallLog* m_log;
};

// Two scenes are loaded side by side and each leaves a shell behind when its spawner is destroyed.
// Neither shell may survive into "Next".
TEST(SceneLoad, ObjectsCreatedWhileUnloadingAreUnloadedToo)
{
    CallLog log;
    Engine engine;
    engine.buildScene("Back", [&](Engine& e, Scene&) { e.createObject("Egg").addComponent<Spawner>(log); });
    engine.buildScene("Front", [&](Engine& e, Scene&) { e.createObject("Nest").addComponent<Spawner>(log); });
    engine.registerScene("Next", [](Engine& e, Scene&) { e.createObject("Board"); });
    engine.runFrames(1);

    engine.loadSceneNow("Next");
    EXPECT_EQ(engine.find("Shell"), nullptr);
    // "Board" has no components, so zero means that both spawners and both shells' recorders are
    // gone.
    EXPECT_EQ(engine.liveComponentCount(), 0u);
    // Each shell goes through its whole short life before the next one appears: two shells with
    // four calls each give eight entries. There is no start, because no frame runs in between.
    const CallLog expected{"shell.awake@1", "shell.onEnable@1", "shell.onDisable@1", "shell.onDestroy@1",
                           "shell.awake@1", "shell.onEnable@1", "shell.onDisable@1", "shell.onDestroy@1"};
    EXPECT_EQ(log, expected);
    // Further frames would bring out a start or update from a shell that was still registered
    // somewhere.
    engine.runFrames(2);
    EXPECT_EQ(log.size(), expected.size());
}

// A name that was not registered must leave the current scene loaded. The frame is run so that a
// request held back until its end would also show its effect.
TEST(SceneLoad, UnknownSceneIsAnErrorAndChangesNothing)
{
    LogCapture capture;
    Engine engine;
    engine.registerScene("Menu", [](Engine& e, Scene&) { e.createObject("Menu"); });
    engine.loadSceneNow("Menu");
    engine.loadScene("Mneu");
    engine.runFrames(1);
    EXPECT_EQ(capture.count(LogLevel::Error, "Scene 'Mneu' is not registered"), 1);
    EXPECT_EQ(engine.activeScene().name(), "Menu");
    EXPECT_NE(engine.find("Menu"), nullptr);
    EXPECT_FALSE(engine.hasScene("Mneu"));
}

TEST(SceneLoad, UnloadAllDestroysPersistentObjectsToo)
{
    CallLog log;
    Engine engine;
    GameObject& keeper = engine.createObject("Keeper");
    keeper.addComponent<Recorder>(log, "keep");
    engine.dontDestroyOnLoad(keeper);
    engine.createObject("Egg").addComponent<Recorder>(log, "egg");
    // Drops the awake and onEnable entries of both objects, so that what follows counts the
    // teardown alone.
    log.clear();
    engine.unloadAll();
    // Two objects with onDisable and onDestroy each make four entries.
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(engine.find("Keeper"), nullptr);
    EXPECT_EQ(engine.liveComponentCount(), 0u);
    EXPECT_EQ(engine.persistentScene().rootCount(), 0u);
}

} // namespace
} // namespace pm
