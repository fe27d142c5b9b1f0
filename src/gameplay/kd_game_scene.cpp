// The egg controller: level set-up, the frame step, taps and likes, the texts of the post.
#include "gameplay/kd_game_scene.h"

#include <algorithm>
#include <cmath>

#include "core/z_audio_mgr.h"
#include "core/z_object_mgr.h"
#include "gameplay/game_constants.h"
#include "gameplay/game_scene.h"
#include "gameplay/scene_refs.h"
#include "platform/locale/number_format.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/prefs/prefs.h"
#include "platform/render2d/camera.h"
#include "platform/render2d/particle_system.h"
#include "platform/render2d/sprite_mask.h"
#include "platform/render2d/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using pm::Prefs;

using scene_refs::playSfx;
using scene_refs::setActive;
using scene_refs::spriteAt;

// [SECTION] level set-up

void KD_GameScene::Gamescene_Setuplevel()
{
    // The background sequences and the stored likes are started and read once per controller;
    // every later call only resets what belongs to the level.
    if (!m_isInit)
    {
        startSequence("PostToLeaderboardsSequence", PostToLeaderboardsSequence());
        startSequence("RewardsSequence", RewardsSequence());
        startSequence("fallingCoinLikesSequence", fallingCoinLikesSequence());
        if (Prefs::HasKey(m_eggLikesPref)) m_currentLikes = Prefs::GetInt(m_eggLikesPref);
        // Writes the starting level on a first run, so the read below finds a stored value.
        if (!Prefs::HasKey(m_currentLevelPref))
            Prefs::SetInt(m_currentLevelPref, PrefKeys::CurrentLevel.absent);
        m_isInit = true;
    }
    setCanCrack(true);
    // The stored level decides, not the member: a new level has to be saved before set-up is
    // called again.
    m_currentLevel = Prefs::GetInt(m_currentLevelPref);
    if (pm::Image* bar = m_feverBar.get()) bar->setFillAmount(0);

    setActive(m_EggCrackSpriteRenderer, false);
    setActive(m_sunRayEffect, false);
    if (pm::SpriteRenderer* face = m_faceSpriteRenderer.get()) face->setSprite(spriteAt(m_faceSprites, 0));
    // Levels count from 1 and sprites from 0, hence the minus one; getEggIndex folds levels past
    // the last one back into the range.
    if (pm::SpriteRenderer* egg = m_EggSpriteRenderer.get())
        egg->setSprite(spriteAt(m_EggSprites, getEggIndex(m_currentLevel - 1)));

    // The refreshes read the level and the likes, so they come after both are loaded.
    refreshLevelTxt();
    refreshLikesTxt();
    RefreshDecorations();
}

int KD_GameScene::getEggIndex(int index) const
{
    const int e = lastLevel();
    // Without this guard a zero or negative count would keep the loop below from ending.
    if (e <= 0) return index;
    // Wraps by repeated subtraction: with e = 10, index 23 becomes 13, then 3, and index 10
    // becomes 0. A negative index passes through unchanged.
    while (index > e - 1)
        index -= e;
    return index;
}

int KD_GameScene::requiredLikesCount() const
{
    // An empty table would make n zero in the division below.
    if (m_Levels.empty()) return 0;
    // The engine's repeat: t - floor(t / n) * n, truncated to an index.
    const float t = static_cast<float>(m_currentLevel - 1);
    const float n = static_cast<float>(m_Levels.size());
    // With 5 levels, level 7 gives t = 6 and r = 6 - 1 * 5 = 1, the second entry. Because of the
    // floor, level 0 gives t = -1 and r = 4, so the index stays in range below zero too.
    const int r = static_cast<int>(t - std::floor(t / n) * n);
    return m_Levels[static_cast<size_t>(r)].m_requiredLikes;
}

bool KD_GameScene::ifNotLevelMax() const
{
    // The last level itself still counts as not finished: with lastLevel() at 10, level 10 gives
    // true and level 11 gives false.
    return m_currentLevel < lastLevel() + 1;
}

// [SECTION] frame step

