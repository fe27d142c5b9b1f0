// The order of component calls: each scenario records the calls of its components into
// one log ("tag.call@frame") and compares it with the order the game code relies on.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace pm {
namespace {

using CallLog = std::vector<std::string>;

// Optional actions a scenario runs from inside a component's calls.
struct Hooks
{
    // Either action may be empty; calling an empty std::function throws, so Recorder tests each
    // one before running it.
    std::function<void(Component&)> awake;
    std::function<void(Component&)> update;
};
Hooks onAwake(std::function<void(Component&)> f)
{
    return {std::move(f), {}};
}
Hooks onUpdate(std::function<void(Component&)> f)
{
    return {{}, std::move(f)};
}

// Writes every call it receives into the shared log, stamped with the frame number.
class Recorder : public Behaviour<Recorder>
{
public:
    // The log is borrowed, not owned: it must outlive every component that can still be called,
    // including calls made while the engine is torn down.
    Recorder(CallLog& log, std::string tag, Hooks hooks = {})
        : m_log(&log), m_tag(std::move(tag)), m_hooks(std::move(hooks))
    {}

protected:
    void awake() override
    {
        // Noted before the action runs, so calls caused by the action come after this one in the
        // log. With "a" creating "kid" in its awake, the log reads a.awake, kid.awake, and not the
        // other way round.
        note("awake");
        if (m_hooks.awake) m_hooks.awake(*this);
    }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override
    {
        note("update");
        if (m_hooks.update) m_hooks.update(*this);
    }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause(true)" : "pause(false)"); }
    void onApplicationFocus(bool focused) override { note(focused ? "focus(true)" : "focus(false)"); }

private:
    // Builds one entry from the tag, the call and the frame number at this moment: tag "a1" and
    // call "awake" before any frame give "a1.awake@0". Between frames the number stays at that of
    // the last frame run, so a call made after runFrames(2) is stamped @2.
    void note(const char* call)
    {
        m_log->push_back(m_tag + "." + call + "@" + std::to_string(engine().time().frameCount()));
    }

    CallLog* m_log;
    std::string m_tag;
    Hooks m_hooks;
};

// The calls of one plain frame for components that have already started.
void expectFrame(CallLog& out, long long frame, std::initializer_list<const char*> tags)
{
    // All updates come before the first lateUpdate: frame 1 with {"a", "b"} gives a.update@1,
    // b.update@1, a.lateUpdate@1, b.lateUpdate@1. The order of the tags matters, and start calls
    // are not added, so a scenario lists those itself beforehand.
    const std::string at = "@" + std::to_string(frame);
    for (const char* t : tags)
        out.push_back(std::string(t) + ".update" + at);
    for (const char* t : tags)
        out.push_back(std::string(t) + ".lateUpdate" + at);
}

// One row of the table: what the scenario does and the calls it must produce.
struct Scenario
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // Receives a new engine and an empty log. Actions inside it capture its locals by reference,
    // so every frame or load that fires them has to run before this function returns.
    std::function<void(Engine&, CallLog&)> run;
    // A function and not a plain list, so that a row can append whole frames with expectFrame.
    std::function<CallLog()> expected;
};

