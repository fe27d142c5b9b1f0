// The object pools: filling from a template object and from the resources folder, the
// round-robin hand-out that ignores what is still in use, resets that keep the cursor,
// and the messages of a missing prefab.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/z_object_mgr.h"
#include "platform/log/log.h"
#include "platform/physics2d/rigidbody.h"
#include "platform/physics2d/rigidbody_2d.h"
#include "platform/resources/resources.h"
#include "platform/scene/static_reset.h"

namespace {

// Each test gets its own engine with a pool manager and a separate holder for templates, then
// checks the pool list, the cursor, the spawned object and the captured log.
class ObjectMgrTest : public ::testing::Test
{
protected:
    ObjectMgrTest()
    {
        // Static state outlives a single test in the same process, so it is reset here and again
        // in the destructor.
        pm::resetStatics();
        pools = &engine.createObject("Pools").addComponent<ZObjectMgr>();
        holder = &engine.createObject("Templates");
        // With this offset a template at local (1, 1, 1) sits at world (11, 21, 1), so a copy that
        // kept its template's place or parent cannot pass for one placed near the origin.
        holder->transform().setPosition({10, 20, 0});
    }
    ~ObjectMgrTest() override { pm::resetStatics(); }

    // A template object under the templates' holder, away from the origin.
    pm::GameObject& makeTemplate(const std::string& name)
    {
        pm::GameObject& o = engine.createObject(name, &holder->transform());
        o.transform().setLocalPosition({1, 1, 1});
        return o;
    }
    // Neither the name nor the index is checked: call it only for a pool that exists and an index
    // below its size.
    pm::GameObject* entry(std::string_view pool, size_t i) const { return (*pools->pool(pool))[i].get(); }
    // An entry of the capture of exactly this level and text.
    static bool logged(const pm::LogCapture& log, pm::LogLevel level, const std::string& text)
    {
        // Unlike LogCapture::count, which the tests also give mere fragments of a message, this
        // compares the whole text, so one changed space fails the test.
        for (const pm::LogEntry& e : log.entries())
            if (e.level == level && e.text == text) return true;
        return false;
    }

    // Declared first, so it exists before the constructor body creates objects in it and is
    // destroyed after the destructor body has reset the statics.
    pm::Engine engine;
    ZObjectMgr* pools = nullptr;
    pm::GameObject* holder = nullptr;
};

TEST_F(ObjectMgrTest, CopiesOfATemplateObjectCarryItsNameAndWaitAtTheRoot)
{
    pm::GameObject& coin = makeTemplate("FallingCoin");
    pools->AddNewObject(coin, 5);
    EXPECT_FALSE(coin.activeSelf()); // the template itself is never handed out
    EXPECT_EQ(coin.transform().parent(), &holder->transform());
    const auto* list = pools->pool("FallingCoin");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 5u);
    std::set<const pm::GameObject*> distinct;
    for (const auto& ref : *list)
    {
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref->name(), "FallingCoin");
        EXPECT_FALSE(ref->activeSelf());
        EXPECT_EQ(ref->transform().parent(), nullptr);
        EXPECT_NE(ref.get(), &coin);
        distinct.insert(ref.get());
    }
    EXPECT_EQ(distinct.size(), 5u);
    EXPECT_EQ(pools->cursor("FallingCoin"), 0);
}

TEST_F(ObjectMgrTest, ASixthSpawnFromAPoolOfFiveMovesTheFirstAgain)
{
    pools->AddNewObject(makeTemplate("HeartLikeGetPar"), 5);
    pm::GameObject* handed[6] = {};
    for (int i = 0; i < 6; ++i)
        handed[i] = pools->Spawn2D("HeartLikeGetPar", {static_cast<float>(i), static_cast<float>(-i)});
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(handed[i], entry("HeartLikeGetPar", static_cast<size_t>(i))) << i;
    EXPECT_EQ(handed[5], handed[0]); // still in use, handed out all the same
    EXPECT_TRUE(handed[0]->activeSelf());
    EXPECT_EQ(handed[0]->transform().localPosition(), (pm::Vec3{5, -5, 0}));
    // Six hand-outs over five entries: the cursor went from 0 to 4, wrapped to 0 for the sixth and
    // now stands at 1, which the next spawn confirms.
    EXPECT_EQ(pools->cursor("HeartLikeGetPar"), 1);
    EXPECT_EQ(pools->Spawn2D("HeartLikeGetPar", {0, 0}), entry("HeartLikeGetPar", 1));
}

