// Running and stopping timed sequences: child sequences, stopping by name, ending with the
// owner, stopping itself, exceptions, and the refusal to start on an inactive object.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace pm {
namespace {

using Trace = std::vector<std::string>;

// Counts live instances, so a test sees that a stopped sequence's locals were destroyed.
// Tests declare what sequences write to before the engine, which ends the sequences last.
class Probe
{
public:
    // Holds a pointer to the test's counter, which must outlive the sequence. Copying is deleted
    // because a copy would lower the count without having raised it.
    explicit Probe(int& alive) : m_alive(&alive) { ++*m_alive; }
    ~Probe() { --*m_alive; }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

private:
    int* m_alive;
};

// Owns sequences and counts its own updates.
class Owner : public Component
{
public:
    // Tells whether the component itself was still updated, apart from whether its sequences went
    // on.
    int updates = 0;

protected:
    void update() override { ++updates; }
};

std::string at(Engine& e, const char* what)
{
    // Gives, for example, "child begins@0" for a sequence started before the first frame.
    return std::string(what) + "@" + std::to_string(e.time().frameCount());
}

// Waits a frame at a time forever, holding a probe, and counts its rounds.
Sequence idle(int& alive, int& rounds)
{
    // Being a local of the body, the probe exists from the moment the body runs until the
    // sequence's frame is destroyed. The count therefore covers sequences that have begun, not
    // those merely created.
    Probe p(alive);
    for (;;)
    {
        // The loop has no exit of its own, so this wait is where the sequence can be ended. The
        // round is counted after the wait, which gives one round for each frame it resumes in.
        co_await Wait::nextFrame();
        ++rounds;
    }
}

// Three levels of child sequences, each tracing when it begins and ends.
Sequence grandchild(Trace& t, Engine& e, int& alive)
{
    Probe p(alive);
    t.push_back(at(e, "grandchild begins"));
    co_await Wait::seconds(0.05f); // 3 frames
    t.push_back(at(e, "grandchild ends"));
}

// The parameters are references, and the sequence keeps them across its waits, so the trace,
// engine and counter must live as long as it does.
Sequence child(Trace& t, Engine& e, int& alive)
{
    Probe p(alive);
    t.push_back(at(e, "child begins"));
    co_await Wait::nextFrame();
    // The grandchild's body begins here in the same frame, and this sequence goes on once it has
    // finished.
    co_await grandchild(t, e, alive);
    t.push_back(at(e, "child ends"));
}

Sequence parent(Trace& t, Engine& e, int& alive)
{
    Probe p(alive);
    t.push_back(at(e, "parent begins"));
    co_await child(t, e, alive);
    t.push_back(at(e, "parent resumes"));
    co_await Wait::nextFrame();
    t.push_back(at(e, "parent ends"));
}

// Passing from one level to the next costs no frame. The grandchild's end, the child's end and the
// parent's resumption all fall in frame 4, and only the parent's own nextFrame moves its end to
// frame 5.
TEST(SequenceControl, ChildSequencesRunToTheirEndBeforeTheParentResumes)
{
    Trace t;
    int alive = 0;
    Engine engine;
    Owner& o = engine.createObject("Egg").addComponent<Owner>();
    o.startSequence("Hatch", parent(t, engine, alive));
    EXPECT_EQ(alive, 2); // parent and child wait; the grandchild has not begun
    engine.runFrames(10);
    const Trace expected{"parent begins@0", "child begins@0",   "grandchild begins@1", "grandchild ends@4",
                         "child ends@4",    "parent resumes@4", "parent ends@5"};
    EXPECT_EQ(t, expected);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(o.isSequenceRunning("Hatch"));
}

// The stop names the outermost sequence while the innermost one is waiting. All three probes must
// go at once, without another frame, and nothing may be traced after the grandchild's beginning.
TEST(SequenceControl, StoppingAParentEndsItsChildrenToo)
{
    Trace t;
    int alive = 0;
    Engine engine;
    Owner& o = engine.createObject("Egg").addComponent<Owner>();
    o.startSequence("Hatch", parent(t, engine, alive));
    engine.runFrames(2); // inside the grandchild's wait
    EXPECT_EQ(alive, 3);
    o.stopSequence("Hatch");
    EXPECT_EQ(alive, 0);
    engine.runFrames(10);
    EXPECT_EQ(t.back(), "grandchild begins@1");
}

// A name belongs to the component that started the sequence, not to the object or the engine. The
// second component on object "A" tests exactly that.
TEST(SequenceControl, StopByNameEndsOnlyThatOwnersSequencesOfThatName)
{
    int blinkA = 0, otherA = 0, blinkB = 0, blinkA2 = 0;
    int rounds[4] = {};
    Engine engine;
    Owner& a = engine.createObject("A").addComponent<Owner>();
    Owner& b = engine.createObject("B").addComponent<Owner>();
    Owner& a2 = a.gameObject().addComponent<Owner>(); // same object, other component
    a.startSequence("Blink", idle(blinkA, rounds[0]));
    // A second start under the same name neither replaces nor refuses the first. Both share one
    // counter, so two frames give 2 x 2 = 4 rounds.
    a.startSequence("Blink", idle(blinkA, rounds[0]));
    a.startSequence("Other", idle(otherA, rounds[1]));
    b.startSequence("Blink", idle(blinkB, rounds[2]));
    a2.startSequence("Blink", idle(blinkA2, rounds[3]));
    engine.runFrames(2);
    EXPECT_EQ(rounds[0], 4); // two of them side by side
    EXPECT_EQ(blinkA, 2);

    // Ends both sequences of that name in one call, and their locals are gone when it returns.
    a.stopSequence("Blink");
    EXPECT_EQ(blinkA, 0);
    EXPECT_FALSE(a.isSequenceRunning("Blink"));
    EXPECT_TRUE(a.isSequenceRunning("Other"));
    EXPECT_TRUE(b.isSequenceRunning("Blink"));
    EXPECT_TRUE(a2.isSequenceRunning("Blink"));
    engine.runFrames(3);
    EXPECT_EQ(rounds[0], 4);
    // Two rounds from before the stop and three after it make five, while the stopped pair stays
    // at four.
    EXPECT_EQ(rounds[1], 5);
    EXPECT_EQ(rounds[2], 5);
    EXPECT_EQ(rounds[3], 5);

    a.stopSequence("Nothing"); // no such sequence: nothing happens
    a.stopAllSequences();
    EXPECT_EQ(otherA, 0);
    EXPECT_EQ(blinkB + blinkA2, 2);
    // The two left are the "Blink" sequences of the other object and of the other component on the
    // same object.
    EXPECT_EQ(engine.sequences().activeCount(), 2u);
}

// A way for the owner of a sequence to go away.
struct EndCase
{
    // Becomes part of the test's name, so googletest needs it to be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::function<void(Engine&, GameObject& parentObject, Owner& owner)> end;
};

// Every way an owner can go away; its sequence must end and its locals be destroyed.
const EndCase kEndCases[] = {
    {"OwnerObjectDeactivated", [](Engine&, GameObject&, Owner& o) { o.gameObject().setActive(false); }},
    {"ParentDeactivated", [](Engine&, GameObject& p, Owner&) { p.setActive(false); }},
    {"OwnerObjectDestroyed", [](Engine& e, GameObject&, Owner& o) { e.destroy(o.gameObject()); }},
    {"ParentDestroyed", [](Engine& e, GameObject& p, Owner&) { e.destroy(p); }},
    {"OwnerComponentDestroyed", [](Engine& e, GameObject&, Owner& o) { e.destroy(o); }},
    {"DestroyedImmediately", [](Engine& e, GameObject& p, Owner&) { e.destroyImmediate(p); }},
    {"MovedUnderAnInactiveObject",
     [](Engine& e, GameObject&, Owner& o) {
         // The owner stays alive and its old parent stays active; what ends the sequence is the
         // inactive new parent.
         GameObject& shelf = e.createObject("Shelf");
         shelf.setActive(false);
         o.transform().setParent(&shelf.transform());
     }},
    {"SceneUnloaded",
     [](Engine& e, GameObject&, Owner&) {
         // The load waits for the end of a frame, which the test runs right after calling this.
         e.registerScene("Next", [](Engine&, Scene&) {});
         e.loadScene("Next");
     }},
};

// An empty fixture, needed to hand one EndCase to each run of the test below.
class SequenceEndsWithItsOwner : public testing::TestWithParam<EndCase>
{};

// The egg sits under a nest, so that a case can act on the owner, its object or the object above
// it.
TEST_P(SequenceEndsWithItsOwner, AndItsLocalsAreDestroyed)
{
    int alive = 0, rounds = 0;
    Engine engine;
    GameObject& parentObject = engine.createObject("Nest");
    Owner& owner = engine.createObject("Egg", &parentObject.transform()).addComponent<Owner>();
    owner.startSequence("Idle", idle(alive, rounds));
    engine.runFrames(2);
    ASSERT_EQ(alive, 1);

    const Ref<GameObject> nest = parentObject; // may be gone after the end
    GetParam().end(engine, parentObject, owner);
    engine.runFrames(1); // deferred destruction happens at the end of this frame
    // Read after that frame, since a sequence whose owner goes at the frame's end may still take a
    // round in it.
    const int roundsAtEnd = rounds;
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(engine.sequences().activeCount(), 0u);
    // Applies to the case that deactivates the parent. In the others the nest is either destroyed,
    // which makes the Ref false, or was active all along.
    if (nest && !nest->activeSelf()) nest->setActive(true); // back on: the sequence stays ended
    engine.runFrames(3);
    EXPECT_EQ(rounds, roundsAtEnd) << "resumed after its owner went away";
}

INSTANTIATE_TEST_SUITE_P(Ways, SequenceEndsWithItsOwner, testing::ValuesIn(kEndCases),
                         [](const testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

// A sequence depends on its object being active, not on its component being enabled: after three
// frames there are three rounds but no update.
TEST(SequenceControl, DisablingTheComponentLeavesItsSequencesRunning)
{
    int alive = 0, rounds = 0;
    Engine engine;
    Owner& o = engine.createObject("Egg").addComponent<Owner>();
    o.startSequence("Idle", idle(alive, rounds));
    o.setEnabled(false);
    engine.runFrames(3);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(o.updates, 0);
}

// Stops itself by name, then waits once more.
Sequence stopsItself(Owner& o, Trace& t, Engine& e, int& alive)
{
    Probe p(alive);
    co_await Wait::nextFrame();
    // The sequence is executing at this point, and C++ allows a coroutine to be destroyed only
    // while it is suspended. The stop is therefore noted now and carried out at the next wait.
    o.stopSequence("Self");
    // The sequence already counts as not running although its body still is, so "stopping" is
    // traced.
    t.push_back(at(e, o.isSequenceRunning("Self") ? "still running" : "stopping"));
    co_await Wait::nextFrame();
    t.push_back("never");
}

TEST(SequenceControl, ASequenceStoppingItselfEndsAtItsNextWait)
{
    Trace t;
    int alive = 0;
    Engine engine;
    Owner& o = engine.createObject("Egg").addComponent<Owner>();
    o.startSequence("Self", stopsItself(o, t, engine, alive));
    engine.runFrames(1);
    // The next wait is reached in the same frame as the stop, so one frame is enough to see the
    // locals destroyed.
    EXPECT_EQ(alive, 0);
    engine.runFrames(3);
    EXPECT_EQ(t, Trace{"stopping@1"});
    EXPECT_EQ(engine.sequences().activeCount(), 0u);
}

// Switches its own owner off, then waits once more.
Sequence deactivatesItsOwner(Owner& o, Trace& t, int& alive)
{
    Probe p(alive);
    co_await Wait::nextFrame();
    // Ends the sequence from inside its own body, as a stop by name would, so the lines up to the
    // next wait still run.
    o.gameObject().setActive(false);
    t.push_back("switched off");
    co_await Wait::nextFrame();
    t.push_back("never");
}

TEST(SequenceControl, ASequenceSwitchingItsOwnerOffEndsAtItsNextWait)
{
    Trace t;
    int alive = 0;
    Engine engine;
    Owner& o = engine.createObject("Egg").addComponent<Owner>();
    o.startSequence("Off", deactivatesItsOwner(o, t, alive));
    engine.runFrames(1);
    EXPECT_EQ(alive, 0);
    // Activating the object again does not bring the ended sequence back, so "never" stays out of
    // the trace.
    o.gameObject().setActive(true);
    engine.runFrames(3);
    EXPECT_EQ(t, Trace{"switched off"});
}

// Throws after waiting `frames` frames.
Sequence throwsAfter(int frames, int& alive)
{
    Probe p(alive);
    for (int i = 0; i < frames; ++i)
        co_await Wait::nextFrame();
    // With 0 frames this is reached without any wait, so the exception is thrown while
    // startSequence is still running. With 2 it comes in the second frame.
    throw std::runtime_error("yolk spilled");
}

// Runs a throwing child inside try, then carries on.
Sequence catchesChild(Trace& t, int& alive)
{
    try
    {
        // The child's exception comes out of this co_await, as it would from an ordinary call.
        co_await throwsAfter(1, alive);
    }
    catch (const std::exception& e)
    {
        t.push_back(std::string("caught ") + e.what());
    }
    // Placed after the handler because C++ does not allow co_await inside a catch block.
    co_await Wait::nextFrame();
    t.push_back("carried on");
}

// Covers a throw during startSequence and one in a later frame. Neither may reach the caller, and
// the owner's updates and its idle sequence must carry on untouched.
TEST(SequenceControl, ExceptionIsLoggedAndEndsOnlyThatSequence)
{
    LogCapture capture;
    int alive = 0, rounds = 0;
    Engine engine;
    Owner& o = engine.createObject("Egg").addComponent<Owner>();
    o.startSequence("Idle", idle(alive, rounds));
    o.startSequence("Crack", throwsAfter(2, alive));
    o.startSequence("AtOnce", throwsAfter(0, alive));
    // Checked before any frame is run, which shows that the error was logged during startSequence
    // itself.
    EXPECT_EQ(capture.count(LogLevel::Error, "Sequence 'AtOnce' stopped by an exception: yolk spilled"), 1);
    engine.runFrames(4);
    EXPECT_EQ(capture.count(LogLevel::Error, "Sequence 'Crack' stopped by an exception: yolk spilled"), 1);
    EXPECT_EQ(capture.count(LogLevel::Error), 2);
    EXPECT_EQ(alive, 1); // the idle one
    EXPECT_EQ(rounds, 4);
    EXPECT_EQ(o.updates, 4);
    EXPECT_TRUE(o.isSequenceRunning("Idle"));
    EXPECT_FALSE(o.isSequenceRunning("Crack"));
}

// Waits on a condition that throws.
Sequence conditionThrows(int& alive)
{
    Probe p(alive);
    // The exception comes from the condition and not from a statement of the body, so it has to be
    // caught where conditions are evaluated.
    co_await Wait::until([]() -> bool { throw std::runtime_error("no egg to watch"); });
}

TEST(SequenceControl, ExceptionInAWaitConditionIsLoggedAndEndsOnlyThatSequence)
{
    LogCapture capture;
    int alive = 0, rounds = 0;
    Engine engine;
    Owner& o = engine.createObject("Egg").addComponent<Owner>();
    o.startSequence("Idle", idle(alive, rounds));
    o.startSequence("Watch", conditionThrows(alive));
    engine.runFrames(3);
    // These two counts match on parts of the message: one finds the sequence's name, the other the
    // exception's text.
    EXPECT_EQ(capture.count(LogLevel::Error, "Sequence 'Watch'"), 1);
    EXPECT_EQ(capture.count(LogLevel::Error, "no egg to watch"), 1);
    EXPECT_FALSE(o.isSequenceRunning("Watch"));
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(o.updates, 3);
}

// An exception the parent handles is not an error of the sequence, so nothing is logged. The child
// throws and is caught in frame 1, and the parent carries on in frame 2.
TEST(SequenceControl, ParentCanCatchAChildsException)
{
    LogCapture capture;
    Trace t;
    int alive = 0;
    Engine engine;
    Owner& o = engine.createObject("Egg").addComponent<Owner>();
    o.startSequence("Guarded", catchesChild(t, alive));
    engine.runFrames(3);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(t, (Trace{"caught yolk spilled", "carried on"}));
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    EXPECT_EQ(alive, 0);
}

// Records that its body ran, then waits a frame.
Sequence marksRun(bool& ran, int& alive)
{
    Probe p(alive);
    // Set before the first wait, so it tells whether the body was entered at all.
    ran = true;
    co_await Wait::nextFrame();
}

TEST(SequenceControl, StartingOnAnInactiveObjectIsRefusedWithAWarning)
{
    LogCapture capture;
    bool ran = false;
    int alive = 0;
    Engine engine;
    GameObject& shelf = engine.createObject("Shelf");
    Owner& o = engine.createObject("Egg", &shelf.transform()).addComponent<Owner>();
    // The egg itself is not switched off; being under an inactive parent is enough for the
    // refusal.
    shelf.setActive(false);
    // The sequence object is created as an argument, but its body does not begin until it is
    // started. A refusal therefore leaves both the flag and the probe count untouched.
    o.startSequence("Wobble", marksRun(ran, alive));
    EXPECT_FALSE(ran);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(o.isSequenceRunning("Wobble"));
    EXPECT_EQ(engine.sequences().activeCount(), 0u);
    ASSERT_EQ(capture.count(LogLevel::Warning), 1);
    EXPECT_EQ(capture.count(LogLevel::Warning, "Sequence 'Wobble' not started: its object 'Egg' is inactive"),
              1);

    // A refused sequence is dropped, not kept for later: activating the parent does not start it.
    shelf.setActive(true);
    engine.runFrames(2);
    EXPECT_FALSE(ran);
}

// The body runs inside startSequence, so its effects can be seen before any frame. One frame then
// takes it past its single wait to its end, which frees its locals and its name.
TEST(SequenceControl, StartRunsAtOnceUpToTheFirstWait)
{
    bool ran = false;
    int alive = 0;
    Engine engine;
    Owner& o = engine.createObject("Egg").addComponent<Owner>();
    o.startSequence("Wobble", marksRun(ran, alive));
    EXPECT_TRUE(ran);
    EXPECT_EQ(alive, 1);
    EXPECT_TRUE(o.isSequenceRunning("Wobble"));
    engine.runFrames(1);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(o.isSequenceRunning("Wobble"));
}

} // namespace
} // namespace pm