void KD_GameScene::Gamescene_Update()
{
    // While the egg cracks it gets a fresh random tilt every frame, which makes it shake without a
    // tween.
    if (m_isCracking)
        if (pm::Transform* egg = m_eggTransform.get())
            egg->setLocalRotation(pm::Quat::euler(0, 0, engine().random().range(-5.0f, 5.0f)));
    // Taps come first, so a tap that fills the bar can start the minigame in the same frame.
    TapMechanic();
    if (canCrack())
    {
        pm::Image* bar = m_feverBar.get();
        // Tested before draining: a drain first would take a full bar below 1 and this exact
        // comparison would miss it.
        if (bar && bar->fillAmount() == 1.0f)
        {
            startSequence("ToMinigameSequence", ToMinigameSequence());
            // Closing the egg keeps the next frame from entering this branch again while the bar
            // is still full.
            setCanCrack(false);
        }
        else
            drainFever();
    }
    // Kept outside the canCrack test, because the back key must also close panels while the egg
    // takes no taps.
    handleBackKey();
}

void KD_GameScene::drainFever()
{
    pm::Image* bar = m_feverBar.get();
    if (!bar) return;
    // The bar drains faster above three quarters, and faster once the minigame has grown past 40 coins.
    const bool bigMinigame = Prefs::GetInt(PrefKeys::CatchCoinMinigameMax.text) > 40;
    const float fill = bar->fillAmount();
    // The divisor is the seconds a whole bar would need at that rate. Untouched and with the small
    // minigame, a full bar loses its top quarter in 0.25 * 3.0 = 0.75 s and the rest in 0.75 *
    // 3.85 = 2.89 s, about 3.6 s in all; with the big one it takes about 3.1 s.
    const float divisor = fill <= 0.75f ? (bigMinigame ? 3.35f : 3.85f) : (bigMinigame ? 2.5f : 3.0f);
    bar->setFillAmount(std::max(0.0f, fill - engine().time().deltaTime() / divisor));
}

void KD_GameScene::handleBackKey()
{
    if (!engine().input().getKeyDown(pm::Key::Escape)) return;
    GameScene* scene = GameScene::instance;
    if (!scene) return;
    // Each press does one thing: the first open panel in this order takes it and the return ends
    // the handling, so quitting is reached only when none did.
    if (scene->links.arcadePanelEnabled && scene->links.arcadePanelEnabled())
    {
        if (scene->links.closeArcade) scene->links.closeArcade();
        return;
    }
    if (scene_refs::isActiveSelf(scene->m_shopPanel))
    {
        if (scene->links.closeShop)
            scene->links.closeShop();
        else
            setActive(scene->m_shopPanel, false);
        return;
    }
    // A true answer means the press was used up there.
    if (scene->charShopLinks.backKey && scene->charShopLinks.backKey()) return;
    // With the minigame or the unlock panel showing, or the egg closed to taps, the press is
    // swallowed: nothing closes and the game does not quit.
    if (!scene_refs::isActiveSelf(scene->m_MinigameController) &&
        !scene_refs::isActiveSelf(scene->m_unlockPanel) && canCrack())
        engine().quit();
}

// [SECTION] taps and likes

void KD_GameScene::TapMechanic()
{
    if (!canCrack()) return; // tested once: every touch that began this frame counts
    GameScene* scene = GameScene::instance;
    for (const pm::Touch& touch : engine().input().touches())
    {
        // A finger held down or dragged counts once, in the frame it lands.
        if (touch.phase != pm::TouchPhase::Began) continue;
        if (scene && scene->IsPointerOverUIObject(touch.position)) continue;
        // The coin test does not replace the like: a tap that collects a falling coin also counts
        // for the egg.
        CheckIfTouchesAnObject(touch.position);
        UpdateLikes(-1);
    }
}

void KD_GameScene::CheckIfTouchesAnObject(pm::Vec2 position)
{
    pm::Camera* camera = pm::Camera::main(engine());
    if (!camera) return;
    const pm::Vec3 world = camera->screenToWorldPoint({position.x, position.y, 0});
    // With zero direction and zero distance the cast does not travel; it is an overlap test whose
    // radius forgives taps that land slightly beside a coin.
    const pm::RaycastHit2D hit =
        pm::Physics2D::circleCast({world.x, world.y}, GameConstants::m_fingerSensitivity, {0, 0}, 0);
    if (!hit) return;
    pm::GameObject& coin = hit.collider->gameObject();
    // Coins are recognised by object name alone, so renaming the pooled object would end their
    // collection.
    if (coin.name() != "fallingCoinLikes") return;
    coin.setActive(false); // back to its pool
    const pm::Vec3 at = coin.transform().position();
    if (ZObjectMgr* pool = ZSingleton<ZObjectMgr>::Instance()) pool->Spawn2D("HeartLikeGetPar", {at.x, at.y});
    playSfx(AudioEnum::snd_coinGet, 1.0f);
    if (GameScene::instance) GameScene::instance->UpdateCoins(5, false);
}