const Scenario kScenarios[] = {
    {"SceneObjectsStartTogetherAfterTheBuild",
     [](Engine& e, CallLog& log) {
         // Nothing wakes while the build function runs, which is why the "built" marker comes
         // first in the expected log. Afterwards each component gets awake and onEnable as a pair
         // before the next one is touched, with B's component following those of its parent A.
         e.buildScene("Level", [&](Engine& en, Scene&) {
             GameObject& a = en.createObject("A");
             a.addComponent<Recorder>(log, "a1");
             a.addComponent<Recorder>(log, "a2");
             GameObject& b = en.createObject("B", &a.transform());
             b.addComponent<Recorder>(log, "b");
             GameObject& c = en.createObject("C");
             c.addComponent<Recorder>(log, "c");
             c.setActive(false); // switching inside the build changes nothing until it ends
             c.setActive(true);
             GameObject& off = en.createObject("Off");
             off.addComponent<Recorder>(log, "off");
             // Still inactive when the build ends, so "off" has no entry at all in the expected
             // calls.
             off.setActive(false);
             log.push_back("built");
         });
         e.runFrames(1);
     },
     [] {
         // The wake-up calls carry @0 because no frame has run yet. In frame 1 all four start
         // calls come before the first update.
         CallLog x{"built",      "a1.awake@0",   "a1.onEnable@0", "a2.awake@0",   "a2.onEnable@0",
                   "b.awake@0",  "b.onEnable@0", "c.awake@0",     "c.onEnable@0", "a1.start@1",
                   "a2.start@1", "b.start@1",    "c.start@1"};
         expectFrame(x, 1, {"a1", "a2", "b", "c"});
         return x;
     }},
    {"RegisteredSceneLoadsWithCreationDuringAwake",
     [](Engine& e, CallLog& log) {
         e.registerScene("Level", [&](Engine& en, Scene&) {
             GameObject& a = en.createObject("A");
             // By the time this action runs the build function has returned, so the kid isn't held
             // back: it gets awake and onEnable while "a" is still inside its own awake. That puts
             // kid.onEnable before a.onEnable, and the kid ahead of "a" in later frames.
             a.addComponent<Recorder>(log, "a", onAwake([&](Component& self) {
                                          GameObject& k =
                                              self.engine().createObject("Kid", &self.transform());
                                          k.addComponent<Recorder>(log, "kid");
                                      }));
             en.createObject("B").addComponent<Recorder>(log, "b");
         });
         // Wakes the scene before returning, without waiting for a frame, hence the @0 stamps.
         e.loadSceneNow("Level");
         e.runFrames(1);
     },
     [] {
         CallLog x{"a.awake@0",    "kid.awake@0", "kid.onEnable@0", "a.onEnable@0", "b.awake@0",
                   "b.onEnable@0", "kid.start@1", "a.start@1",      "b.start@1"};
         // Frame calls follow the order components were shown in.
         expectFrame(x, 1, {"kid", "a", "b"});
         return x;
     }},
    {"CreatedBetweenFramesWakesAtOnceAndStartsNextFrame",
     [](Engine& e, CallLog& log) {
         // Two empty frames move the counter to 2, so the calls below are stamped @2 and the start
         // falls in frame 3.
         e.runFrames(2);
         e.createObject("A").addComponent<Recorder>(log, "a");
         // Shows that awake and onEnable have both happened by the time addComponent returns.
         log.push_back("added");
         e.runFrames(1);
     },
     [] {
         CallLog x{"a.awake@2", "a.onEnable@2", "added", "a.start@3"};
         expectFrame(x, 3, {"a"});
         return x;
     }},
    {"CreatedDuringUpdateStartsOnTheNextFrame",
     [](Engine& e, CallLog& log) {
         e.createObject("Spawner").addComponent<Recorder>(
             log, "s", onUpdate([&](Component& self) {
                 // The condition limits this to one spawn, although the action runs again in frame
                 // 2.
                 if (self.engine().time().frameCount() == 1)
                     self.engine().createObject("Spawned").addComponent<Recorder>(log, "n");
             }));
         e.runFrames(2);
     },
     [] {
         // The new component wakes inside s.update@1, yet gets no start, update or lateUpdate in
         // that frame; its first frame call is n.start@2.
         CallLog x{"s.awake@0", "s.onEnable@0", "s.start@1",      "s.update@1",
                   "n.awake@1", "n.onEnable@1", "s.lateUpdate@1", "n.start@2"};
         expectFrame(x, 2, {"s", "n"});
         return x;
     }},
    {"ComponentCreatedDuringAwakeIsCreatedAtOnce",
     [](Engine& e, CallLog& log) {
         // The object is already active, so "b" goes through awake and onEnable inside the awake
         // of "a", before "a" gets its own onEnable.
         e.createObject("A").addComponent<Recorder>(
             log, "a", onAwake([&](Component& self) { self.gameObject().addComponent<Recorder>(log, "b"); }));
     },
     [] {
         return CallLog{"a.awake@0", "b.awake@0", "b.onEnable@0", "a.onEnable@0"};
     }},
    {"InactiveObjectWaitsUntilActivated",
     [](Engine& e, CallLog& log) {
         GameObject& o = e.createObject("A");
         // Has to come before addComponent: on an active object the component would wake at once
         // and the scenario would have nothing left to wait for.
         o.setActive(false);
         o.addComponent<Recorder>(log, "a");
         // This object is active itself and waits only because its parent is inactive.
         GameObject& under = e.createObject("Under", &o.transform());
         under.addComponent<Recorder>(log, "u");
         e.runFrames(2);
         log.push_back("activate");
         // Wakes the parent's component, then the child's, both at @2 before the call returns. The
         // two frames run earlier left no entries, and the starts follow in frame 3.
         o.setActive(true);
         e.runFrames(1);
     },
     [] {
         CallLog x{"activate",     "a.awake@2", "a.onEnable@2", "u.awake@2",
                   "u.onEnable@2", "a.start@3", "u.start@3"};
         expectFrame(x, 3, {"a", "u"});
         return x;
     }},
    {"DeactivatedParentHidesTheSubtreeAndReactivationOnlyShowsIt",
     [](Engine& e, CallLog& log) {
         GameObject& p = e.createObject("P");
         p.addComponent<Recorder>(log, "p");
         GameObject& c = e.createObject("C", &p.transform());
         c.addComponent<Recorder>(log, "c");
         GameObject& off = e.createObject("Off", &p.transform());
         // Inactive in its own right, so neither hiding nor showing P reaches its component, and
         // "off" appears nowhere in the expected log.
         off.setActive(false);
         off.addComponent<Recorder>(log, "off");
         e.runFrames(1);
         log.push_back("hide");
         p.setActive(false);
         e.runFrames(1);
         log.push_back("show");
         // The components are already awake and started, so they get onEnable alone: no second
         // awake, and no start in frame 3.
         p.setActive(true);
         e.runFrames(1);
     },
     [] {
         CallLog x{"p.awake@0", "p.onEnable@0", "c.awake@0", "c.onEnable@0", "p.start@1", "c.start@1"};
         expectFrame(x, 1, {"p", "c"});
         // Both switches act at once, parent before child, and are stamped with the frame last
         // run. Nothing between "hide" and "show" carries the calls of frame 2, because the
         // subtree is hidden then.
         for (const char* s :
              {"hide", "p.onDisable@1", "c.onDisable@1", "show", "p.onEnable@2", "c.onEnable@2"})
             x.push_back(s);
         expectFrame(x, 3, {"p", "c"});
         return x;
     }},
    {"DisabledComponentGetsNoFrameCalls",
     [](Engine& e, CallLog& log) {
         Recorder& a = e.createObject("A").addComponent<Recorder>(log, "a");
         e.runFrames(1);
         a.setEnabled(false);
         // Frame 2 passes without an entry; onEnable@2 comes from the switch after it, and frame 3
         // brings update without another start.
         e.runFrames(1);
         log.push_back("enable");
         a.setEnabled(true);
         e.runFrames(1);
     },
     [] {
         CallLog x{"a.awake@0", "a.onEnable@0", "a.start@1"};
         expectFrame(x, 1, {"a"});
         for (const char* s : {"a.onDisable@1", "enable", "a.onEnable@2"})
             x.push_back(s);
         expectFrame(x, 3, {"a"});
         return x;
     }},
    {"DisabledBeforeItsFirstFrameStartsOnlyOnceEnabled",
     [](Engine& e, CallLog& log) {
         Recorder& a = e.createObject("A").addComponent<Recorder>(log, "a");
         // The component was shown for a moment but no frame ran, so its start is still owed and
         // must come after the later onEnable.
         a.setEnabled(false);
         GameObject& off = e.createObject("Off");
         off.setActive(false);
         Recorder& b = off.addComponent<Recorder>(log, "b");
         b.setEnabled(false);
         off.setActive(true); // awoken, but not shown while disabled
         e.runFrames(2);
         log.push_back("enable");
         // The order of these two lines decides the order in frame 3: "a" is shown first, so it
         // starts and updates first.
         a.setEnabled(true);
         b.setEnabled(true);
         e.runFrames(1);
     },
     [] {
         CallLog x{"a.awake@0",    "a.onEnable@0", "a.onDisable@0", "b.awake@0", "enable",
                   "a.onEnable@2", "b.onEnable@2", "a.start@3",     "b.start@3"};
         expectFrame(x, 3, {"a", "b"});
         return x;
     }},
    {"ObjectDestroyedMidFrameLivesToTheEndOfTheFrame",
     [](Engine& e, CallLog& log) {
         GameObject& victim = e.createObject("Victim");
         e.createObject("Killer").addComponent<Recorder>(log, "k", onUpdate([&](Component& self) {
                                                             if (self.engine().time().frameCount() == 2)
                                                                 self.engine().destroy(victim);
                                                         }));
         // Added after the killer's recorder although Victim was created first. The frame order
         // follows the components, so "k" runs before "v", and the destroy request in frame 2
         // comes while "v" and "vc" still have their update ahead of them.
         victim.addComponent<Recorder>(log, "v");
         GameObject& child = e.createObject("Child", &victim.transform());
         child.addComponent<Recorder>(log, "vc");
         e.runFrames(3);
     },
     [] {
         CallLog x{"k.awake@0",     "k.onEnable@0", "v.awake@0", "v.onEnable@0", "vc.awake@0",
                   "vc.onEnable@0", "k.start@1",    "v.start@1", "vc.start@1"};
         expectFrame(x, 1, {"k", "v", "vc"});
         expectFrame(x, 2, {"k", "v", "vc"});
         // The whole subtree is disabled first, parent before child, and only then gets onDestroy.
         // The stamp @2 shows that this belongs to the end of frame 2.
         for (const char* s : {"v.onDisable@2", "vc.onDisable@2", "v.onDestroy@2", "vc.onDestroy@2"})
             x.push_back(s);
         expectFrame(x, 3, {"k"});
         return x;
     }},
    {"ComponentDestroyingItselfFinishesItsFrame",
     [](Engine& e, CallLog& log) {
         GameObject& o = e.createObject("A");
         // Destroying a component leaves its object and the sibling "b" alone. The request made in
         // update still lets a.lateUpdate@1 through before onDisable and onDestroy.
         o.addComponent<Recorder>(log, "a", onUpdate([](Component& self) { self.engine().destroy(self); }));
         o.addComponent<Recorder>(log, "b");
         e.runFrames(2);
     },
     [] {
         CallLog x{"a.awake@0", "a.onEnable@0", "b.awake@0", "b.onEnable@0", "a.start@1", "b.start@1"};
         expectFrame(x, 1, {"a", "b"});
         for (const char* s : {"a.onDisable@1", "a.onDestroy@1"})
             x.push_back(s);
         expectFrame(x, 2, {"b"});
         return x;
     }},
    {"ChildMovingOutDuringAwakeDoesNotSkipItsSibling",
     [](Engine& e, CallLog& log) {
         GameObject& p = e.createObject("P");
         p.setActive(false);
         // Activating P wakes its children, and this action takes A out of P's child list during
         // that. B then moves from index 1 to index 0, so a plain walk by index would go on to 1
         // and pass B by.
         e.createObject("A", &p.transform()).addComponent<Recorder>(log, "a", onAwake([](Component& self) {
                                                                        self.transform().setParent(nullptr);
                                                                    }));
         e.createObject("B", &p.transform()).addComponent<Recorder>(log, "b");
         p.setActive(true);
     },
     [] {
         return CallLog{"a.awake@0", "a.onEnable@0", "b.awake@0", "b.onEnable@0"};
     }},
    {"OnlyAwokenComponentsGetOnDestroy",
     [](Engine& e, CallLog& log) {
         GameObject& never = e.createObject("Never");
         // Never active with a component on it, so nothing wakes and destroying it later logs
         // nothing.
         never.setActive(false);
         never.addComponent<Recorder>(log, "never");
         GameObject& once = e.createObject("Once");
         once.addComponent<Recorder>(log, "once");
         // Already sends onDisable@0, so the destruction adds onDestroy alone. That one is stamped
         // @1 because it waits for the end of the next frame.
         once.setActive(false);
         log.push_back("destroy");
         e.destroy(never);
         e.destroy(once);
         e.runFrames(1);
     },
     [] {
         return CallLog{"once.awake@0", "once.onEnable@0", "once.onDisable@0", "destroy", "once.onDestroy@1"};
     }},
    {"UpdateRunsOncePerFrameEvenWhenReshownDuringUpdates",
     [](Engine& e, CallLog& log) {
         // Created before A so that b.update@2 has already run when "a" starts switching it.
         Recorder& b = e.createObject("B").addComponent<Recorder>(log, "b");
         e.createObject("A").addComponent<Recorder>(log, "a", onUpdate([&](Component& self) {
                                                        if (self.engine().time().frameCount() != 2) return;
                                                        // Two hide-and-show pairs, one through the component
                                                        // and one through its object, each giving onDisable
                                                        // and onEnable. Being shown again puts "b" behind
                                                        // "a", but it must not get a second update in this
                                                        // frame.
                                                        b.setEnabled(false);
                                                        b.setEnabled(true);
                                                        b.gameObject().setActive(false);
                                                        b.gameObject().setActive(true);
                                                    }));
         e.runFrames(3);
     },
     [] {
         CallLog x{"b.awake@0", "b.onEnable@0", "a.awake@0", "a.onEnable@0", "b.start@1", "a.start@1"};
         expectFrame(x, 1, {"b", "a"});
         // The new order shows within frame 2: the updates ran b, a while the lateUpdates run a,
         // b. Frame 3 keeps a, b.
         for (const char* s : {"b.update@2", "a.update@2", "b.onDisable@2", "b.onEnable@2", "b.onDisable@2",
                               "b.onEnable@2", "a.lateUpdate@2", "b.lateUpdate@2"})
             x.push_back(s);
         expectFrame(x, 3, {"a", "b"});
         return x;
     }},
    {"PauseAndFocusReachEveryLiveComponentInEveryScene",
     [](Engine& e, CallLog& log) {
         GameObject& keeper = e.createObject("Keeper");
         keeper.addComponent<Recorder>(log, "keep");
         e.dontDestroyOnLoad(keeper);
         GameObject& a = e.createObject("A");
         a.addComponent<Recorder>(log, "a");
         e.createObject("Child", &a.transform()).addComponent<Recorder>(log, "child");
         GameObject& off = e.createObject("Off");
         off.addComponent<Recorder>(log, "off");
         // Awake but hidden, so "off" is left out of the expected pause and focus calls.
         off.setActive(false);
         // Drops the awake and enable calls of the setup, so the comparison covers the four sends
         // alone.
         log.clear();
         e.sendApplicationPause(true);
         e.sendApplicationFocus(false);
         e.sendApplicationFocus(true);
         e.sendApplicationPause(false);
     },
     [] {
         CallLog x;
         // Each send reaches all three components before the next send begins: 4 calls times 3
         // tags make 12 entries, all @0 since no frame runs.
         for (const char* call : {"pause(true)", "focus(false)", "focus(true)", "pause(false)"})
             for (const char* tag : {"keep", "a", "child"})
                 x.push_back(std::string(tag) + "." + call + "@0");
         return x;
     }},
};

