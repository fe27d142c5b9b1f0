// The singleton base: find, create on a persistent holder, the quit flag, per-type state.
#include <gtest/gtest.h>

#include "core/z_singleton.h"

namespace {

// The base takes the derived type as its template argument, so each manager type has static state
// of its own. The flag records that awake has run.
class AlphaMgr : public ZSingleton<AlphaMgr>
{
public:
    bool awoken = false;

protected:
    void awake() override { awoken = true; }
};

// A second type with nothing of its own, used to show that AlphaMgr's quit flag does not reach it.
class BetaMgr : public ZSingleton<BetaMgr>
{};

class SingletonTest : public ::testing::Test
{
protected:
    SingletonTest() { pm::resetStatics(); }
    ~SingletonTest() override { pm::resetStatics(); }

    int countObjects()
    {
        int n = 0;
        engine.forEachObject([&](pm::GameObject&) { ++n; });
        return n;
    }

    pm::Engine engine;
    pm::LogCapture log;
};

TEST_F(SingletonTest, FindsTheManagerPlacedInTheScene)
{
    auto& placed = engine.createObject("Managers").addComponent<AlphaMgr>();
    EXPECT_EQ(AlphaMgr::Instance(), &placed);
    EXPECT_EQ(log.count(pm::LogLevel::Info, "[Singleton] Using instance already created: Managers"), 1);
    EXPECT_EQ(countObjects(), 1); // no holder
    // Empties the capture so that the checks below see the second lookup alone, which must find
    // the same manager without logging again.
    log.clear();
    EXPECT_EQ(AlphaMgr::Instance(), &placed);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SingletonTest, CreatesAPersistentHolderWhenTheSceneHasNone)
{
    AlphaMgr* mgr = AlphaMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    EXPECT_TRUE(mgr->awoken); // set up before Instance returns
    EXPECT_EQ(mgr->gameObject().name(), "(singleton) AlphaMgr");
    EXPECT_EQ(mgr->gameObject().scene(), &engine.persistentScene());
    EXPECT_EQ(log.count(pm::LogLevel::Info,
                        "[Singleton] An instance of AlphaMgr is needed in the scene, so "
                        "'(singleton) AlphaMgr (GameObject)' was created with DontDestroyOnLoad."),
              1);
    log.clear();
    EXPECT_EQ(AlphaMgr::Instance(), mgr);
    EXPECT_TRUE(log.entries().empty());

    // The holder survives a scene load.
    engine.registerScene("Next", [](pm::Engine&, pm::Scene&) {});
    // The next scene's builder adds nothing, so the manager found afterwards has to be the one on
    // the persistent holder.
    engine.loadSceneNow("Next");
    EXPECT_EQ(AlphaMgr::Instance(), mgr);
}

TEST_F(SingletonTest, TwoInTheSceneIsAnErrorAndNothingIsCreated)
{
    auto& first = engine.createObject("A").addComponent<AlphaMgr>();
    auto& second = engine.createObject("B").addComponent<AlphaMgr>();
    AlphaMgr* got = AlphaMgr::Instance();
    // Either of the two may be returned; what counts is that the error is logged once and no third
    // object appears.
    EXPECT_TRUE(got == &first || got == &second);
    EXPECT_EQ(log.count(pm::LogLevel::Error,
                        "[Singleton] Something went really wrong  - there should never be more "
                        "than 1 singleton! Reopening the scene might fix it."),
              1);
    EXPECT_EQ(countObjects(), 2);
}

TEST_F(SingletonTest, AfterADestroyEveryLookupReturnsNothing)
{
    AlphaMgr* mgr = AlphaMgr::Instance();
    engine.destroy(mgr->gameObject());
    engine.step();
    const int objects = countObjects();
    log.clear();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(AlphaMgr::Instance(), nullptr);
    // Two lookups, two warnings: this message is repeated at each call, unlike the info messages,
    // which the second lookup does not write again.
    EXPECT_EQ(log.count(pm::LogLevel::Warning,
                        "[Singleton] Instance 'AlphaMgr' already destroyed on application "
                        "quit. Won't create again - returning null."),
              2);
    EXPECT_EQ(countObjects(), objects);

    // Other manager types keep working.
    EXPECT_NE(BetaMgr::Instance(), nullptr);
}

TEST_F(SingletonTest, DestroyingAnyComponentOfTheTypeSetsTheFlag)
{
    auto& extra = engine.createObject("Extra").addComponent<AlphaMgr>();
    EXPECT_EQ(AlphaMgr::Instance(), &extra);
    // Destroys the component alone, not its object. That is enough to set the flag for AlphaMgr,
    // while BetaMgr's stays clear.
    engine.destroy(extra);
    engine.step();
    EXPECT_TRUE(AlphaMgr::applicationIsQuitting());
    EXPECT_FALSE(BetaMgr::applicationIsQuitting());
}

} // namespace
