// Instantiation: a deep copy of a subtree with its components, its names, active flags and
// local transforms, and references inside the copy pointing at the copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace pm {
namespace {

// A copyable component holding every kind of reference a game component keeps.
class Linker : public Behaviour<Linker>
{
public:
    // Instantiation has to redirect references held in single fields and in the list below alike,
    // whether they name an object, a transform or a component.
    Ref<GameObject> object;
    Ref<Transform> target;
    Ref<Linker> peer;
    std::vector<Ref<GameObject>> list;
    int value = 0;
};

// Per-instance call counts: a copy starts from zero, so a test tells a copy's calls from the template's.
struct Calls
{
    Calls() = default;
    // Takes nothing from its source, so the counts begin at their initial zeros. Without this, a
    // copy of a template that had woken would begin at 1 and its own call would make 2.
    Calls(const Calls&) {}
    Calls& operator=(const Calls&) { return *this; }
    int awakes = 0;
    int enables = 0;
    int starts = 0;
};

class Counter : public Behaviour<Counter>
{
public:
    // Kept in a type of its own, so that the component can use the default copy and still start
    // with fresh counts.
    Calls calls;

protected:
    void awake() override { ++calls.awakes; }
    void onEnable() override { ++calls.enables; }
    void start() override { ++calls.starts; }
};

// Not copyable: instantiation leaves it out.
class Unique : public Component
{};

// Egg (Linker) -> Shell (Linker) -> Crack (Linker, inactive); Nest lies outside the template.
struct EggTemplate
{
    // Fills the members in their declaration order: the egg must exist before the shell is hung
    // under it, and the shell before the crack. Reordering the fields below would use references
    // that are not bound yet.
    explicit EggTemplate(Engine& e)
        : nest(e.createObject("Nest")), egg(e.createObject("Egg")),
          shell(e.createObject("Shell", &egg.transform())),
          crack(e.createObject("Crack", &shell.transform())), eggLink(egg.addComponent<Linker>()),
          shellLink(shell.addComponent<Linker>()), crackLink(crack.addComponent<Linker>())
    {
        egg.transform().setLocalPosition({1, 2, 3});
        egg.transform().setLocalEulerAngles({0, 0, 30});
        egg.transform().setLocalScale({2, 2, 1});
        shell.transform().setLocalPosition({0, 1, 0});
        crack.transform().setLocalPosition({0.5f, 0, -1});
        crack.setActive(false);

        eggLink.object = shell;
        eggLink.target = crack.transform();
        eggLink.peer = shellLink;
        // The outside object stands between two inside ones, so the copy has to decide for each
        // element and not for the list as a whole.
        eggLink.list = {egg, nest, crack};
        eggLink.value = 7;
        // Together with the egg's own peer this makes a cycle, and it points up the tree as well,
        // so remapping cannot depend on visiting parents before children.
        shellLink.peer = eggLink;
        shellLink.object = nest;
        crackLink.target = nest.transform();
        // A component that refers to itself must end up referring to its copy.
        crackLink.peer = crackLink; // itself
    }

    GameObject& nest;
    GameObject& egg;
    GameObject& shell;
    GameObject& crack;
    Linker& eggLink;
    Linker& shellLink;
    Linker& crackLink;
};

TEST(Instantiate, CopiesTheSubtreeWithNamesFlagsAndLocalTransforms)
{
    Engine engine;
    EggTemplate t(engine);
    GameObject& copy = engine.instantiate(t.egg);

    EXPECT_EQ(copy.name(), "Egg(Clone)");
    ASSERT_EQ(copy.childCount(), 1u);
    GameObject& shell = copy.child(0);
    ASSERT_EQ(shell.childCount(), 1u);
    GameObject& crack = shell.child(0);
    EXPECT_EQ(shell.name(), "Shell");
    EXPECT_EQ(crack.name(), "Crack");
    // Equal names are not enough: a copy that shared the template's children would pass the name
    // checks.
    EXPECT_NE(&shell, &t.shell);

    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_TRUE(shell.activeSelf());
    EXPECT_FALSE(crack.activeSelf());
    EXPECT_FALSE(crack.activeInHierarchy());

    const GameObject* originals[] = {&t.egg, &t.shell, &t.crack};
    const GameObject* copies[] = {&copy, &shell, &crack};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(originals[i]->name());
        // Compared exactly, as local values are to be carried over as they are, not worked out
        // again from world values.
        EXPECT_EQ(copies[i]->transform().localPosition(), originals[i]->transform().localPosition());
        EXPECT_EQ(copies[i]->transform().localRotation(), originals[i]->transform().localRotation());
        EXPECT_EQ(copies[i]->transform().localScale(), originals[i]->transform().localScale());
        EXPECT_EQ(copies[i]->componentCount(), originals[i]->componentCount());
        EXPECT_EQ(copies[i]->scene(), &engine.activeScene());
    }
    EXPECT_EQ(crack.transform().parent(), &shell.transform());
    EXPECT_EQ(copy.getComponent<Linker>()->value, 7);
    // The nest, the template egg and its copy; the shells and cracks are children and do not
    // count.
    EXPECT_EQ(engine.activeScene().rootCount(), 3u);
}