class LifecycleOrder : public testing::TestWithParam<Scenario>
{};

TEST_P(LifecycleOrder, CallsArriveInTheExpectedOrder)
{
    // Declared outside the block so that it is still there while the engine is destroyed;
    // recorders left in the scene hold a pointer to it.
    CallLog log;
    {
        Engine engine;
        GetParam().run(engine, log);
        // Compared while the engine is alive, so calls made during its teardown are no part of the
        // expected order.
        EXPECT_EQ(log, GetParam().expected());
    }
}

// The generator puts the row's name in place of an index, giving names such as
// Scenarios/LifecycleOrder.CallsArriveInTheExpectedOrder/DisabledComponentGetsNoFrameCalls.
INSTANTIATE_TEST_SUITE_P(Scenarios, LifecycleOrder, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& p) { return std::string(p.param.name); });

// A component whose update always throws.
class Thrower : public Component
{
public:
    // Rises only if a throw in update does not cost the component its lateUpdate in the same
    // frame.
    int lateUpdates = 0;

protected:
    void update() override { throw std::runtime_error("cracked shell"); }
    void lateUpdate() override { ++lateUpdates; }
};

// Counts its updates.
class Counter : public Component
{
public:
    int updates = 0;

protected:
    void update() override { ++updates; }
};

