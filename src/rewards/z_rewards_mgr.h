// The rewards manager: one offer at a time on the reward button, which slides in from the
// left and blinks between the offer's two colours. Pressing it carries the offer out; a
// finished rewarded video pays a likes bonus and 100 coins, announced by the payout popup.
// Offers that send the player out of the game are recorded at the next focus change.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/services/video_ads.h"
#include "rewards/z_ads_mgr.h"
#include "rewards/z_reward_data.h"

namespace pm {
class Image;
class Text;
} // namespace pm

// Calls into the social and shop subsystems, connected by the scene content; unconnected
// ones do nothing. Each opens its page or sheet and returns at once. (The analytics hooks are
// core's and called directly: the shop and share actions, a finished video and a recorded
// social offer report through their "complete" hooks.)
struct ZRewardsLinks
{
    std::function<void()> share, moreGames, likeUs, followUs, followTwitch, subscribe; // the follow manager
    std::function<void()> rateUs;                                                      // the rate manager
    std::function<void()> characterShopSetup; // the character shop's SetupScene(false)
    std::function<void()> unlockNewItem;      // the game scene's UnlockNewItem() of the character shop
};

class ZRewardsMgr : public pm::Behaviour<ZRewardsMgr>
{
public:
    static inline ZRewardsMgr* instance = nullptr;
    static constexpr float kStartAvailability = 30;
    static constexpr int kVideoCoins = 100;
    static constexpr const char* kPlacement = ZAdsMgr::kPlacement;

    // --- designer data ---
    ZRewardData m_rewardNewChar;
    ZRewardData m_rewardWatchVideo;
    ZRewardData m_rewardShare;
    ZRewardData m_rewardLikeUs, m_rewardFollowUs, m_rewardSubscribe, m_rewardFollowTwitch, m_rewardMoreGames,
        m_rewardRateUs;
    ZRewardData m_rewardLeaderboard, m_rewardShop, m_rewardChangeMode;
    ZRewardData m_rewardDaily;               // the free-coins offer
    pm::Ref<pm::GameObject> m_objectGetCash; // the payout popup
    pm::Ref<pm::GameObject> m_objectShop;
    pm::Ref<pm::GameObject> m_objectCasino;
    pm::Ref<pm::GameObject> m_objectButtons; // the reward button
    pm::Ref<pm::Image> m_imageButton;        // blinks
    pm::Ref<pm::Image> m_imageIcon;          // the offer's icon
    pm::Ref<pm::Text> m_text, m_textDisplay;
    pm::Ref<pm::Text> m_textEarned; // the popup's amount line
    pm::AudioClipPtr m_audioButton;
    std::string REWARD_TITLE, REWARD_MESSAGE;
    pm::Ref<pm::GameObject> m_GetCoinsTxt; // the coins line shown with the popup

    ZRewardsLinks links;

    // --- offers ---
    // The watch-video offer, whatever the availability values say.
    void ForceShowReward();
    // The first available of video, leaderboard and mode.
    void ShowReward();
    bool WillShowReward() const;
    bool WillShowShopButton() const;
    bool WillShowRewardSuccess();
    // The first row of the results table whose condition holds.
    void ShowRewardSuccess();
    void ShowShopButton(bool force);
    void ShowShop();
    void NextDailyReward() {}
    int GetTimeDifference();

    // --- the button and what it pays ---
    void ActionButton();
    void ShowRewardedVideo();
    void AdCallbackhanler(pm::ShowResult result);

    // --- state, for the game's panels and tests ---
    REWARD_TYPES currentRewardType() const { return m_currentRewardType; }
    const ZRewardData* currentRewardData() const { return m_currentRewardData; }
    int currentRewardValue() const { return m_currentRewardValue; }
    bool startInterrupt() const { return m_startInterrupt; }
    // An offer kind's availability value (available at 0 or less); the share value is kept
    // but never read. Nothing in the game lowers them.
    float availability(REWARD_TYPES type) const;
    void setAvailability(REWARD_TYPES type, float value);
    // The video bonus for a likes total: a tenth, within 1,000 to 10,000, halves to even.
    static int videoBonus(int currentLikes);

    const char* typeName() const override { return "ZRewardsMgr"; }

protected:
    void start() override;
    void onApplicationFocus(bool focusStatus) override;
    void onDestroy() override;

private:
    void ShowButton(const ZRewardData& data);
    void AnimateButton();
    void ShowButtonAnimate();
    void ShowButtonAnimateDown();
    void ShowShopButtonRoutine();
    void RewardPlayer();
    void RewardPlayerRoutine();
    void pulseAndHide(pm::GameObject& object);
    void showNoInternet(bool hideAfterFiveSeconds);
    float* valueOf(REWARD_TYPES type);
    // Whether a social offer's key says it was not taken yet.
    bool allowed(REWARD_TYPES type) const;
    void offer(REWARD_TYPES type, const ZRewardData& data);

    REWARD_TYPES m_currentRewardType = REWARD_TYPES::SHOP;
    const ZRewardData* m_currentRewardData = nullptr;
    float m_currentIncentifiedAdsTime = kStartAvailability;
    float m_currentRateUsTime = kStartAvailability, m_currentLikeUsTime = kStartAvailability,
          m_currentMoreGamesTime = kStartAvailability, m_currentFollowUsTime = kStartAvailability,
          m_currentSubscribeTime = kStartAvailability, m_currentFollowTwitchTime = kStartAvailability;
    float m_currentShareTime = kStartAvailability, m_currentLeaderboardTime = kStartAvailability,
          m_currentShopTime = kStartAvailability, m_currentChangeModeTime = kStartAvailability,
          m_currentFreeCoinsTime = kStartAvailability;
    std::chrono::system_clock::time_point m_currentDate{};
    std::chrono::system_clock::time_point m_loadedDate{}; // never assigned
    pm::Color m_colorBase, m_colorHighlight;
    bool m_startInterrupt = false;
    int m_currentRewardValue = 0;
};
