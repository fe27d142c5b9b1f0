// The transform hierarchy: world values through parents, re-parenting with and without
// keeping the world placement, sibling order and lookup by path.
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace pm {
namespace {

// Absolute tolerance for each component. Turns by 90 degrees go through float trigonometry, so a
// result such as 0 or 10 may be off by a tiny amount.
constexpr float kTol = 1e-4f;

void expectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.z, expected.z, kTol);
}

// Two quaternions are the same rotation when they move every axis alike.
void expectSameRotation(const Quat& a, const Quat& b)
{
    // Comparing the four components would fail for a quaternion and its negation, which turn
    // everything the same way.
    for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
        expectNear(a * axis, b * axis);
}

// Tray at (10, 0, 0) turned 90 degrees about z and scaled 2; Egg under it at local (1, 0, 0)
// scaled 0.5 and turned 90 degrees about z again; Dot under Egg at local (0, 2, 0).
struct Stack
{
    // Each object is created under the one before it, so the initialisers rely on the members
    // being declared in the order tray, egg, dot.
    explicit Stack(Engine& e)
        : tray(e.createObject("Tray")), egg(e.createObject("Egg", &tray.transform())),
          dot(e.createObject("Dot", &egg.transform()))
    {
        tray.transform().setLocalPosition({10, 0, 0});
        tray.transform().setLocalEulerAngles({0, 0, 90});
        tray.transform().setLocalScale({2, 2, 2});
        egg.transform().setLocalPosition({1, 0, 0});
        egg.transform().setLocalEulerAngles({0, 0, 90});
        egg.transform().setLocalScale({0.5f, 0.5f, 0.5f});
        dot.transform().setLocalPosition({0, 2, 0});
    }
    // These refer to objects created through the engine, so a Stack must not be used after its
    // Engine is gone.
    GameObject& tray;
    GameObject& egg;
    GameObject& dot;
};

TEST(Transform, WorldValuesComposeThroughEveryParent)
{
    Engine engine;
    Stack s(engine);
    // Egg: (1,0,0) scaled 2 -> (2,0,0), turned 90 -> (0,2,0), moved -> (10,2,0).
    expectNear(s.egg.transform().position(), {10, 2, 0});
    // Dot: (0,2,0) in Egg -> scaled 0.5 (0,1,0) -> turned 90 (-1,0,0) -> plus Egg's (1,0,0) = (0,0,0)
    // in Tray -> scaled 2 (0,0,0) -> (10,0,0).
    expectNear(s.dot.transform().position(), {10, 0, 0});
    // The turns about z add up, 90 + 90 + 0 = 180, and the scales multiply, 2 * 0.5 * 1 = 1.
    expectNear(s.dot.transform().eulerAngles(), {0, 0, 180});
    expectNear(s.dot.transform().lossyScale(), {1, 1, 1});
    expectNear(s.egg.transform().lossyScale(), {1, 1, 1});

    // transformPoint and inverseTransformPoint are inverses through the whole chain.
    const Vec3 local{0.25f, -3, 1.5f};
    // Dot ends up at (10, 0, 0) turned 180 degrees with scale 1, so (0.25, -3, 1.5) becomes
    // (-0.25, 3, 1.5) and then (9.75, 3, 1.5) in the world.
    const Vec3 world = s.dot.transform().transformPoint(local);
    expectNear(s.dot.transform().inverseTransformPoint(world), local);
}

TEST(Transform, SettingWorldValuesWritesTheMatchingLocalValues)
{
    Engine engine;
    Stack s(engine);
    // Dot has two turned and scaled parents, so a setter that stored the world value as the local
    // one would fail the read-back.
    s.dot.transform().setPosition({3, 4, 5});
    expectNear(s.dot.transform().position(), {3, 4, 5});
    const Quat want = Quat::euler(10, 20, 30);
    s.dot.transform().setRotation(want);
    expectSameRotation(s.dot.transform().rotation(), want);
    s.dot.transform().setEulerAngles({0, 0, 45});
    expectNear(s.dot.transform().eulerAngles(), {0, 0, 45});
    // Egg is turned 180 degrees in the world, so Dot needs 45 - 180 = -135 locally, which reads
    // back as 225.
    expectNear(s.dot.transform().localEulerAngles(), {0, 0, 225});
}

