// The egg controller's timed sequences: the hatching of a completed egg, the passage
// into the minigame and back, the heart shower of a reward, and the three that run for
// the life of the scene (leaderboard posts, the watch-video offer, the falling like-coin).
#include <array>

#include "core/z_audio_mgr.h"
#include "core/z_object_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "gameplay/scene_refs.h"
#include "platform/prefs/prefs.h"
#include "platform/render2d/camera.h"
#include "platform/render2d/sprite_mask.h"
#include "platform/render2d/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using scene_refs::playSfx;
using scene_refs::setActive;
using scene_refs::spriteAt;

namespace {
constexpr std::array<const char*, 4> kCheers = {"YOLK SWAGIN!", "EGG-CCENTRIC!", "EGG-CELENT!", "EGG-XOTIC!"};
constexpr float kOffScreen = 7.0f; // world units the egg slides out and in
} // namespace

// The egg hatches: charge, squash, flash, crack open, slide out, next egg in. 8.625 s.
pm::Sequence KD_GameScene::EggSuccessSequence()
{
    const int zeroBasedLevel = m_currentLevel - 1;
    m_isCracking = true;
    pm::Prefs::SetInt(m_currentLevelPref,
                      m_currentLevel + 1); // stored first: quitting now resumes at the next egg
    if (pm::Transform* egg = m_eggTransform.get()) pm::Tween::cancel(egg->gameObject());
    setCanCrack(false);
    playSfx(AudioEnum::snd_eggComplete);
    co_await pm::Wait::seconds(0.2f);

    playSfx(AudioEnum::snd_EggCharge);
    m_hatchingShow.charge(0.2f + 1.6f + 0.375f); // swells until the flash
    co_await pm::Wait::seconds(0.2f);

    if (pm::Transform* egg = m_eggTransform.get())
        pm::Tween::scale(*egg, {0.7f, 0.7f, 0}, 1.6f).ease(pm::Ease::Quad, pm::EaseDir::InOut);
    co_await pm::Wait::seconds(1.6f);

    if (pm::Transform* egg = m_eggTransform.get())
        pm::Tween::scale(*egg, {1, 1, 0}, 0.45f).ease(pm::Ease::Quint, pm::EaseDir::InOut);
    co_await pm::Wait::seconds(0.375f);

    m_isCracking = false;
    if (pm::Transform* egg = m_eggTransform.get()) egg->setLocalRotation(pm::Quat::identity());
    setActive(m_whiteScreen, true);
    if (pm::SpriteMask* crack = m_EggPartialCrackSprite.get()) crack->setSprite(nullptr);
    if (ZAudioMgr* audio = ZSingleton<ZAudioMgr>::Instance()) audio->StopSFX(AudioEnum::snd_EggCharge);
    playSfx(AudioEnum::snd_jab);
    m_hatchingShow.flash();
    co_await pm::Wait::seconds(0.5f);

    setActive(m_whiteScreen, false);
    if (pm::SpriteRenderer* face = m_faceSpriteRenderer.get()) face->setSprite(spriteAt(m_faceSprites, 1));
    setActive(m_EggCrackSpriteRenderer, true);
    setActive(m_sunRayEffect, true);
    playSfx(AudioEnum::snd_WinJingle);
    if (pm::SpriteRenderer* egg = m_EggSpriteRenderer.get()) egg->setSprite(m_insideEggSprite);
    if (pm::SpriteRenderer* shell = m_EggCrackSpriteRenderer.get())
        shell->setSprite(spriteAt(m_EggSprites, getEggIndex(zeroBasedLevel)));
    if (pm::Text* reach = m_reachToTxt.get())
        reach->setText(
            kCheers[static_cast<size_t>(engine().random().range(0, static_cast<int>(kCheers.size())))]);
    m_hatchingShow.reveal(m_eggTransform.get(), m_reachToTxt.get());
    co_await pm::Wait::seconds(3.5f);

    playSfx(AudioEnum::snd_swoosh);
    setActive(m_sunRayEffect, false);
    if (pm::Transform* parent = m_eggMainParentTransform.get())
    {
        pm::Tween::cancel(parent->gameObject());
        pm::Tween::moveX(*parent, -kOffScreen, 1.0f).ease(pm::Ease::Quart, pm::EaseDir::In);
    }
    co_await pm::Wait::seconds(1.0f);

    m_hatchingShow.settle(m_eggTransform.get(), m_reachToTxt.get());
    if (pm::Text* reach = m_reachToTxt.get()) reach->setText("");
    playSfx(AudioEnum::snd_swoosh);
    if (pm::SpriteRenderer* egg = m_EggSpriteRenderer.get())
        egg->setSprite(spriteAt(m_EggSprites, getEggIndex(zeroBasedLevel + 1)));
    if (pm::Transform* parent = m_eggMainParentTransform.get())
    {
        parent->setPosition({kOffScreen, parent->position().y, 0});
        pm::Tween::moveX(*parent, 0, 1.0f).ease(pm::Ease::Quart, pm::EaseDir::Out);
    }
    setActive(m_EggCrackSpriteRenderer, false);
    if (pm::SpriteRenderer* face = m_faceSpriteRenderer.get()) face->setSprite(spriteAt(m_faceSprites, 0));
    co_await pm::Wait::seconds(1.25f);

    Gamescene_Setuplevel();
}

