// Template objects in the resources: built once when first asked for, kept out of play,
// and instantiated into live copies; they outlive scene loads.
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/engine.h"

namespace pm {
namespace {

// Follows a template from registration through its first load to the copies made from it. A
// template comes from a builder function, run when the path is first loaded, or from an object
// handed over ready made. Counter makes the outcome visible: its value shows that fields reach a
// copy, and its awake raises a count outside the object, so the tests can tell when a component
// comes into play. The pointer must be set before awake runs, since awake uses it unchecked.
struct Counter : Behaviour<Counter>
{
    int value = 0;
    int* awakes = nullptr;
    void awake() override { ++*awakes; }
};

TEST(ResourceTemplates, BuiltOnceAndInstantiatedIntoLiveCopies)
{
    Engine engine;
    Resources& res = Resources::of(engine);
    int builds = 0;
    int awakes = 0;
    // The counter's pointer is filled in after addComponent. That works because an object being
    // built as a template is out of play, so awake does not run yet.
    res.registerTemplate("Prefabs/Coin", [&](GameObject& o) {
        ++builds;
        Counter& c = o.addComponent<Counter>();
        c.value = 7;
        c.awakes = &awakes;
        engine.createObject("Shine", &o.transform());
    });
    EXPECT_TRUE(res.hasTemplate("Prefabs/Coin"));
    EXPECT_EQ(builds, 0) << "built when first asked for";

    GameObject* coin = res.loadTemplate("Prefabs/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(res.loadTemplate("Prefabs/Coin"), coin);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(coin->name(), "Coin");
    // The object is active in itself and held back only by its place in the hierarchy, so a copy
    // placed elsewhere is live without being switched on.
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_FALSE(coin->activeInHierarchy()) << "a template takes no part in play";
    EXPECT_EQ(awakes, 0);
    EXPECT_EQ(engine.find("Coin"), nullptr);

    GameObject& copy = engine.instantiate(*coin);
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.name(), "Coin(Clone)");
    EXPECT_EQ(copy.getComponent<Counter>()->value, 7);
    // The one awake belongs to the copy. It reached the test's count, so the pointer was copied
    // before awake ran.
    EXPECT_EQ(awakes, 1);
    EXPECT_NE(copy.findChild("Shine"), nullptr);
    EXPECT_EQ(engine.find("Coin(Clone)"), &copy);
}

TEST(ResourceTemplates, OutliveSceneLoadsAndAreRebuiltAfterUnloadAll)
{
    Engine engine;
    engine.registerScene("GameScene", [](Engine&, Scene&) {});
    Resources& res = Resources::of(engine);
    int builds = 0;
    res.registerTemplate("Prefabs/Egg", [&](GameObject&) { ++builds; });
    GameObject* egg = res.loadTemplate("Prefabs/Egg");
    engine.loadSceneNow("GameScene");
    EXPECT_EQ(res.loadTemplate("Prefabs/Egg"), egg);
    engine.unloadAll();
    // Compared with null only: the old object is gone, and its pointer says nothing about the new
    // one.
    ASSERT_NE(res.loadTemplate("Prefabs/Egg"), nullptr);
    // One build before the scene load and one after unloadAll, so the builder stays registered
    // although the object it made was destroyed.
    EXPECT_EQ(builds, 2);
}

TEST(ResourceTemplates, PreparedObjectAndReRegistration)
{
    Engine engine;
    Resources& res = Resources::of(engine);
    GameObject& prepared = engine.createObject("Popup");
    // A prepared object is handed out as it is, so the caller switches it off to keep it out of
    // play.
    prepared.setActive(false);
    res.registerTemplate("Prefabs/Popup", prepared);
    EXPECT_EQ(res.loadTemplate("Prefabs/Popup"), &prepared);

    int which = 0;
    // Registering the same path again replaces the earlier entry, even though that one had already
    // been loaded.
    res.registerTemplate("Prefabs/Popup", [&](GameObject&) { which = 2; });
    GameObject* rebuilt = res.loadTemplate("Prefabs/Popup");
    EXPECT_NE(rebuilt, &prepared);
    EXPECT_EQ(which, 2);

    engine.destroyImmediate(prepared);
    GameObject& other = engine.createObject("Other");
    res.registerTemplate("Prefabs/Other", other);
    // Destroyed after it was registered, so the load must notice this and return null, not a dead
    // object.
    engine.destroyImmediate(other);
    LogCapture log;
    EXPECT_EQ(res.loadTemplate("Prefabs/Other"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning, "'Prefabs/Other' was destroyed"), 1);
}

TEST(ResourceTemplates, ABuilderThatThrowsIsReported)
{
    Engine engine;
    Resources& res = Resources::of(engine);
    res.registerTemplate("Prefabs/Bad",
                         [](GameObject&) { throw std::runtime_error("no sprite for the shell"); });
    // Placed after the registration because the builder throws during the load. The exception is
    // caught there, and its text ends up in the error.
    LogCapture log;
    EXPECT_EQ(res.loadTemplate("Prefabs/Bad"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error, "'Prefabs/Bad' threw: no sprite for the shell"), 1);
}

} // namespace
} // namespace pm