TEST(Transform, SetParentKeepsWorldOrLocalValues)
{
    for (bool worldPositionStays : {true, false})
    {
        SCOPED_TRACE(worldPositionStays ? "world stays" : "local stays");
        Engine engine;
        Stack s(engine);
        GameObject& loose = engine.createObject("Loose");
        loose.transform().setLocalPosition({1, 2, 3});
        loose.transform().setLocalEulerAngles({0, 0, 30});
        loose.transform().setLocalScale({3, 3, 3});

        loose.transform().setParent(&s.egg.transform(), worldPositionStays);
        EXPECT_EQ(loose.parent(), &s.egg);
        // Only Tray is left as a root: Loose must leave the scene's root list when it gains a
        // parent.
        EXPECT_EQ(engine.activeScene().rootCount(), 1u);
        if (worldPositionStays)
        {
            // Egg is at (10, 2, 0), turned 180 degrees with scale 1. Staying at (1, 2, 3)
            // therefore takes a rewritten local position: the offset (-9, 0, 3) turned back gives
            // (9, 0, 3).
            expectNear(loose.transform().position(), {1, 2, 3});
            expectNear(loose.transform().eulerAngles(), {0, 0, 30});
            expectNear(loose.transform().lossyScale(), {3, 3, 3});
        }
        else
        {
            expectNear(loose.transform().localPosition(), {1, 2, 3});
            expectNear(loose.transform().localEulerAngles(), {0, 0, 30});
            expectNear(loose.transform().localScale(), {3, 3, 3});
        }

        // Back to the root.
        const Vec3 world = loose.transform().position();
        // A root has no parent to compose with, so its local position must equal the world
        // position it had under Egg. Both passes keep the world placement here, whichever way
        // Loose was attached.
        loose.transform().setParent(nullptr, true);
        EXPECT_EQ(loose.parent(), nullptr);
        expectNear(loose.transform().localPosition(), world);
        EXPECT_EQ(engine.activeScene().rootCount(), 2u);
    }
}

TEST(Transform, SetParentUnderItsOwnChildIsRefused)
{
    LogCapture capture;
    Engine engine;
    Stack s(engine);
    // Dot is Tray's grandchild, so the check has to cover the whole chain of ancestors and not
    // just direct children. Accepting the move would close a loop in which no object is a root.
    // The refusal must leave both existing links as they were.
    s.tray.transform().setParent(&s.dot.transform());
    EXPECT_EQ(s.tray.parent(), nullptr);
    EXPECT_EQ(s.dot.parent(), &s.egg);
    EXPECT_EQ(capture.count(LogLevel::Error, "Cannot parent 'Tray' under its own child 'Dot'"), 1);
}

// Counts its onEnable and onDisable calls.
class Shown : public Component
{
public:
    int enables = 0;
    int disables = 0;

protected:
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
};

TEST(Transform, SetParentUnderAnInactiveParentHidesAndBackShows)
{
    Engine engine;
    GameObject& shelf = engine.createObject("Shelf");
    shelf.setActive(false);
    GameObject& egg = engine.createObject("Egg");
    Shown& c = egg.addComponent<Shown>();
    egg.transform().setParent(&shelf.transform());
    EXPECT_FALSE(egg.activeInHierarchy());
    EXPECT_EQ(c.disables, 1);
    egg.transform().setParent(nullptr);
    EXPECT_TRUE(egg.activeInHierarchy());
    // One enable comes from being added to an active object and one from leaving the inactive
    // shelf. No frame runs in this test, so the hooks fire inside the calls themselves.
    EXPECT_EQ(c.enables, 2);
}