void KD_GameScene::UpdateLikes(int addValue)
{
    // Here -1 is a marker for one tap, not an amount: it adds one like. Other values are added as
    // they are, with a bigger burst and a heart shower.
    if (addValue == -1)
    {
        if (pm::Image* bar = m_feverBar.get()) bar->setFillAmount(bar->fillAmount() + kFeverPerTap);
        if (pm::ParticleSystem* debris = m_EggDebrisParticle.get()) debris->emit(2);
        // Lowering to one below the cap before adding keeps the count at the cap: a full count
        // becomes cap - 1, then the cap again.
        m_currentLikes = std::min(m_currentLikes, PrefKeys::kMaxLikes - 1) + 1;
        EmitEffect(false);
    }
    else
    {
        // Compares with the room left instead of the sum, which could overflow. Were the cap 100,
        // 90 likes plus 15 would see 15 > 10 and stop at 100.
        m_currentLikes =
            addValue > PrefKeys::kMaxLikes - m_currentLikes ? PrefKeys::kMaxLikes : m_currentLikes + addValue;
        if (pm::ParticleSystem* debris = m_EggDebrisParticle.get()) debris->emit(15);
        startHeartShower(50);
    }
    refreshLikesTxt();
    Prefs::SetInt(m_eggLikesPref, m_currentLikes);
    playSfx(AudioEnum::snd_EggPoke, engine().random().range(0.75f, 1.0f));

    // The level test matters because requiredLikesCount wraps past the last level, so a high count
    // would otherwise hatch the egg on every tap. The return below lets hatching go before an item
    // unlock, which is tested again at a later update.
    if (m_currentLikes >= requiredLikesCount() && ifNotLevelMax())
    {
        // The other touches of the completing frame still count, but the egg hatches once.
        if (!isSequenceRunning("EggSuccessSequence"))
            startSequence("EggSuccessSequence", EggSuccessSequence());
        return;
    }
    GameScene* scene = GameScene::instance;
    if (scene && scene->unlockDue())
    {
        // Taps stop for the whole unlock. The unlock sequence reopens the egg itself when it has
        // no item to pick or no panel to open.
        setCanCrack(false);
        scene->startUnlockNewItem();
    }
}

void KD_GameScene::startHeartShower(int amount)
{
    startSequence("spewHeartsFromWatchAdSequence", spewHeartsFromWatchAdSequence(amount));
}

void KD_GameScene::EmitEffect(bool fromRewards)
{
    if (!canCrack()) return;
    if (pm::RectTransform* heart = m_heartRectTransform.get())
    {
        // Quick taps restart the pulse from 1.15 instead of leaving two scale tweens on the heart.
        pm::Tween::cancel(heart->gameObject());
        heart->setLocalScale({1.15f, 1.15f, 0});
        pm::Tween::scale(*heart, {1, 1, 0}, 0.25f).ease(pm::Ease::Cubic, pm::EaseDir::Out);
    }
    if (pm::ParticleSystem* hearts = m_HeartsParticle.get()) hearts->emit(1);
    if (pm::ParticleSystem* back = m_HeartsBkgParticle.get()) back->emit(1);
    // Rewards pulse the hearts but leave the egg still; only a real tap tilts it.
    if (fromRewards) return;
    if (pm::Transform* egg = m_eggTransform.get())
    {
        // The previous swing back must end first, or it would pull against the new tilt.
        pm::Tween::cancel(egg->gameObject());
        egg->setLocalRotation(pm::Quat::euler(0, 0, engine().random().range(-5.0f, 5.0f)));
        // The angle reads back in 0..360: a tilt of -3 degrees is 357, whose way back is up to 360.
        const float upright = egg->localEulerAngles().z > 180.0f ? 360.0f : 0.0f;
        pm::Tween::rotateZ(*egg, upright, engine().random().range(0.2f, 0.5f))
            .ease(pm::Ease::Quad, pm::EaseDir::Out);
    }
}

// [SECTION] texts of the post