TEST(Lifecycle, ThrowingCallIsLoggedAndTheFrameGoesOn)
{
    LogCapture capture;
    Engine engine;
    // Created before the counter, so each throw happens ahead of the counter's update and would
    // stop it if the exception ended the loop.
    Thrower& t = engine.createObject("Egg").addComponent<Thrower>();
    Counter& c = engine.createObject("Other").addComponent<Counter>();
    engine.runFrames(3);
    EXPECT_EQ(c.updates, 3);
    EXPECT_EQ(t.lateUpdates, 3);
    // One error per frame and no others; the next check finds the object's name and the
    // exception's text in the same three.
    ASSERT_EQ(capture.count(LogLevel::Error), 3);
    EXPECT_EQ(capture.count(LogLevel::Error, "update on 'Egg' threw: cracked shell"), 3);
    EXPECT_TRUE(capture.contains("Thrower"));
}

TEST(Lifecycle, LiveComponentCountFollowsShowAndHide)
{
    Engine engine;
    // Measured and not assumed to be zero, so the test holds whatever a new engine counts by
    // itself.
    const size_t base = engine.liveComponentCount();
    GameObject& a = engine.createObject("A");
    Counter& c1 = a.addComponent<Counter>();
    a.addComponent<Counter>();
    EXPECT_EQ(engine.liveComponentCount(), base + 2);
    c1.setEnabled(false);
    EXPECT_EQ(engine.liveComponentCount(), base + 1);
    EXPECT_FALSE(c1.isActiveAndEnabled());
    // Removes just one from the count, since c1 was already out: base + 1 becomes base.
    a.setActive(false);
    EXPECT_EQ(engine.liveComponentCount(), base);
    // Showing the object does not enable c1, whose own switch is still off; it takes the next line
    // to bring it back.
    a.setActive(true);
    c1.setEnabled(true);
    EXPECT_TRUE(c1.isActiveAndEnabled());
    engine.destroy(a);
    engine.runFrames(1);
    EXPECT_EQ(engine.liveComponentCount(), base);
}

} // namespace
} // namespace pm