TEST_F(ObjectMgrTest, ResetsSwitchEverythingOffAndTheRoundRobinGoesOn)
{
    pools->AddNewObject(makeTemplate("A"), 4);
    pools->AddNewObject(makeTemplate("B"), 2);
    for (int i = 0; i < 3; ++i)
        pools->Spawn2D("A", {0, 0});
    // A's cursor is now 3 of 4 and B's is 1 of 2. Both are off zero, so a reset that rewound a
    // cursor would show in the checks below.
    pools->Spawn2D("B", {0, 0});

    pools->ResetAll("B");
    EXPECT_FALSE(entry("B", 0)->activeSelf());
    EXPECT_TRUE(entry("A", 2)->activeSelf());

    pools->ResetAll();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(entry("A", i)->activeSelf()) << i;
    EXPECT_EQ(pools->cursor("A"), 3);
    EXPECT_EQ(pools->Spawn2D("A", {0, 0}), entry("A", 3)); // the one after the last, not the first
    EXPECT_EQ(pools->Spawn2D("B", {0, 0}), entry("B", 1));
}

TEST_F(ObjectMgrTest, FillingTwiceAppendsAndTheRoundRobinRunsOverAll)
{
    pm::GameObject& coin = makeTemplate("FallingCoin");
    pools->AddNewObject(coin, 10);
    // The first fill has already switched the template off; the second must still copy it, and add
    // to the same list instead of replacing it.
    pools->AddNewObject(coin, 10);
    ASSERT_EQ(pools->pool("FallingCoin")->size(), 20u);
    std::set<pm::GameObject*> seen;
    for (int i = 0; i < 20; ++i)
        seen.insert(pools->Spawn2D("FallingCoin", {0, 0}));
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(pools->Spawn2D("FallingCoin", {0, 0}), entry("FallingCoin", 0));
}

TEST_F(ObjectMgrTest, ASpawnStopsTheBodyAndPlacesItInItsParentsSpace)
{
    pm::GameObject& coin = makeTemplate("FallingCoin");
    coin.addComponent<pm::Rigidbody2D>().setBodyType(pm::RigidbodyType2D::Dynamic);
    coin.addComponent<pm::Rigidbody>();
    pools->AddNewObject(coin, 1);

    pm::GameObject* o = pools->Spawn2D("FallingCoin", {1, 2});
    ASSERT_NE(o, nullptr);
    // Thirty frames let the dynamic body pick up speed; without real motion the zero velocity
    // expected after the next spawn would prove nothing.
    engine.runFrames(30);
    ASSERT_NE(o->getComponent<pm::Rigidbody2D>()->velocity(), (pm::Vec2{0, 0}))
        << "the coin should be falling";
    // The 3D body gets its speed by hand and the object is moved to (7, 7, 7), so no value checked
    // after the spawn can be a leftover that happens to match.
    o->getComponent<pm::Rigidbody>()->setVelocity({3, 4, 5});
    o->transform().setLocalPosition({7, 7, 7});

    EXPECT_EQ(pools->Spawn2D("FallingCoin", {-3, 4}), o);
    EXPECT_EQ(o->getComponent<pm::Rigidbody2D>()->velocity(), (pm::Vec2{0, 0}));
    EXPECT_EQ(o->getComponent<pm::Rigidbody>()->velocity(), (pm::Vec3{0, 0, 0}));
    EXPECT_EQ(o->transform().localPosition(), (pm::Vec3{-3, 4, 0}));

    o->getComponent<pm::Rigidbody>()->setVelocity({3, 4, 5});
    // The 3D form keeps the z it is given, 3 here, where the 2D form wrote 0.
    EXPECT_EQ(pools->Spawn3D("FallingCoin", {1, 2, 3}), o);
    EXPECT_EQ(o->getComponent<pm::Rigidbody>()->velocity(), (pm::Vec3{0, 0, 0}));
    EXPECT_EQ(o->transform().localPosition(), (pm::Vec3{1, 2, 3}));
}

TEST_F(ObjectMgrTest, ChangeParentMovesTheNextObjectAndPlacesItOnlyWhenEnabling)
{
    pools->AddNewObject(makeTemplate("Spark"), 2);
    pm::GameObject& parent = engine.createObject("Slot");
    parent.transform().setPosition({5, 5, 0});

    pm::GameObject* first = pools->ChangeParent("Spark", &parent, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), &parent.transform());
    EXPECT_EQ(first->transform().localPosition(), (pm::Vec3{0, 0, 0}));
    EXPECT_TRUE(first->activeSelf());

    // The parent is found by its name this time. With false the object is moved under it but stays
    // inactive, yet the hand-out still counts: this is the second entry, not the first again.
    pm::GameObject* second = pools->ChangeParent("Spark", "Slot", false);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->transform().parent(), &parent.transform());
    EXPECT_FALSE(second->activeSelf());

    pm::LogCapture log;
    EXPECT_EQ(pools->ChangeParent("Ghost", "Slot", true), nullptr);
    EXPECT_TRUE(logged(log, pm::LogLevel::Warning,
                       "Prefab Missing , Please add object to list via AddObject, Name : Ghost"));
}

