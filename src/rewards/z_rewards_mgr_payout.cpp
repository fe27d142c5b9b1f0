// The rewards manager's payout: the rewarded video, its likes bonus and coins with the
// popup, and the record of a social offer when the player comes back from its page.
#include <algorithm>
#include <cmath>

#include "core/pref_keys.h"
#include "core/z_analytics.h"
#include "core/z_audio_mgr.h"
#include "core/z_game_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "gameplay/scene_refs.h"
#include "platform/locale/number_format.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/z_rewards_mgr.h"
#include "rewards/z_rewards_mgr_helpers.h"

using pm::Prefs;
using rewards_helpers::egg;
using rewards_helpers::playClip;
using rewards_helpers::releaseNumber;
using scene_refs::setActive;

namespace {} // namespace

// [SECTION] the video and its payout

void ZRewardsMgr::ShowRewardedVideo()
{
    pm::VideoAds* ads = pm::videoAds(engine());
    if (ads && ads->IsReady(kPlacement))
    {
        pm::ShowOptions options;
        // The result arrives later, when the manager may be gone, so the callback holds a Ref and
        // does nothing if it reads empty.
        options.resultCallback = [ref = pm::Ref<ZRewardsMgr>(*this)](pm::ShowResult result) {
            if (ZRewardsMgr* self = ref.get()) self->AdCallbackhanler(result);
        };
        ads->Show(kPlacement, std::move(options));
        return;
    }
    showNoInternet(true);
}

// Only a finished video pays; a result other than Finished leaves before both the payout and the
// analytics event. The reward type isn't set here: RewardPlayerRoutine works out a video bonus
// only if m_currentRewardType already reads WATCHVIDEO.
void ZRewardsMgr::AdCallbackhanler(pm::ShowResult result)
{
    if (result != pm::ShowResult::Finished) return;
    RewardPlayer();
    if (ZAnalytics* analytics = ZSingleton<ZAnalytics>::Instance()) analytics->SendEarnComplete();
}

void ZRewardsMgr::showNoInternet(bool hideAfterFiveSeconds)
{
    GameScene* scene = GameScene::instance;
    if (!scene) return;
    setActive(scene->m_objectNoInternet, true);
    if (!hideAfterFiveSeconds) return;
    // The scene may have changed in these five seconds, so the callback looks the instance up
    // again instead of keeping the pointer from above.
    pm::Tween::delayedCall(gameObject(), 5.0f, [] {
        if (GameScene::instance) setActive(GameScene::instance->m_objectNoInternet, false);
    });
}

int ZRewardsMgr::videoBonus(int currentLikes)
{
    // A tenth of the likes, held between 1,000 and 10,000: 500 likes give 1,000, 25,000 give 2,500
    // and 150,000 give 10,000. A tenth of 12,345 is 1,234.5, which rounds to 1,234.
    const double tenth = std::clamp(static_cast<double>(currentLikes) * 0.1, 1000.0, 10000.0);
    // Halves go to the even neighbour (the default rounding mode).
    return static_cast<int>(std::nearbyint(tenth));
}

void ZRewardsMgr::RewardPlayer()
{
    if (!ZGameMgr::instance || !ZGameMgr::instance->isOnline)
    {
        showNoInternet(false); // stays until the next game hides it
        return;
    }
    // The routine reads the reward type and value when it runs, half a second from now, so both
    // must keep their values until then.
    pm::Tween::delayedCall(gameObject(), 0.5f, [this] { RewardPlayerRoutine(); });
}

void ZRewardsMgr::pulseAndHide(pm::GameObject& object)
{
    object.setActive(true);
    pm::Transform& t = object.transform();
    const pm::Vec3 s = t.localScale();
    pm::Tween::scale(t, {s.x + 0.2f, s.y + 0.2f, 0}, 0.2f)
        .pingPong()
        .loops(2)
        .ease(pm::Ease::Cubic, pm::EaseDir::InOut);
    // The timer belongs to the manager's object, so the target may be destroyed before it fires;
    // the Ref then reads empty.
    pm::Tween::delayedCall(gameObject(), 4.0f, [ref = pm::Ref<pm::GameObject>(object)] {
        if (pm::GameObject* o = ref.get()) o->setActive(false);
    });
}

void ZRewardsMgr::RewardPlayerRoutine()
{
    if (m_currentRewardType == REWARD_TYPES::WATCHVIDEO)
    {
        KD_GameScene* eggController = egg();
        // The bonus is worked out from the likes before it is added to them. Other reward types
        // skip this block and show the value that was set beforehand.
        const int bonus = videoBonus(eggController ? eggController->currentLikes() : 0);
        m_currentRewardValue = bonus;
        if (eggController) eggController->UpdateLikes(bonus);
        if (GameScene::instance) GameScene::instance->UpdateCoins(kVideoCoins, false);
    }
    if (pm::GameObject* popup = m_objectGetCash.get())
    {
        popup->setActive(true);
        if (pm::Text* earned = m_textEarned.get())
            earned->setText("+" + pm::formatGrouped(m_currentRewardValue));
        pulseAndHide(*popup);
    }
    if (pm::GameObject* coins = m_GetCoinsTxt.get()) pulseAndHide(*coins);
    scene_refs::playSfx(AudioEnum::snd_coinGet, 1.0f);
    playClip(m_audioButton);
}

// [SECTION] coming back from an outside page

void ZRewardsMgr::onApplicationFocus(bool)
{
    // The flag is cleared below, so one trip to an outside page is handled once and later focus
    // changes do nothing until it is set again.
    if (!m_startInterrupt) return;
    if (m_currentRewardValue >= 1) RewardPlayer();
    m_startInterrupt = false;

    // Each recorded offer reports through its own "complete" hook.
    using T = REWARD_TYPES;
    std::string_view key;
    // Key and hook are set together in each case and the default returns, so the call at the end
    // never goes through a null member pointer.
    void (ZAnalytics::*hook)() = nullptr;
    switch (m_currentRewardType)
    {
    case T::RATEUS:
        key = PrefKeys::rewardRateUs.text;
        hook = &ZAnalytics::SendRateUsComplete;
        break;
    case T::MOREGAMES:
        key = PrefKeys::rewardMoreGames.text;
        hook = &ZAnalytics::SendMoreGamesComplete;
        break;
    case T::LIKEUS:
        key = PrefKeys::rewardLikeUs.text;
        hook = &ZAnalytics::SendLikeUsComplete;
        break;
    case T::FOLLOWUS:
        key = PrefKeys::rewardFollowUs.text;
        hook = &ZAnalytics::SendFollowUsComplete;
        break;
    case T::FOLLOW_TWITCH:
        key = PrefKeys::rewardFollowTwitch.text;
        hook = &ZAnalytics::SendFollowTwitchComplete;
        break;
    case T::SUBSCRIBE:
        key = PrefKeys::rewardSubscribe.text;
        hook = &ZAnalytics::SendSubscribeComplete;
        break;
    default:
        return;
    }
    // The release number is stored instead of a plain 1, so the key tells in which release the
    // offer was taken; without a game manager it stores 0.
    Prefs::SetInt(key, releaseNumber());
    if (ZAnalytics* analytics = ZSingleton<ZAnalytics>::Instance()) (analytics->*hook)();
}
