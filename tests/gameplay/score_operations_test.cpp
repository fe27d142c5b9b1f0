// The score-and-miss operations on the egg screen with the score screens: where the results
// step goes after a miss, the miss's follow-up, the camera reset, and the designer's bindings.
#include "core/z_camera_mgr.h"
#include "gameplay/kd_egg_fixture.h"
#include "platform/log/log.h"
#include "platform/render2d/trail_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"

namespace {

using eggtest::EggScreen;

class ScoreScreens : public EggScreen
{
protected:
    void buildScore()
    {
        eggtest::EggSetup setup;
        setup.installers = {content::installEggScreen, content::installScore, content::installBindings};
        build(setup);
    }
    void beforeStart(content::GameSceneSkeleton& s) override
    {
        s.scene.links.showUnlock = [this] { ++unlocks; };
        s.scene.links.willShowRewardSuccess = [this] { return rewardDue; };
        s.scene.links.showRewardSuccess = [this] { ++rewardsShown; };
    }
    int plays(const char* clip) { return audio().playCount(clip); }

    int unlocks = 0, rewardsShown = 0;
    bool rewardDue = false;
};

struct ResultsCase
{
    const char* name;
    std::vector<int> prices; // the purse is 0: a first price of 0 is within reach
    int storedPurchases;
    int score;
    bool rewardDue;
    int unlocks, rewards;
    double setUpAfter; // seconds after the results step until the level is set up; -1: never
};

class ResultsStep : public ScoreScreens, public ::testing::WithParamInterface<ResultsCase>
{};

// The minimal data has two characters.
const ResultsCase kResults[] = {
    {"PurseReachesThePrice", {0, 200}, 0, 9, true, 1, 0, -1},
    {"LastCharacterLeftOffersNoUnlock", {0, 200}, 1, 9, false, 0, 0, 0},
    {"RewardDueAboveLevelThree", {1, 200}, 0, 4, true, 0, 1, 2.5},
    {"RewardDueAtLevelThreeIsNotShown", {1, 200}, 0, 3, true, 0, 0, 0},
    {"NoRewardDue", {1, 200}, 0, 9, false, 0, 0, 0},
    {"PricesRunOut", {}, 0, 9, false, 0, 0, 0}, // no price left offers no unlock
};

TEST_P(ResultsStep, OffersTheUnlockOrTheRewardOrSetsTheLevelUpAgain)
{
    const ResultsCase& c = GetParam();
    pm::Prefs::SetInt(PrefKeys::currentPurchaseCount.text, c.storedPurchases);
    rewardDue = c.rewardDue;
    buildScore();
    scene->m_listPrices = c.prices;
    scene->Score(c.score);
    scene->Die();
    runSeconds(2.0); // the results step runs 2 s after the miss
    const int rewardSounds = plays("snd_coinGet");
    EXPECT_EQ(rewardSounds, c.unlocks + c.rewards);
    EXPECT_EQ(at("Canvas/ScoreScreen/MainUI/ReadyUnlock")->activeSelf(), c.unlocks == 1);
    EXPECT_EQ(rewardsShown, c.rewards);
    EXPECT_EQ(scene->m_eState == GAME_STATE::IDLE, c.setUpAfter == 0);
    runSeconds(2.6);
    EXPECT_EQ(unlocks, c.unlocks); // the gift box opens 2 s after the badge
    EXPECT_EQ(scene->m_eState == GAME_STATE::IDLE, c.setUpAfter >= 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultsStep, ::testing::ValuesIn(kResults),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ScoreScreens, AMissShortensTheTrailsThenKnocksTheScoreAsideAndClearsThem)
{
    buildScore();
    auto* score = at("Canvas/ScoreScreen/ScoreUI/ScoreText");
    const pm::Vec3 rest = score->transform().localPosition();
    auto* trail = at<pm::TrailRenderer>("World/Character/CharTrail1");
    scene->Die();
    EXPECT_FLOAT_EQ(trail->time(), 0.2f);
    const int buttons = plays("snd_buttonDown");
    runSeconds(0.95);
    EXPECT_EQ(plays("snd_buttonDown"), buttons); // not yet: 1 s after the miss
    runSeconds(0.25);
    EXPECT_EQ(plays("snd_buttonDown"), buttons + 1);
    const pm::Vec3 moved = score->transform().localPosition();
    EXPECT_NEAR(moved.x - rest.x, 35, 1e-3);
    EXPECT_NEAR(moved.y - rest.y, -9, 1e-3);
    EXPECT_NEAR(score->transform().localScale().x, 1.25f, 1e-4);
}

TEST_F(ScoreScreens, TheCameraResetFollowsTheCharacterAndStopsTheCamerasTweens)
{
    buildScore();
    at("World/Character")->transform().setPosition({5, 1, 0});
    pm::GameObject& cam = camera->gameObject();
    pm::Tween::moveX(cam.transform(), 50, 1.0f);
    scene->ResetCamera();
    runSeconds(0.5);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 140);
    const pm::Vec3 p = cam.transform().position();
    EXPECT_FLOAT_EQ(p.x, 5 - 42.0f);
    EXPECT_FLOAT_EQ(p.y, 36.78f);
    EXPECT_FLOAT_EQ(p.z, -254);
}

TEST_F(ScoreScreens, ABindingToAControlThatIsNotThereIsAnErrorNamingFileAndKey)
{
    pm::LogCapture log;
    buildScore(); // the minimal data binds "Canvas/Play" and "Canvas/Mode", which this scene lacks
    EXPECT_TRUE(log.contains("bindings.json: /bindings/0/control: there is no control 'Canvas/Play' in the "
                             "game scene; GameScene.Play is not bound"));
    EXPECT_TRUE(log.contains("bindings.json: /bindings/1/control"));
}

TEST_F(ScoreScreens, TheModeSelectFitsItsCardAndItsGridOfModesWhenItShows)
{
    buildScore();
    scene->ShowModeSelect();
    engine.step();
    auto* card = at<pm::RectTransform>("Canvas/ScoreScreen/ModeSelect/Card");
    EXPECT_FLOAT_EQ(card->rect().width, 900); // min(1080 - 80, 900)
    auto* grid = at<pm::GridLayoutGroup>("Canvas/ScoreScreen/ModeSelect/Card/Modes");
    // two columns and four rows fill 840 × 800 with spacing 30: 840/2 - 30 + 15, 800/4 - 30 + 7.5
    EXPECT_FLOAT_EQ(grid->cellSize().x, 405);
    EXPECT_FLOAT_EQ(grid->cellSize().y, 177.5f);
    auto* mode = at<pm::RectTransform>("Canvas/ScoreScreen/ModeSelect/Card/Modes/Mode0");
    EXPECT_FLOAT_EQ(mode->rect().width, 405);
}

} // namespace