TEST(Instantiate, ReferencesInsideTheCopyPointAtTheCopiesAndOutsideOnesAreKept)
{
    Engine engine;
    EggTemplate t(engine);
    GameObject& copy = engine.instantiate(t.egg);
    GameObject& shell = copy.child(0);
    GameObject& crack = shell.child(0);
    Linker& eggLink = *copy.getComponent<Linker>();
    Linker& shellLink = *shell.getComponent<Linker>();
    Linker& crackLink = *crack.getComponent<Linker>();

    EXPECT_EQ(eggLink.object.get(), &shell);
    EXPECT_EQ(eggLink.target.get(), &crack.transform());
    EXPECT_EQ(eggLink.peer.get(), &shellLink);
    ASSERT_EQ(eggLink.list.size(), 3u);
    EXPECT_EQ(eggLink.list[0].get(), &copy);
    // The nest is not part of the copied subtree, so there is no counterpart to switch to and the
    // reference stays.
    EXPECT_EQ(eggLink.list[1].get(), &t.nest);
    EXPECT_EQ(eggLink.list[2].get(), &crack);
    EXPECT_EQ(shellLink.peer.get(), &eggLink);
    EXPECT_EQ(shellLink.object.get(), &t.nest);
    EXPECT_EQ(crackLink.target.get(), &t.nest.transform());
    EXPECT_EQ(crackLink.peer.get(), &crackLink);

    // The template is untouched.
    EXPECT_EQ(t.eggLink.object.get(), &t.shell);
    // The template's references were the source for the mapping and must not have been rewritten
    // along the way.
    EXPECT_EQ(t.eggLink.list[0].get(), &t.egg);
    EXPECT_EQ(t.shellLink.peer.get(), &t.eggLink);

    // A copy of a copy maps again, onto the newest copy.
    GameObject& second = engine.instantiate(copy);
    EXPECT_EQ(second.name(), "Egg(Clone)(Clone)");
    EXPECT_EQ(second.getComponent<Linker>()->object.get(), &second.child(0));
    // The outside reference survives two rounds of copying, while the inside one above moves on to
    // the second copy's own shell.
    EXPECT_EQ(second.getComponent<Linker>()->list[1].get(), &t.nest);
}

TEST(Instantiate, UnderAParentKeepsLocalOrWorldPlacement)
{
    struct Case
    {
        bool worldPositionStays;
        Vec3 expectedLocal;
    };
    // The parent sits at (10, 0, 0) unrotated and unscaled; the template at (1, 2, 3).
    const Case cases[] = {{false, {1, 2, 3}}, {true, {-9, 2, 3}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.worldPositionStays ? "world position stays" : "local values kept");
        // A new engine for each case keeps objects from the first case out of the root count.
        Engine engine;
        GameObject& parent = engine.createObject("Tray");
        parent.transform().setLocalPosition({10, 0, 0});
        GameObject& tmpl = engine.createObject("Egg");
        tmpl.transform().setLocalPosition({1, 2, 3});
        GameObject& copy = engine.instantiate(tmpl, &parent.transform(), c.worldPositionStays);
        EXPECT_EQ(copy.parent(), &parent);
        EXPECT_EQ(copy.transform().localPosition(), c.expectedLocal);
        // The tray and the template. The copy hangs under the tray and must not be listed as a
        // root as well.
        EXPECT_EQ(engine.activeScene().rootCount(), 2u);
    }
}