void KD_GameScene::refreshLevelTxt()
{
    GameScene* scene = GameScene::instance;
    if (!scene || !scene->m_LevelTxt) return;
    const std::string label = ifNotLevelMax() ? "LEVEL " + std::to_string(m_currentLevel) : "COMING SOON";
    scene->m_LevelTxt->setText("pellowmere\n<color=#C1C2C1FF>" + label + "</color>");
}

void KD_GameScene::refreshLikesTxt()
{
    const std::string s = pm::formatGrouped(m_currentLikes);
    if (GameScene* scene = GameScene::instance; scene && scene->m_LikesTxt) scene->m_LikesTxt->setText(s);
    if (pm::Text* likedBy = m_LikesTxt.get())
    {
        if (m_currentLikes <= 0)
            likedBy->setText("");
        else if (m_currentLikes == 1)
            likedBy->setText("<color=#abb6c7>liked by</color> Brindlewood<color=#abb6c7>.</color>");
        else
        {
            // assign() discards what the shared buffer held, so the goal line further down can use
            // it again.
            m_lineBuffer.assign("<color=#abb6c7>liked by</color> Brindlewood <color=#abb6c7>and</color> ");
            m_lineBuffer.append(s).append(" <color=#abb6c7>others</color>");
            likedBy->setText(m_lineBuffer);
        }
    }
    if (pm::Image* heart = m_HeartImage.get())
        heart->setSprite(spriteAt(m_HeartLikeSprites, m_currentLikes > 0 ? 1 : 0));

    // This must run before the crack sprite is chosen: below the last level it writes 0, and
    // setCrackPartialSprite then writes the real progress. The other way round the bar would stay
    // empty.
    if (pm::Image* fill = m_LikesPercentageFill.get()) fill->setFillAmount(ifNotLevelMax() ? 0.0f : 1.0f);
    if (pm::SpriteMask* crack = m_EggPartialCrackSprite.get())
        crack->setSprite(ifNotLevelMax() ? setCrackPartialSprite() : nullptr);

    if (pm::Text* reach = m_reachToTxt.get())
    {
        const int i = m_currentLevel - 1;
        // A level that has no table entry but is not past the last one matches neither branch, and
        // the old text stays.
        if (ifNotLevelMax() && i >= 0 && static_cast<size_t>(i) < m_Levels.size())
        {
            m_lineBuffer.assign("REACH ").append(m_Levels[static_cast<size_t>(i)].m_placeToRequiredTxt);
            reach->setText(m_lineBuffer.append(" MILLION"));
        }
        else if (!ifNotLevelMax())
            reach->setText("FREE PLAY");
    }
    // The hint shows for 0 to 5 likes and goes at the sixth.
    setActive(m_tutorialObject, m_currentLikes < 6);
}

pm::SpritePtr KD_GameScene::setCrackPartialSprite()
{
    // Besides returning the sprite this sets the progress bar, so calling it has a visible effect.
    // Outside the table it returns before touching the bar.
    const int level = m_currentLevel - 1;
    if (level < 0 || static_cast<size_t>(level) >= m_Levels.size()) return nullptr;
    const float a = static_cast<float>(m_Levels[static_cast<size_t>(level)].m_requiredLikes);
    // Progress is measured from the previous level's goal, since likes are not reset to zero
    // between goals; the first level starts at 0.
    const float b =
        level == 0 ? 0.0f : static_cast<float>(m_Levels[static_cast<size_t>(level - 1)].m_requiredLikes);
    // r is the share still missing. With goals 100 and 200 and 130 likes it is (200 - 130) / 100 =
    // 0.7, so the bar shows 0.3 and the first crack appears. A goal not above the previous one
    // gives 0, a full bar, and avoids dividing by zero.
    const float r = a > b ? std::clamp((a - static_cast<float>(m_currentLikes)) / (a - b), 0.0f, 1.0f) : 0.0f;
    if (pm::Image* fill = m_LikesPercentageFill.get()) fill->setFillAmount(1.0f - r);
    // r falls as likes come in, so the tests run from the highest down, and the first quarter of a
    // level shows no crack.
    if (r >= 0.75f) return nullptr;
    if (r >= 0.5f) return spriteAt(m_crackedPartialEggSprites, 0);
    if (r >= 0.25f) return spriteAt(m_crackedPartialEggSprites, 1);
    return spriteAt(m_crackedPartialEggSprites, 3);
}