TEST_F(ObjectMgrTest, FillingFromTheResourcesFolderNumbersTheCopiesUnderTheirParent)
{
    // The prefab brings position (4, 4, 4) and the parent stands at (2, 3, 0), so the world origin
    // expected of each copy is neither of them; its local position has to be (-2, -3, 0).
    pm::resources().registerTemplate("Prefabs/Spark", [](pm::GameObject& o) {
        o.transform().setPosition({4, 4, 4});
    });
    // The same name in another folder: the folder goes between "Prefabs/" and the name in the
    // path, while the pool is keyed by the name alone. Both fills therefore share one list, 3 + 2
    // = 5 entries.
    pm::resources().registerTemplate("Prefabs/Effects/Spark", [](pm::GameObject&) {});
    pm::GameObject& parent = engine.createObject("EffectsParent");
    parent.transform().setPosition({2, 3, 0});

    pm::LogCapture log;
    pools->AddNewObject("Spark", 3, &parent);
    ASSERT_EQ(pools->pool("Spark")->size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        pm::GameObject* o = entry("Spark", i);
        EXPECT_EQ(o->name(), "Spark(Clone)" + std::to_string(i));
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->transform().parent(), &parent.transform());
        EXPECT_EQ(o->transform().position(), (pm::Vec3{0, 0, 0}));
    }
    EXPECT_EQ(log.count(pm::LogLevel::Info, "Create Prefab : Spark"), 3);

    // The general form: a folder, and the parent found by its name.
    pools->AddNewObject("Spark", "Effects/", 2, "EffectsParent", nullptr);
    EXPECT_EQ(pools->pool("Spark")->size(), 5u);
    EXPECT_EQ(entry("Spark", 4)->transform().parent(), &parent.transform());
}

TEST_F(ObjectMgrTest, AMissingPrefabLogsItsMessageAndAddsNothing)
{
    pm::GameObject& phantom = engine.createObject("Phantom");
    pm::LogCapture log;

    pools->AddNewObject("Ghost", 4, "");
    EXPECT_TRUE(
        logged(log, pm::LogLevel::Error,
               " ObjectMgr : Error Instantiating Prefab, please put your prefab to Resources/Prefabs folder, "
               "Name : Ghost"));
    ASSERT_NE(pools->pool("Ghost"), nullptr); // the pool exists, empty
    EXPECT_TRUE(pools->pool("Ghost")->empty());

    pools->AddNewObject("Ghost", "Effects/", 2, "", nullptr);
    // The two failed fills give two errors in all, although they asked for 4 and 2 copies: a
    // missing prefab is reported per call, not per copy.
    EXPECT_EQ(log.count(pm::LogLevel::Error, "Name : Ghost"), 2);
    EXPECT_TRUE(pools->pool("Ghost")->empty());

    // The object exists, but the form with a parent name loads a prefab by the object's name. No
    // "Prefabs/Phantom" is registered in this test, so it fails where the plain form would have
    // copied the object itself.
    pools->AddNewObject(phantom, 3, "Templates");
    EXPECT_TRUE(
        logged(log, pm::LogLevel::Error,
               " ObjectMgr : Error Instantiating Prefab, pls fix your prefab object > Name : Phantom"));
    EXPECT_TRUE(pools->pool("Phantom")->empty());
    EXPECT_TRUE(phantom.activeSelf()); // the given object is neither copied nor changed
    EXPECT_EQ(log.count(pm::LogLevel::Info, "Create Prefab"), 0);
}

TEST_F(ObjectMgrTest, TheTemplateObjectFormLoadsByItsNameAndWritesNoPerCopyMessage)
{
    // The prefab names itself "Loaded" while the pool is looked up as "Phantom": the key comes
    // from the object passed in, not from the one loaded.
    pm::resources().registerTemplate("Prefabs/Phantom", [](pm::GameObject& o) { o.setName("Loaded"); });
    pm::GameObject& phantom = engine.createObject("Phantom");
    pm::LogCapture log;
    pools->AddNewObject(phantom, 2, "Templates");
    ASSERT_EQ(pools->pool("Phantom")->size(), 2u);
    EXPECT_EQ(entry("Phantom", 1)->transform().parent(), &holder->transform());
    EXPECT_EQ(log.count(pm::LogLevel::Info, "Create Prefab"), 0);
    EXPECT_TRUE(phantom.activeSelf());
    EXPECT_EQ(phantom.name(), "Phantom");
}

