// The rewards manager: the offers and the reward button's slide-in and blink (the payout is
// in z_rewards_mgr_payout.cpp).
#include "rewards/z_rewards_mgr.h"

#include <algorithm>

#include "core/pref_keys.h"
#include "core/z_analytics.h"
#include "core/z_audio_mgr.h"
#include "core/z_game_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "gameplay/scene_refs.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "rewards/z_rewards_mgr_helpers.h"

using pm::Prefs;
using rewards_helpers::egg;
using rewards_helpers::playClip;
using rewards_helpers::releaseNumber;
using scene_refs::setActive;

namespace {

void call(const std::function<void()>& link)
{
    // Invoking an empty std::function throws, so an unconnected link is skipped.
    if (link) link();
}

} // namespace

// [SECTION] life

void ZRewardsMgr::start()
{
    // Published at start rather than at construction, so named operations called earlier find no
    // manager and return false.
    instance = this;
    setActive(m_objectGetCash, false);
    setActive(m_GetCoinsTxt, false);
}

void ZRewardsMgr::onDestroy()
{
    // Clears the pointer only if it is still this object's, so destroying an old manager cannot
    // unpublish one that started after it.
    if (instance == this) instance = nullptr;
}

// [SECTION] availability

float* ZRewardsMgr::valueOf(REWARD_TYPES type)
{
    // Maps a kind to its stored value. DAILYREWARD gives nullptr, so code that dereferences the
    // result directly must pass only kinds that have a value, as the offer tables below do.
    switch (type)
    {
    case REWARD_TYPES::SHOP:
        return &m_currentShopTime;
    case REWARD_TYPES::SHARE:
        return &m_currentShareTime;
    case REWARD_TYPES::RATEUS:
        return &m_currentRateUsTime;
    case REWARD_TYPES::MOREGAMES:
        return &m_currentMoreGamesTime;
    case REWARD_TYPES::WATCHVIDEO:
        return &m_currentIncentifiedAdsTime;
    case REWARD_TYPES::LIKEUS:
        return &m_currentLikeUsTime;
    case REWARD_TYPES::FOLLOWUS:
        return &m_currentFollowUsTime;
    case REWARD_TYPES::FOLLOW_TWITCH:
        return &m_currentFollowTwitchTime;
    case REWARD_TYPES::SUBSCRIBE:
        return &m_currentSubscribeTime;
    case REWARD_TYPES::LEADERBOARD:
        return &m_currentLeaderboardTime;
    case REWARD_TYPES::CHANGEMODE:
        return &m_currentChangeModeTime;
    case REWARD_TYPES::FREECOINS:
        return &m_currentFreeCoinsTime;
    case REWARD_TYPES::DAILYREWARD:
        return nullptr; // no value of its own
    }
    return nullptr;
}

float ZRewardsMgr::availability(REWARD_TYPES type) const
{
    // The cast only reuses the lookup for reading. A kind without a value reports 30, which counts
    // as not available.
    const float* v = const_cast<ZRewardsMgr*>(this)->valueOf(type);
    return v ? *v : kStartAvailability;
}

void ZRewardsMgr::setAvailability(REWARD_TYPES type, float value)
{
    if (float* v = valueOf(type)) *v = value;
}

namespace {
bool available(float value)
{
    return value <= 0;
}
} // namespace

bool ZRewardsMgr::allowed(REWARD_TYPES type) const
{
    switch (type)
    {
    case REWARD_TYPES::RATEUS:
        // Compared with the release number rather than 0: a stored 5 blocks the offer in release 5
        // and allows it again in release 6.
        return Prefs::GetInt(PrefKeys::rewardRateUs.text) < releaseNumber();
    case REWARD_TYPES::LIKEUS:
        return Prefs::GetInt(PrefKeys::rewardLikeUs.text) <= 0;
    case REWARD_TYPES::MOREGAMES:
        return Prefs::GetInt(PrefKeys::rewardMoreGames.text) <= 0;
    case REWARD_TYPES::FOLLOWUS:
        return Prefs::GetInt(PrefKeys::rewardFollowUs.text) <= 0;
    case REWARD_TYPES::SUBSCRIBE:
        return Prefs::GetInt(PrefKeys::rewardSubscribe.text) <= 0;
    case REWARD_TYPES::FOLLOW_TWITCH:
        return Prefs::GetInt(PrefKeys::rewardFollowTwitch.text) <= 0;
    default:
        return true;
    }
}

bool ZRewardsMgr::WillShowReward() const
{
    return available(m_currentIncentifiedAdsTime) || available(m_currentFreeCoinsTime) ||
           available(m_currentLeaderboardTime) || available(m_currentChangeModeTime);
}

bool ZRewardsMgr::WillShowShopButton() const
{
    return available(m_currentShopTime);
}