TEST(Instantiate, InactiveTemplateGivesAnInactiveCopyWithNoCalls)
{
    Engine engine;
    GameObject& tmpl = engine.createObject("Egg");
    // Has to come before the component is added, since adding one to an active object wakes it at
    // once.
    tmpl.setActive(false);
    Counter& original = tmpl.addComponent<Counter>();
    // This child is not switched off itself, just hidden through its parent, so it shows that the
    // copy's children wait too.
    engine.createObject("Part", &tmpl.transform()).addComponent<Counter>();

    GameObject& copy = engine.instantiate(tmpl);
    Counter& c = *copy.getComponent<Counter>();
    Counter& part = *copy.child(0).getComponent<Counter>();
    engine.runFrames(2);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(c.calls.awakes + c.calls.enables + c.calls.starts + part.calls.awakes, 0);

    copy.setActive(true);
    // Waking and enabling need no frame, but start() does: it runs ahead of the component's first
    // update.
    engine.runFrames(1);
    EXPECT_EQ(c.calls.awakes, 1);
    EXPECT_EQ(c.calls.enables, 1);
    EXPECT_EQ(c.calls.starts, 1);
    EXPECT_EQ(part.calls.awakes, 1);
    EXPECT_EQ(original.calls.awakes, 0);
    EXPECT_FALSE(tmpl.activeSelf());
}

TEST(Instantiate, ActiveCopyWakesAtOnceWithItsOwnCalls)
{
    Engine engine;
    GameObject& tmpl = engine.createObject("Egg");
    Counter& original = tmpl.addComponent<Counter>();
    // Lets the template go through its own awake, enable and start first, so its counts are not
    // zero when the copy is made.
    engine.runFrames(1);

    GameObject& copy = engine.instantiate(tmpl);
    Counter& c = *copy.getComponent<Counter>();
    EXPECT_EQ(c.calls.awakes, 1);
    EXPECT_EQ(c.calls.enables, 1);
    EXPECT_EQ(c.calls.starts, 0); // before its first update, on the next frame
    engine.runFrames(1);
    EXPECT_EQ(c.calls.starts, 1);
    EXPECT_EQ(original.calls.awakes, 1);
    EXPECT_EQ(original.calls.starts, 1);
}

TEST(Instantiate, ComponentThatCannotBeCopiedIsLeftOutWithAWarning)
{
    // Listening before the engine exists, so the total below covers the whole test.
    LogCapture capture;
    Engine engine;
    GameObject& tmpl = engine.createObject("Egg");
    tmpl.addComponent<Unique>();
    tmpl.addComponent<Counter>();

    GameObject& copy = engine.instantiate(tmpl);
    EXPECT_EQ(copy.getComponent<Unique>(), nullptr);
    EXPECT_NE(copy.getComponent<Counter>(), nullptr);
    EXPECT_EQ(copy.componentCount(), 2u); // transform and counter
    // One warning in all, and the next check finds one with the expected text, so the component
    // that can be copied caused none.
    ASSERT_EQ(capture.count(LogLevel::Warning), 1);
    EXPECT_EQ(capture.count(LogLevel::Warning, "Unique of 'Egg' cannot be copied"), 1);
}

TEST(Instantiate, DisabledComponentStaysDisabledInTheCopy)
{
    Engine engine;
    GameObject& tmpl = engine.createObject("Egg");
    // By now the template's component has been woken and enabled once; what must carry over is its
    // present disabled state.
    tmpl.addComponent<Counter>().setEnabled(false);
    GameObject& copy = engine.instantiate(tmpl);
    Counter& c = *copy.getComponent<Counter>();
    EXPECT_FALSE(c.enabled());
    // Being disabled holds back onEnable() but not awake(), which depends on the object being
    // active.
    EXPECT_EQ(c.calls.awakes, 1);
    EXPECT_EQ(c.calls.enables, 0);
}

} // namespace
} // namespace pm

namespace pm {
namespace {

TEST(InstantiateAtRoot, ACopyOfANestedObjectKeepsItsWorldPlace)
{
    Engine engine;
    GameObject& parent = engine.createObject("Parent");
    parent.transform().setPosition({10, 5, 0});
    // Turning the parent by 90 degrees sends the child's local (1, 0, 0) to (0, 1, 0), so the
    // child sits at about (10, 6, 0) in the world. Copying its local values to the root would put
    // it at (1, 0, 0) instead.
    parent.transform().setLocalRotation(Quat::euler(0, 0, 90));
    GameObject& child = engine.createObject("Child", &parent.transform());
    child.transform().setLocalPosition({1, 0, 0});
    const Vec3 where = child.transform().position();

    GameObject& copy = engine.instantiate(child);
    EXPECT_EQ(copy.parent(), nullptr);
    // Compared with a tolerance, since the world position comes out of a rotation and is subject
    // to rounding.
    EXPECT_NEAR(copy.transform().position().x, where.x, 1e-5f);
    EXPECT_NEAR(copy.transform().position().y, where.y, 1e-5f);
    // The child has no rotation of its own: the 90 degrees come from the parent, and the copy must
    // take them over into its own rotation now that it has no parent.
    EXPECT_NEAR(copy.transform().eulerAngles().z, 90.0f, 1e-3f);
}

} // namespace
} // namespace pm