// A full fever bar: the banner, the minigame, and back to an empty bar.
pm::Sequence KD_GameScene::ToMinigameSequence()
{
    GameScene* scene = GameScene::instance;
    if (!scene) co_return;
    scene->newItemBonusUnlockedTxt(true);
    if (pm::Image* bar = m_feverBar.get()) bar->setFillAmount(1);
    co_await pm::Wait::seconds(3.0f);

    setActive(scene->m_newItemUnlockBonusObj, false);
    setActive(scene->m_MinigameController, true);
    co_await pm::Wait::until([scene] { return !scene_refs::isActiveSelf(scene->m_MinigameController); });

    if (pm::Image* bar = m_feverBar.get()) bar->setFillAmount(0);
    setCanCrack(true);
}

// Hearts after a likes reward: one pulse every few hundredths of a second.
pm::Sequence KD_GameScene::spewHeartsFromWatchAdSequence(int amount)
{
    for (int i = 0; i < amount; ++i)
    {
        co_await pm::Wait::seconds(engine().random().range(0.02f, 0.05f));
        if (!canCrack()) co_return;
        EmitEffect(true);
    }
}

// The likes total goes to the leaderboard every minute, whatever the player is doing.
pm::Sequence KD_GameScene::PostToLeaderboardsSequence()
{
    for (;;)
    {
        co_await pm::Wait::seconds(60.0f);
        if (GameScene* scene = GameScene::instance; scene && scene->links.postScore)
            scene->links.postScore(m_currentLikes);
    }
}

// After a stretch of play the watch-video reward is offered for up to a minute.
pm::Sequence KD_GameScene::RewardsSequence()
{
    GameScene* scene = GameScene::instance;
    if (!scene) co_return;
    const pm::Ref<pm::GameObject> button = scene->m_objectWatchVideo;
    if (button) button->setActive(false);
    for (;;)
    {
        // A pass that counts spends two frame waits but one frame's time, so the 120 of
        // countdown take about four minutes of play; time off play does not count.
        float countdown = 120;
        while (countdown >= 0)
        {
            if (scene->isOnGameplayAndPlaying())
            {
                co_await pm::Wait::endOfFrame();
                countdown -= engine().time().deltaTime();
            }
            co_await pm::Wait::endOfFrame();
        }
        if (scene->links.forceShowReward) scene->links.forceShowReward();
        float timeout = 60;
        while (button && button->activeSelf() && timeout >= 0)
        {
            co_await pm::Wait::endOfFrame();
            timeout -= engine().time().deltaTime();
        }
        if (button) button->setActive(false);
    }
}

// After a stretch of play a like-coin drops from above, somewhere across the screen.
pm::Sequence KD_GameScene::fallingCoinLikesSequence()
{
    GameScene* scene = GameScene::instance;
    if (!scene) co_return;
    pm::Camera* camera = pm::Camera::main(engine());
    const pm::Vec3 corner = camera ? camera->screenToWorldPoint({0, 0, 0}) : pm::Vec3{};
    constexpr float kMargin = 0.25f;
    float countdown = 120;
    co_await pm::Wait::endOfFrame();
    for (;;)
    {
        if (countdown < 0)
        {
            const float x = engine().random().range(corner.x + kMargin, -corner.x - kMargin);
            if (ZObjectMgr* pool = ZSingleton<ZObjectMgr>::Instance())
                pool->Spawn2D("fallingCoinLikes", {x, 7});
            countdown = 120;
        }
        else if (scene->isOnGameplayAndPlaying())
        {
            co_await pm::Wait::endOfFrame();
            countdown -= engine().time().deltaTime();
        }
        co_await pm::Wait::endOfFrame();
    }
}
