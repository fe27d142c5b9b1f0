// The game scene with the character shop on a catalogue the test chooses: `count` characters
// (the shipped portraits, round again past the 24th), prices 100, 200, 300 ... by purchase
// number, and the gift-box order the test gives. Helpers read the shop's parts by the
// driver's paths and the sounds played since the last look.
#pragma once

#include <string>
#include <vector>

#include "charshop/shop_scene.h"
#include "charshop/z_unlock_manager.h"
#include "gameplay/kd_egg_fixture.h"
#include "platform/render2d/particle_system.h"
#include "platform/render2d/trail_renderer.h"
#include "platform/services/fake_game_services.h"
#include "platform/services/game_services.h"
#include "platform/services/play_services.h"
#include "rewards/z_rewards_mgr.h"

namespace charshoptest {

// The defaults suit most tests, which call build() with no arguments.
struct ShopSetup
{
    // More than the 24 portraits, so the pictures repeat, and enough to fill more rows than the
    // list shows at once.
    int count = 26;
    std::vector<int> order{}; // the gift-box order; empty: 0, 1, 2 ... count - 1
};

// Nothing exists until build() has run: scene, shop and popup are null before it, so a test calls
// build() first and may change prefs and coins after it.
class CharShopScreen : public ::testing::Test
{
protected:
    CharShopScreen()
    {
        (void)eggtest::kEnglishGrouping;
        // Static state is shared by the whole process, so it is cleared both before and after each
        // test to keep one test's prefs and objects out of the next.
        pm::resetStatics();
        if (const char* assets = std::getenv("PM_ASSETS")) pm::resources().setRoot(assets);
        pm::resources().setDecodeVectorPixels(false);
    }
    // A destructor's body runs before the members are destroyed, so the statics are reset while
    // the engine still exists.
    ~CharShopScreen() override { pm::resetStatics(); }

    void build(const ShopSetup& setup = {})
    {
        // Set before the scene is built, so that the game starts as one whose tutorial is over.
        pm::Prefs::SetInt(PrefKeys::TutorialDone.text, 1);
        pm::installFakePlayServices(engine); // sign-in works; posts are recorded
        m_data = eggtest::eggData({});
        CharacterCatalogue& c = m_data.characters;
        // The egg tests' data comes with a catalogue of its own, which is emptied so that only the
        // characters made below count.
        c.m_listShopBirds.clear();
        c.m_listPrices.clear();
        for (int i = 0; i < setup.count; ++i)
        {
            char portrait[40];
            // Character 25 gets portrait_01, since 25 % 24 = 1.
            std::snprintf(portrait, sizeof portrait, "Characters/portrait_%02d", i % 24);
            ShopBird bird;
            bird.imagePortrait = portrait;
            bird.m_textCharacterName = "Bird " + std::to_string(i);
            bird.colorTrailStart = {1, 0, 0, 1};
            // The green part grows with the number, 0.07 for character 7, so a test can tell whose
            // colours were put on.
            bird.colorTrailEnd = {0, static_cast<float>(i) / 100.0f, 1, 0};
            bird.colorFeathers = {0, 1, static_cast<float>(i) / 100.0f, 1};
            bird.rarity = i % 3;
            c.m_listShopBirds.push_back(bird);
        }
        // Runs one past the characters: 26 of them get 27 prices, 100 to 2700, so there is still a
        // next price after the last one is bought.
        for (int i = 0; i <= setup.count; ++i)
            c.m_listPrices.push_back(100 * (i + 1));
        c.m_listToRandomUnlock = setup.order;
        if (c.m_listToRandomUnlock.empty())
            for (int i = 0; i < setup.count; ++i)
                c.m_listToRandomUnlock.push_back(i);
        engine.buildScene("GameScene", [&](pm::Engine& e, pm::Scene&) {
            content::GameSceneSkeleton s = content::buildSkeleton(e, m_data);
            for (auto install : {content::installEggScreen, content::installTutorial, content::installShop,
                                 content::installMinigame, content::installRewards, content::installSocial,
                                 content::installCharShop})
                install(s);
            content::finishSkeleton(s);
        });
        // The lookups include inactive objects because the shop is hidden until it is opened.
        scene = engine.findIncludingInactive("GameScene")->getComponent<GameScene>();
        shop = engine.findIncludingInactive("CharShop")->getComponent<ShopScene>();
        popup = engine.findIncludingInactive("UnlockMgr")->getComponent<ZUnlockManager>();
        // One step lets the scene run its first frame. The log is cleared after it, so that sounds
        // from the start do not turn up in a test's first sounds().
        engine.step();
        audio().clearEvents();
    }

    // At 60 frames a second and rounded to the nearest frame, so 0.15 s is 9 frames.
    void runSeconds(double seconds) { engine.runFrames(static_cast<int>(std::lround(seconds * 60.0))); }
    void pressKey(pm::Key key)
    {
        // Down and up are both fed before the step, so the game sees a whole key press within one
        // frame.
        engine.input().feedKeyDown(key);
        engine.input().feedKeyUp(key);
        engine.step();
    }
    pm::HeadlessAudioBackend& audio()
    {
        return dynamic_cast<pm::HeadlessAudioBackend&>(pm::audioBackend(engine));
    }
    // The clips played since the last call, in order.
    std::vector<std::string> sounds()
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < audio().eventCount(); ++i)
            if (const pm::AudioEvent& ev = audio().event(i); ev.kind != pm::AudioEventKind::Stop && ev.clip)
                names.push_back(ev.clip->name());
        // Clearing here makes each call report only what is new, but it also takes those events
        // away from playTimes(), which leaves the log alone.
        audio().clearEvents();
        return names;
    }
    // Game-time seconds of every play of `clip` since the log was last cleared.
    std::vector<double> playTimes(const std::string& clip)
    {
        std::vector<double> times;
        for (size_t i = 0; i < audio().eventCount(); ++i)
            if (const pm::AudioEvent& ev = audio().event(i);
                ev.kind != pm::AudioEventKind::Stop && ev.clip && ev.clip->name() == clip)
                times.push_back(ev.time);
        return times;
    }
    // A wrong path fails the test and returns null, so the message names the path that was not
    // found.
    template <class T> T* at(const char* path)
    {
        pm::GameObject* o = engine.findIncludingInactive(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->getComponent<T>() : nullptr;
    }
    pm::GameObject* object(const char* path)
    {
        pm::GameObject* o = engine.findIncludingInactive(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Writes only the saved flag: no coins are taken and no purchase is counted.
    static void own(int id) { pm::Prefs::SetInt(PrefKeys::birdbought.at(id), 1); }
    static bool owned(int id) { return GameScene::isBirdOwned(id); }
    pm::FakeGameServices& games() { return dynamic_cast<pm::FakeGameServices&>(*pm::gameServices(engine)); }

    pm::Engine engine;
    GameScene* scene = nullptr;
    ShopScene* shop = nullptr;
    ZUnlockManager* popup = nullptr;

private:
    GameData m_data;
};

} // namespace charshoptest