bool ZRewardsMgr::WillShowRewardSuccess()
{
    m_currentDate = std::chrono::system_clock::now();
    using T = REWARD_TYPES;
    if (available(m_currentRateUsTime) && allowed(T::RATEUS)) return true;
    for (T social : {T::LIKEUS, T::MOREGAMES, T::FOLLOWUS, T::SUBSCRIBE, T::FOLLOW_TWITCH})
        if (available(*valueOf(social)) && allowed(social)) return true;
    return available(m_currentIncentifiedAdsTime) || available(m_currentFreeCoinsTime);
}

// [SECTION] offers

void ZRewardsMgr::offer(REWARD_TYPES type, const ZRewardData& data)
{
    // ShowButton records the offer's data and the type is stored after it; ActionButton later
    // branches on the type alone, so the two must be set together.
    ShowButton(data);
    AnimateButton();
    m_currentRewardType = type;
}

void ZRewardsMgr::ForceShowReward()
{
    scene_refs::playSfx(AudioEnum::snd_spaceyWoosh, 1.0f);
    m_currentRewardType = REWARD_TYPES::WATCHVIDEO;
    ShowButton(m_rewardWatchVideo);
    AnimateButton();
}

void ZRewardsMgr::ShowReward()
{
    struct Row
    {
        REWARD_TYPES type;
        // A reference, not a copy: ShowButton keeps the record's address after this table is gone,
        // so it has to be the manager's own member.
        const ZRewardData& data;
    };
    const Row rows[] = {{REWARD_TYPES::WATCHVIDEO, m_rewardWatchVideo},
                        {REWARD_TYPES::LEADERBOARD, m_rewardLeaderboard},
                        {REWARD_TYPES::CHANGEMODE, m_rewardChangeMode}};
    // Row order is priority, and only the offered row's value is renewed. If video and leaderboard
    // are both at 0 and the video's recurring time is 60, this call offers the video and sets it
    // to 60; the next call finds the leaderboard still at 0.
    for (const Row& row : rows)
    {
        float* value = valueOf(row.type);
        if (!available(*value)) continue;
        *value = static_cast<float>(row.data.timeReccuring);
        offer(row.type, row.data);
        return;
    }
}

// Tries the social rows in table order, then free coins, then the video, and makes at most one
// offer. When none qualifies, the button and the current type stay as they were.
void ZRewardsMgr::ShowRewardSuccess()
{
    using T = REWARD_TYPES;
    // The social rows: the one chosen waits its own time plus 120, the others their own.
    struct Social
    {
        T type;
        const ZRewardData* data;
    };
    const Social socials[] = {{T::RATEUS, &m_rewardRateUs},       {T::LIKEUS, &m_rewardLikeUs},
                              {T::SUBSCRIBE, &m_rewardSubscribe}, {T::FOLLOW_TWITCH, &m_rewardFollowTwitch},
                              {T::MOREGAMES, &m_rewardMoreGames}, {T::FOLLOWUS, &m_rewardFollowUs}};
    for (const Social& chosen : socials)
    {
        // Both tests must pass: the value has run down to 0 or less, and the stored preference
        // still permits the offer.
        if (!available(*valueOf(chosen.type)) || !allowed(chosen.type)) continue;
        // Renews the whole social group, not just the chosen row, so several social offers don't
        // follow one another. If the like row is chosen and every recurring time is 60, its value
        // becomes 180 and the others 60.
        for (const Social& other : socials)
        {
            // The more-games and follow rows leave the follow-on-stream value as it is.
            const bool keepsStream =
                (chosen.type == T::MOREGAMES || chosen.type == T::FOLLOWUS) && other.type == T::FOLLOW_TWITCH;
            if (keepsStream) continue;
            const int own = other.data->timeReccuring;
            *valueOf(other.type) = static_cast<float>(other.type == chosen.type ? own + 120 : own);
        }
        offer(chosen.type, *chosen.data);
        return;
    }
    if (available(m_currentFreeCoinsTime))
    {
        // Free coins have no record of their own: timing and colours come from m_rewardDaily,
        // while the type stays FREECOINS so that ActionButton pays them.
        m_currentFreeCoinsTime = static_cast<float>(m_rewardDaily.timeReccuring);
        offer(T::FREECOINS, m_rewardDaily);
        return;
    }
    if (available(m_currentIncentifiedAdsTime))
    {
        m_currentIncentifiedAdsTime = static_cast<float>(m_rewardWatchVideo.timeReccuring);
        offer(T::WATCHVIDEO, m_rewardWatchVideo);
    }
}

void ZRewardsMgr::ShowShopButton(bool force)
{
    // Forcing bypasses only the availability test; the value is still renewed below, so a forced
    // call also postpones the next unforced one.
    if (!available(m_currentShopTime) && !force) return;
    m_currentShopTime = static_cast<float>(m_rewardShop.timeReccuring);
    pm::Tween::delayedCall(gameObject(), 2.5f, [this] { ShowShopButtonRoutine(); });
    m_currentRewardType = REWARD_TYPES::SHOP;
}

void ZRewardsMgr::ShowShopButtonRoutine()
{
    // Checked when the 2.5 second delay ends, not when it was requested, so a player who has
    // entered the shop meanwhile gets neither the sound nor the unlock call.
    if (GameScene::instance && GameScene::instance->m_eState == GAME_STATE::SHOP) return;
    playClip(m_audioButton);
    call(links.unlockNewItem);
}

