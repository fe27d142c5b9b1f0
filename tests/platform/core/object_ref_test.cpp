// Liveness handles: a Ref to a destroyed object reads as absent, a reused registry slot
// never revives an old Ref, and destroyed objects leave the registry.
#include <gtest/gtest.h>

#include <functional>

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_instance.h"

namespace pm {
namespace {

// A copyable component holding a reference.
class Part : public Behaviour<Part>
{
public:
    Ref<GameObject> other;
};

// Keeps a sequence alive on its owner.
Sequence waitForever()
{
    // Never finishes by itself, so the sequence ends only when something else ends it, here the
    // destruction of its owner.
    for (;;)
        co_await Wait::nextFrame();
}

struct DestroyCase
{
    // Used as the test's name, so letters, digits and underscores only.
    const char* name;
    // Destroys something in the Egg -> Shell tree; the parts named in `gone` must read as absent.
    std::function<void(Engine&, GameObject& egg)> destroy;
    // Expected state after one frame. A false matters as much as a true: the ChildObject row also
    // demands that the egg and its part survive.
    bool eggGone, shellGone, eggPartGone, shellPartGone;
};

const DestroyCase kDestroyCases[] = {
    {"RootObject", [](Engine& e, GameObject& egg) { e.destroy(egg); }, true, true, true, true},
    {"ChildObject", [](Engine& e, GameObject& egg) { e.destroy(egg.child(0)); }, false, true, false, true},
    {"Component", [](Engine& e, GameObject& egg) { e.destroy(*egg.getComponent<Part>()); }, false, false,
     true, false},
    {"InactiveRoot",
     [](Engine& e, GameObject& egg) {
         // Hidden objects must be destroyed just like shown ones, with the same four results as
         // RootObject.
         egg.setActive(false);
         e.destroy(egg);
     },
     true, true, true, true},
};

class RefLiveness : public testing::TestWithParam<DestroyCase>
{};

TEST_P(RefLiveness, ReadsAsAbsentOnceTheFrameEnds)
{
    const DestroyCase& c = GetParam();
    Engine engine;
    GameObject& egg = engine.createObject("Egg");
    GameObject& shell = engine.createObject("Shell", &egg.transform());
    const Ref<GameObject> eggRef = egg;
    const Ref<GameObject> shellRef = shell;
    const Ref<Transform> shellTransform = shell.transform();
    const Ref<Part> eggPart = egg.addComponent<Part>();
    // Held through the base type, so liveness is checked for a Ref<Component> as well as for a
    // Ref<Part>.
    const Ref<Component> shellPart = shell.addComponent<Part>();

    c.destroy(engine, egg);
    // Destruction waits for the end of the frame.
    EXPECT_TRUE(eggRef && shellRef && eggPart && shellPart && shellTransform);

    engine.runFrames(1);
    EXPECT_EQ(!eggRef, c.eggGone);
    EXPECT_EQ(!shellRef, c.shellGone);
    // The transform has no column of its own because it lives and dies with its object.
    EXPECT_EQ(!shellTransform, c.shellGone);
    EXPECT_EQ(!eggPart, c.eggPartGone);
    EXPECT_EQ(!shellPart, c.shellPartGone);
    EXPECT_EQ(eggRef.get() == nullptr, c.eggGone);
    EXPECT_EQ(shellRef == nullptr, c.shellGone);
}

INSTANTIATE_TEST_SUITE_P(Targets, RefLiveness, testing::ValuesIn(kDestroyCases),
                         [](const testing::TestParamInfo<DestroyCase>& p) {
                             return std::string(p.param.name);
                         });

TEST(Ref, DestroyImmediateClearsAtOnce)
{
    Engine engine;
    GameObject& egg = engine.createObject("Egg");
    const Ref<Part> part = egg.addComponent<Part>();
    const Ref<GameObject> ref = egg;
    // Unlike destroy, this needs no frame: the refs to the object and its part read as absent on
    // the next line, and the scene has no root left.
    engine.destroyImmediate(egg);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(part);
    EXPECT_EQ(engine.activeScene().rootCount(), 0u);
}

TEST(Ref, ReusedSlotDoesNotReviveAnOldRef)
{
    Engine engine;
    GameObject& first = engine.createObject("First");
    // Remembered while the object is alive, since `first` must not be touched after it is
    // destroyed.
    const uint32_t slot = first.slotIndex();
    const Ref<GameObject> old = first;
    engine.destroyImmediate(first);

    // Keep creating until the registry hands the freed slot out again.
    GameObject* reuser = nullptr;
    // Bounded, so a registry that never reuses the slot fails the ASSERT below instead of looping
    // forever.
    for (int i = 0; i < 100 && !reuser; ++i)
    {
        GameObject& o = engine.createObject("Next");
        if (o.slotIndex() == slot) reuser = &o;
        // Components take registry slots too, so the freed one may go to a component of the new
        // object and not to the object itself.
        for (size_t c = 0; c < o.componentCount() && !reuser; ++c)
            if (o.componentAt(c).slotIndex() == slot) reuser = &o;
    }
    ASSERT_NE(reuser, nullptr) << "the freed slot was never reused";
    EXPECT_FALSE(old);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_FALSE(old == reuser);
}

TEST(Ref, ComparesByTargetAndConvertsToABase)
{
    Engine engine;
    GameObject& egg = engine.createObject("Egg");
    Part& p = egg.addComponent<Part>();
    const Ref<Part> a = p;
    const Ref<Part> b = &p;
    // Converts from derived to base and still gives the same object, as base.get() shows below.
    const Ref<Component> base = a;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == &p);
    EXPECT_EQ(base.get(), &p);
    EXPECT_FALSE(Ref<Part>());
    EXPECT_TRUE(Ref<Part>(nullptr) == nullptr);
    engine.destroy(p);
    engine.runFrames(1);
    // `a` once had a target and the other side never did; absent refs compare equal whatever they
    // held before.
    EXPECT_TRUE(a == Ref<Part>()); // both absent
    EXPECT_FALSE(base);
}

TEST(Ref, DestroyingATransformIsRefusedAndDestroyingTwiceIsHarmless)
{
    LogCapture capture;
    Engine engine;
    GameObject& egg = engine.createObject("Egg");
    const Ref<GameObject> ref = egg;
    // Refused with an error, and the object stays alive through the frame.
    engine.destroy(egg.transform());
    engine.runFrames(1);
    EXPECT_TRUE(ref);
    EXPECT_EQ(capture.count(LogLevel::Error, "Cannot destroy the transform of 'Egg'"), 1);

    Part& part = egg.addComponent<Part>();
    const Ref<Part> partRef = part;
    // The part is requested twice and then goes with its owner as well, so one frame end meets it
    // through several requests. The error count stays at 1, from the transform alone.
    engine.destroy(part);
    engine.destroy(part);
    engine.destroy(egg);
    engine.destroy(egg);
    engine.runFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(partRef);
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
}

TEST(Ref, LiveObjectCountReturnsToItsStartValue)
{
    // Taken before the engine exists, so the last check also covers what the engine itself
    // creates.
    const size_t beforeEngine = liveObjectCount();
    {
        Engine engine;
        const size_t start = liveObjectCount();
        GameObject& root = engine.createObject("Root");
        for (int i = 0; i < 10; ++i)
        {
            GameObject& child = engine.createObject("Child", &root.transform());
            child.addComponent<Part>().other = root;
            // A running sequence on each child, so the test also shows that sequences end with
            // their owners: activeCount() must be back at 0.
            child.getComponent<Part>()->startSequence("Idle", waitForever());
        }
        GameObject& copy = engine.instantiate(root);
        GameObject& parked = engine.createObject("Parked");
        parked.setActive(false);
        parked.addComponent<Part>();
        engine.runFrames(3);
        // Objects and parts alone give 1 + 10 * 2 = 21 for a tree, 42 with the copy and 44 with
        // Parked, which is above 40. One tree without its copy would stay below, even with
        // transforms counted: 32 + 3 = 35.
        EXPECT_GT(liveObjectCount(), start + 40);

        engine.destroy(root);
        engine.destroy(copy);
        engine.destroy(parked);
        engine.runFrames(1);
        EXPECT_EQ(liveObjectCount(), start);
        EXPECT_EQ(engine.sequences().activeCount(), 0u);

        // Objects left in the scene are released with the engine.
        engine.createObject("Left").addComponent<Part>();
        engine.runFrames(1);
    }
    EXPECT_EQ(liveObjectCount(), beforeEngine);
}

// A scene-held static `instance`: clearing it for an older component keeps the newer one,
// and it reads as absent once its component is destroyed, even when a new object takes the slot.
TEST(SceneInstance, ClearKeepsANewerOneAndADestroyedOneReadsAsAbsent)
{
    // Static, so it outlives the engine and still exists after the component it pointed to is
    // gone.
    static SceneInstance<Part> instance;
    Engine engine;
    Part& older = engine.createObject("Older").addComponent<Part>();
    Part& newer = engine.createObject("Newer").addComponent<Part>();
    instance = &older;
    instance = &newer;
    // Does nothing here, because the instance now holds `newer`; an older component clearing up
    // late cannot wipe out its successor.
    instance.clear(older);
    EXPECT_EQ(instance.get(), &newer);
    engine.destroyImmediate(newer.gameObject());
    EXPECT_EQ(instance.get(), nullptr);
    // A new part may take the freed slot; the instance must go on reading as absent and not pick
    // it up.
    engine.createObject("Reuse").addComponent<Part>();
    EXPECT_EQ(static_cast<Part*>(instance), nullptr);
}

} // namespace
} // namespace pm