// Joins the names in sibling order with no separator, so one string comparison checks the whole
// order. This stays unambiguous while the names are single letters.
std::string childNames(const Transform& t)
{
    std::string s;
    for (int i = 0; i < t.childCount(); ++i)
        s += t.getChild(i)->gameObject().name();
    return s;
}

TEST(Transform, SiblingOrderCanBeRearranged)
{
    Engine engine;
    GameObject& row = engine.createObject("Row");
    for (const char* n : {"A", "B", "C", "D"})
        engine.createObject(n, &row.transform());
    Transform& t = row.transform();
    EXPECT_EQ(childNames(t), "ABCD");
    // Indices just past either end give null instead of failing.
    EXPECT_EQ(t.getChild(4), nullptr);
    EXPECT_EQ(t.getChild(-1), nullptr);

    struct Move
    {
        const char* name;
        int index;
        const char* expected;
    };
    // The moves build on each other, starting from ABCD. The index counts places after the object
    // has been taken out: A to 2 leaves BCD and gives BCAD. Indices out of range clamp to the
    // ends, as 99 and -5 show, and the last move puts C where it already is, changing nothing.
    const Move moves[] = {
        {"A", 2, "BCAD"}, {"D", 0, "DBCA"}, {"B", 99, "DCAB"}, {"A", -5, "ADCB"}, {"C", 2, "ADCB"}};
    for (const Move& m : moves)
    {
        // The result of find is used unchecked, so each name in the table must be a direct child
        // of Row.
        t.find(m.name)->setSiblingIndex(m.index);
        EXPECT_EQ(childNames(t), m.expected) << m.name << " to " << m.index;
    }
    t.find("A")->setAsLastSibling();
    EXPECT_EQ(childNames(t), "DCBA");
    t.find("B")->setAsFirstSibling();
    EXPECT_EQ(childNames(t), "BDCA");
    EXPECT_EQ(t.find("C")->siblingIndex(), 2);

    // Root objects have an order in their scene too.
    GameObject& other = engine.createObject("Other");
    // Row was created first and holds root index 0; its four children do not count among the
    // roots.
    EXPECT_EQ(other.transform().siblingIndex(), 1);
    other.transform().setAsFirstSibling();
    EXPECT_EQ(&engine.activeScene().root(0), &other);
}

TEST(Transform, FindFollowsAPathOfChildNames)
{
    Engine engine;
    GameObject& panel = engine.createObject("Panel");
    GameObject& title = engine.createObject("Title", &panel.transform());
    GameObject& label = engine.createObject("Label", &title.transform());
    GameObject& hidden = engine.createObject("Hidden", &panel.transform());
    // Being inactive must not hide an object from find, which the "Hidden" case below checks.
    hidden.setActive(false);
    // Same name as Title's child, directly under Panel.
    GameObject& sideLabel = engine.createObject("Label", &panel.transform());

    struct Case
    {
        const char* path;
        const GameObject* expected;
    };
    // A path starts below the object searched, so "Panel" does not find itself, and each part
    // matches direct children only. "Label" thus gives the one under Panel, not the deeper one
    // under Title, and "Label/Title" fails because that Label has no children. An empty path finds
    // nothing.
    const Case cases[] = {{"Title", &title},   {"Title/Label", &label},  {"Label", &sideLabel},
                          {"Hidden", &hidden}, {"Title/Nope", nullptr},  {"Nope/Label", nullptr},
                          {"", nullptr},       {"Label/Title", nullptr}, {"Panel", nullptr}};
    for (const Case& c : cases)
    {
        // Misses are expected in this table, so the pointer is tested before its object is taken.
        const Transform* found = panel.transform().find(c.path);
        EXPECT_EQ(found ? &found->gameObject() : nullptr, c.expected) << "path '" << c.path << "'";
    }

    // An object being destroyed is no longer found.
    engine.destroy(title);
    // No frame runs between destroy and this lookup, so the object has to drop out of find at once
    // and not at some later cleanup.
    EXPECT_EQ(panel.transform().find("Title"), nullptr);
}

} // namespace
} // namespace pm