void ZRewardsMgr::ShowShop()
{
    setActive(m_objectShop, true);
}

int ZRewardsMgr::GetTimeDifference()
{
    m_currentDate = std::chrono::system_clock::now();
    const auto span = (m_loadedDate + std::chrono::hours(24)) - m_currentDate;
    // The minutes component of the span, not its total minutes.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(span).count();
    return static_cast<int>(minutes % 60);
}

// [SECTION] the button

void ZRewardsMgr::ShowButton(const ZRewardData& data)
{
    setActive(m_objectButtons, true);
    m_colorBase = data.baseColor;
    m_colorHighlight = data.highlightColor;
    // Keeps the address only, so the record must outlive the offer; callers pass the manager's own
    // members.
    m_currentRewardData = &data;
    ShowButtonAnimate();
}

void ZRewardsMgr::ShowButtonAnimate()
{
    // The blink is two functions that schedule each other every 0.5 seconds, base colour then
    // highlight. This test is what ends the chain: once the button is inactive, the next call
    // returns without scheduling another.
    if (!scene_refs::isActiveSelf(m_objectButtons)) return;
    if (pm::Image* image = m_imageButton.get()) image->setColor(m_colorBase);
    pm::Tween::delayedCall(gameObject(), 0.5f, [this] { ShowButtonAnimateDown(); });
}

void ZRewardsMgr::ShowButtonAnimateDown()
{
    if (!scene_refs::isActiveSelf(m_objectButtons)) return;
    if (pm::Image* image = m_imageButton.get()) image->setColor(m_colorHighlight);
    pm::Tween::delayedCall(gameObject(), 0.5f, [this] { ShowButtonAnimate(); });
}

void ZRewardsMgr::AnimateButton()
{
    pm::GameObject* button = m_objectButtons.get();
    if (!button) return;
    // Stops an earlier slide first, so that two tweens don't move the same x. The blink timers are
    // registered on the manager's object instead of the button.
    pm::Tween::cancel(*button);
    pm::Transform& t = button->transform();
    // Every offer restarts from x -550 and eases to 0 in 0.75 seconds; y keeps its placed value.
    t.setLocalPosition({-550, t.localPosition().y, 0});
    pm::Tween::moveLocalX(t, 0, 0.75f).ease(pm::Ease::Quint, pm::EaseDir::Out);
}

void ZRewardsMgr::ActionButton()
{
    const KD_GameScene* eggController = egg();
    // While there is no egg controller, or it cannot crack, the press is ignored: the button stays
    // visible and the offer can still be taken later.
    if (!eggController || !eggController->canCrack()) return;
    // Hiding the button also ends its blink, at the next half-second step.
    setActive(m_objectButtons, false);
    playClip(m_audioButton);

    using T = REWARD_TYPES;
    // Set by the rate, more-games, like, follow and subscribe cases, which send the player out of
    // the game. Sharing reports its completion at once instead and leaves this false.
    bool recordAtFocus = false;
    switch (m_currentRewardType)
    {
    case T::SHOP:
        setActive(m_objectShop, true);
        call(links.characterShopSetup);
        if (ZAnalytics* analytics = ZSingleton<ZAnalytics>::Instance()) analytics->SendShopComplete();
        break;
    case T::SHARE:
        call(links.share);
        if (ZAnalytics* analytics = ZSingleton<ZAnalytics>::Instance()) analytics->SendShareComplete();
        break;
    case T::RATEUS:
        call(links.rateUs);
        recordAtFocus = true;
        break;
    case T::MOREGAMES:
        call(links.moreGames);
        recordAtFocus = true;
        break;
    case T::WATCHVIDEO:
        ShowRewardedVideo();
        break;
    case T::LIKEUS:
        call(links.likeUs);
        recordAtFocus = true;
        break;
    case T::FOLLOWUS:
        call(links.followUs);
        recordAtFocus = true;
        break;
    case T::FOLLOW_TWITCH:
        call(links.followTwitch);
        recordAtFocus = true;
        break;
    case T::SUBSCRIBE:
        call(links.subscribe);
        recordAtFocus = true;
        break;
    case T::LEADERBOARD:
        // Without a game manager the player counts as offline and gets the no-internet notice;
        // online but without a game scene, nothing opens.
        if (ZGameMgr::instance && ZGameMgr::instance->isOnline)
        {
            if (GameScene::instance) GameScene::instance->OpenLeaderboard();
        }
        else
            showNoInternet(false);
        break;
    case T::CHANGEMODE:
        // The egg game has one mode: changing it does nothing.
        break;
    case T::FREECOINS:
        RewardPlayerRoutine();
        break;
    case T::DAILYREWARD:
        break;
    }
    // Only ever raises the flag: a press on another kind of offer leaves an earlier pending record
    // in place.
    if (recordAtFocus) m_startInterrupt = true;
}
