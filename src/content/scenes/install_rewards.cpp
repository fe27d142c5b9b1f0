// The rewards: the game manager with its configuration, the ads and rewards managers, the
// reward button's offers (the egg screen's watch-video button), the payout popup, the
// no-internet notice and the sponsored screen of the desktop's videos.
#include <string>

#include "content/data/game_data.h"
#include "content/scenes/installers.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/ui_builder.h"
#include "core/z_game_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/scene_refs.h"
#include "platform/resources/resources.h"
#include "rewards/sponsored_screen.h"
#include "rewards/z_ads_mgr.h"
#include "rewards/z_rewards_mgr.h"

namespace content {

namespace {

// The manager's object has no parent argument, unlike the UI built below. Its settings come from
// the game data, and its request to enable the ads manager goes through a link, so neither manager
// holds the other.
void installGameMgr(GameSceneSkeleton& s)
{
    auto& mgr = s.e.createObject(kGameMgrName).addComponent<ZGameMgr>();
    // Assigns through the config base, so just the settings part is overwritten and the members
    // the manager adds itself stay as constructed.
    static_cast<ZGameMgrConfig&>(mgr) = s.data.gameManager;
    // The ads manager is looked up when the link is called, not now, so it need not exist at this
    // point; with no instance the call does nothing.
    mgr.links.enableAdsMgr = [] {
        if (ZAdsMgr* ads = ZSingleton<ZAdsMgr>::Instance()) ads->setEnabled(true);
    };
}

// Builds two separate overlay cards, hides both, then hands them to the rewards manager, which
// must therefore exist first. Children are placed from their card's lower-left corner, so y grows
// upwards inside a card while down() counts from the top of the screen.
void installPayout(GameSceneSkeleton& s, ZRewardsMgr& rewards)
{
    pm::Engine& e = s.e;
    // The popup: the likes bonus over a card; the coins line under it. Neither takes touches.
    pm::Image& popup = uiImage(e, "GetCashPopup", s.overlay, down(540, 760), {640, 300}, "Sprites/panel");
    popup.setRaycastTarget(false);
    uiImage(e, "HeartIcon", popup.transform(), {110, 190}, {120, 120}, "Sprites/heart_filled")
        .setRaycastTarget(false);
    // Centred at 370 and 420 wide, the text box runs from 160 to 580 in the 640-wide card. Left
    // alignment keeps the number beside the heart however many digits it has.
    pm::Text& earned = uiLabel(e, "EarnedText", popup.transform(), {370, 190}, {420, 120}, 84,
                               Palette::kHeart, pm::TextAnchor::MiddleLeft, true);
    uiLabel(e, "LikesLabel", popup.transform(), {320, 80}, {560, 70}, 40, Palette::kSoftInk,
            pm::TextAnchor::MiddleCenter, true)
        .setText("LIKES BONUS");
    popup.gameObject().setActive(false);

    pm::Image& coinsCard =
        uiImage(e, "GetCoinsText", s.overlay, down(540, 1050), {420, 130}, "Sprites/panel");
    coinsCard.setRaycastTarget(false);
    auto& coins = static_cast<pm::RectTransform&>(coinsCard.transform());
    uiImage(e, "CoinIcon", coins, {90, 65}, {90, 90}, "Sprites/coin").setRaycastTarget(false);
    // The amount is written once, from the manager's own constant, so the line follows a change of
    // that constant without an edit here.
    uiLabel(e, "CoinsAmount", coins, {250, 65}, {240, 100}, 64, Palette::kGold, pm::TextAnchor::MiddleLeft,
            true)
        .setText("+" + std::to_string(ZRewardsMgr::kVideoCoins));
    coins.gameObject().setActive(false);

    rewards.m_objectGetCash = popup.gameObject();
    rewards.m_textEarned = earned;
    rewards.m_GetCoinsTxt = coins.gameObject();
}

void installNoInternet(GameSceneSkeleton& s)
{
    pm::Image& notice = uiImage(s.e, "NoInternet", s.overlay, down(540, 1460), {860, 140}, "", Palette::kInk);
    notice.setRaycastTarget(false);
    // The box is centred in the 860 by 140 notice and leaves 20 units free at each side and 10
    // above and below.
    uiLabel(s.e, "NoInternetText", notice.transform(), {430, 70}, {820, 120}, 44, Palette::kWhite,
            pm::TextAnchor::MiddleCenter, true)
        .setText("NO INTERNET CONNECTION");
    notice.gameObject().setActive(false);
    s.scene.m_objectNoInternet = notice.gameObject();
}

// The component sits on a host that stays active, and the visible part is a child panel. Hiding
// the panel therefore never deactivates the object that carries the component.
void installSponsoredScreen(GameSceneSkeleton& s)
{
    pm::Engine& e = s.e;
    pm::RectTransform& host = uiFill(e, "SponsoredScreen", s.overlay);
    auto& screen = host.gameObject().addComponent<SponsoredScreen>();
    pm::RectTransform& panel = uiFill(e, "SponsoredPanel", host);
    auto& dim = panel.gameObject().addComponent<pm::Image>();
    dim.setColor(Palette::kInk.withAlpha(0.97f));
    dim.setRaycastTarget(true); // the video holds every touch
    uiLabel(e, "SponsoredTitle", panel, down(540, 300), {900, 100}, 52, Palette::kSoftInk,
            pm::TextAnchor::MiddleCenter, true)
        .setText("SPONSORED");
    pm::RectTransform& spot = uiRect(e, "Spot", panel, down(540, 860), {420, 420});
    // Centred in the 420-unit spot, the 360-unit icon keeps a margin of 30 on every side.
    pm::Image& icon = uiImage(e, "SpotIcon", spot, {210, 210}, {360, 360}, "");
    icon.setRaycastTarget(false);
    pm::Text& name = uiLabel(e, "SpotName", panel, down(540, 1180), {900, 110}, 72, Palette::kWhite,
                             pm::TextAnchor::MiddleCenter, true);
    uiLabel(e, "SpotLine", panel, down(540, 1280), {900, 80}, 40, Palette::kSoftInk,
            pm::TextAnchor::MiddleCenter)
        .setText("Another game by Quendle. Play it free!");
    pm::Text& countdown = uiLabel(e, "CountdownText", panel, down(540, 1500), {700, 90}, 48, Palette::kGold,
                                  pm::TextAnchor::MiddleCenter, true);
    pm::Button& close = uiButton(e, "SkipButton", panel, down(960, 160), {120, 120}, "");
    close.gameObject().getComponent<pm::Image>()->setColor(Palette::kSoftInk);
    uiLabel(e, "SkipText", close.gameObject().transform(), {60, 60}, {120, 120}, 64, Palette::kInk,
            pm::TextAnchor::MiddleCenter, true)
        .setText("X");
    // The listener holds a Ref and checks it on each press, so a press after the screen is gone
    // does nothing.
    close.onClick().addListener([ref = pm::Ref<SponsoredScreen>(screen)] {
        if (SponsoredScreen* sc = ref.get()) sc->Skip();
    });
    panel.gameObject().setActive(false);

    screen.m_panel = panel.gameObject();
    screen.m_countdownTxt = countdown;
    screen.m_spotNameTxt = name;
    screen.m_spotIcon = icon;
    // Each entry serves as both the shown name and the icon's file name, so renaming a game in the
    // data also requires an icon under the new name. An empty list adds no spots.
    for (const std::string& game : s.data.rewards.sponsoredGames)
        screen.m_spots.push_back({game, sprite("Plexa/Icons/" + game)});
}

} // namespace

// Run this after the egg screen and the shop panel are installed: it reads the scene's watch-video
// button and shop panel, and skips their wiring without any message when they are not set.
void installRewards(GameSceneSkeleton& s)
{
    installGameMgr(s);

    auto& rewards = s.e.createObject("RewardsMgr").addComponent<ZRewardsMgr>();
    const RewardTable& table = s.data.rewards;
    rewards.m_rewardNewChar = table.m_rewardNewChar;
    rewards.m_rewardWatchVideo = table.m_rewardWatchVideo;
    rewards.m_rewardShare = table.m_rewardShare;
    rewards.m_rewardLikeUs = table.m_rewardLikeUs;
    rewards.m_rewardFollowUs = table.m_rewardFollowUs;
    rewards.m_rewardSubscribe = table.m_rewardSubscribe;
    rewards.m_rewardFollowTwitch = table.m_rewardFollowTwitch;
    rewards.m_rewardMoreGames = table.m_rewardMoreGames;
    rewards.m_rewardRateUs = table.m_rewardRateUs;
    rewards.m_rewardLeaderboard = table.m_rewardLeaderboard;
    rewards.m_rewardShop = table.m_rewardShop;
    rewards.m_rewardChangeMode = table.m_rewardChangeMode;
    rewards.m_rewardDaily = table.m_rewardDaily;
    // Loaded once and given to both the manager and the scene, so both use the same click sound.
    rewards.m_audioButton = pm::Resources::of(s.e).loadClip("Audio/snd_buttonDown");
    s.scene.m_audioButton = rewards.m_audioButton;

    // The reward button is the egg screen's watch-video button: the offer the rewards
    // sequence waits on is the one the manager shows.
    if (pm::GameObject* button = s.scene.m_objectWatchVideo.get())
    {
        // The manager gets the existing button object rather than one of its own, so the scene and
        // the manager act on the same object.
        rewards.m_objectButtons = *button;
        rewards.m_imageButton = button->getComponent<pm::Image>();
        if (auto* b = button->getComponent<pm::Button>())
            b->onClick().addListener([ref = pm::Ref<ZRewardsMgr>(rewards)] {
                if (ZRewardsMgr* r = ref.get()) r->ActionButton();
            });
    }
    if (pm::GameObject* shop = scene_refs::objectOf(s.scene.m_shopPanel)) rewards.m_objectShop = *shop;

    installPayout(s, rewards);
    installNoInternet(s);
    installSponsoredScreen(s);

    // The scene reaches the manager through these links alone. Each holds a Ref, so a call made
    // after the manager is gone is a no-op.
    s.scene.links.forceShowReward = [ref = pm::Ref<ZRewardsMgr>(rewards)] {
        if (ZRewardsMgr* r = ref.get()) r->ForceShowReward();
    };
    s.scene.links.showReward = [ref = pm::Ref<ZRewardsMgr>(rewards)] {
        if (ZRewardsMgr* r = ref.get()) r->ShowReward();
    };
    s.scene.links.willShowRewardSuccess = [ref = pm::Ref<ZRewardsMgr>(rewards)] {
        ZRewardsMgr* r = ref.get();
        // With no manager the answer is false, so a caller is never told to expect a success
        // display that could not come.
        return r && r->WillShowRewardSuccess();
    };
    s.scene.links.showRewardSuccess = [ref = pm::Ref<ZRewardsMgr>(rewards)] {
        if (ZRewardsMgr* r = ref.get()) r->ShowRewardSuccess();
    };
    // The scene enables the ads manager with the others at its creation.
    s.scene.links.enableManagers = [previous = s.scene.links.enableManagers] {
        // The earlier handler was copied into the capture before the link was replaced, so this
        // runs the old steps first and does not call itself. Assigning a plain new handler would
        // drop whatever was linked before.
        if (previous) previous();
        if (ZAdsMgr* ads = ZSingleton<ZAdsMgr>::Instance()) ads->setEnabled(true);
    };
}

} // namespace content