TEST_F(ObjectMgrTest, DestroyAllForgetsEveryPool)
{
    pools->AddNewObject(makeTemplate("A"), 3);
    pools->Spawn2D("A", {0, 0});
    // A Ref and not a plain pointer, because it can still be tested once the object is gone, when
    // it turns false.
    const pm::Ref<pm::GameObject> first = entry("A", 0);
    pools->DestroyAll();
    engine.step();
    EXPECT_FALSE(first);
    EXPECT_EQ(pools->pool("A"), nullptr);

    pools->AddNewObject(makeTemplate("A"), 1);
    // The spawn above left the old cursor at 1, so 0 here shows that it was dropped with its pool
    // and not carried over to the new one.
    EXPECT_EQ(pools->cursor("A"), 0);
    EXPECT_EQ(pools->pool("A")->size(), 1u);
}

} // namespace

namespace {

TEST_F(ObjectMgrTest, AnIdleSpawnSkipsObjectsInUseAndGrowsThePoolWhenAllAre)
{
    pm::GameObject& coin = makeTemplate("FallingCoin");
    pools->AddNewObject(coin, 3);
    pm::GameObject* first = pools->SpawnIdle2D("FallingCoin", {1, 2});
    pm::GameObject* second = pools->SpawnIdle2D("FallingCoin", {1, 2});
    ASSERT_EQ(first, entry("FallingCoin", 0));
    ASSERT_EQ(second, entry("FallingCoin", 1));
    // The first comes back; the rotation goes on to the third, then finds the first idle.
    first->setActive(false);
    // Entry 0 is idle already, but the search starts at the cursor, 2, and finds an idle object
    // there. The next call wraps round to entry 0.
    EXPECT_EQ(pools->SpawnIdle2D("FallingCoin", {0, 0}), entry("FallingCoin", 2));
    EXPECT_EQ(pools->SpawnIdle2D("FallingCoin", {0, 0}), first);

    // All three in use: a fourth copy of the template joins the pool, named as the others.
    pm::GameObject* grown = pools->SpawnIdle2D("FallingCoin", {3, -4});
    ASSERT_NE(grown, nullptr);
    ASSERT_EQ(pools->pool("FallingCoin")->size(), 4u);
    EXPECT_EQ(grown, entry("FallingCoin", 3));
    EXPECT_EQ(grown->name(), "FallingCoin");
    EXPECT_TRUE(grown->activeSelf());
    EXPECT_EQ(grown->transform().parent(), nullptr);
    EXPECT_EQ(grown->transform().position(), (pm::Vec3{3, -4, 0}));
    EXPECT_FALSE(coin.activeSelf());
    std::set<const pm::GameObject*> distinct;
    for (const auto& ref : *pools->pool("FallingCoin"))
        distinct.insert(ref.get());
    EXPECT_EQ(distinct.size(), 4u);

    // Once every object is idle again the pool keeps its size; plain spawns still rotate.
    pools->ResetAll("FallingCoin");
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(pools->SpawnIdle2D("FallingCoin", {0, 0}), nullptr);
    EXPECT_EQ(pools->pool("FallingCoin")->size(), 4u);
}

TEST_F(ObjectMgrTest, APoolFilledFromTheResourcesFolderGrowsFromItsPrefab)
{
    pm::resources().registerTemplate("Prefabs/Spark", [](pm::GameObject&) {});
    pm::GameObject& parent = engine.createObject("EffectsParent");
    // A pool of one: the first idle spawn uses it up, so the second has to load another copy from
    // the prefab.
    pools->AddNewObject("Spark", 1, &parent);
    ASSERT_NE(pools->SpawnIdle2D("Spark", {0, 0}), nullptr);
    pm::GameObject* grown = pools->SpawnIdle2D("Spark", {0, 0});
    ASSERT_NE(grown, nullptr);
    // The numbering goes on from the copies already in the pool, and the new one goes under the
    // parent given at the fill.
    EXPECT_EQ(grown->name(), "Spark(Clone)1");
    EXPECT_EQ(grown->transform().parent(), &parent.transform());
    EXPECT_EQ(pools->pool("Spark")->size(), 2u);

    pm::LogCapture log;
    EXPECT_EQ(pools->SpawnIdle2D("Nothing", {0, 0}), nullptr);
    EXPECT_EQ(log.count(pm::LogLevel::Warning, "ObjectMgr : no pooled objects named Nothing"), 1);
}

} // namespace
