// Game services and reminders: sign-in when the scene starts, the likes total to the
// high-scores leaderboard every minute, the leaderboard and achievements panel the desktop's
// screens appear in, and the seven reminders the game manager schedules on leaving. Sharing
// and the maker's pages: the follow and rate managers behind the rewards manager's social
// offers, the share button on the post, and the share sheet a desktop shows.
#include "content/scenes/installers.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/ui_builder.h"
#include "core/z_game_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "platform/services/android_bridge.h"
#include "platform/services/game_services.h"
#include "rewards/z_rewards_mgr.h"
#include "social/gpgs_ids.h"
#include "social/platform_screens_panel.h"
#include "social/share_sheet_panel.h"
#include "social/z_follow_us_mgr.h"
#include "social/z_notification_mgr.h"
#include "social/z_platform_center_mgr.h"
#include "social/z_rate_us_mgr.h"
#include "ui/press_bounce.h"

namespace content {

namespace {

ZPlatformCenterMgr* platformCenter()
{
    return ZSingleton<ZPlatformCenterMgr>::Instance();
}

void installScreensPanel(GameSceneSkeleton& s)
{
    pm::Engine& e = s.e;
    pm::GameObject& panel = hiddenPanel(e, s.panels, "PlatformScreensPanel");
    auto& screens = panel.addComponent<PlatformScreensPanel>();
    pm::Image& card = uiImage(e, "Card", panel.transform(), {540, 960}, {920, 1240}, "Sprites/panel");
    pm::Text& title = uiLabel(e, "TitleText", card.transform(), {460, 1140}, {800, 100}, 60, Palette::kInk,
                              pm::TextAnchor::MiddleCenter, true);
    pm::Text& rows = uiLabel(e, "RowsText", card.transform(), {460, 680}, {800, 760}, 44, Palette::kInk,
                             pm::TextAnchor::UpperLeft);
    pm::Button& close = uiButton(e, "CloseButton", card.transform(), {460, 130}, {360, 110}, "");
    close.gameObject().getComponent<pm::Image>()->setColor(Palette::kHeartButton);
    uiLabel(e, "CloseText", close.gameObject().transform(), {180, 55}, {340, 100}, 48, Palette::kWhite,
            pm::TextAnchor::MiddleCenter, true)
        .setText("CLOSE");
    close.onClick().addListener(&screens, &PlatformScreensPanel::ButtonCallback, 0);
    pm::Button& other = uiButton(e, "SwitchButton", card.transform(), {460, 260}, {520, 100}, "");
    other.gameObject().getComponent<pm::Image>()->setColor(Palette::kSoftInk);
    screens.m_switchTxt = uiLabel(e, "SwitchText", other.gameObject().transform(), {260, 50}, {500, 90}, 44,
                                  Palette::kWhite, pm::TextAnchor::MiddleCenter, true);
    other.onClick().addListener(&screens, &PlatformScreensPanel::ButtonCallback, 1);
    screens.m_panel = panel;
    screens.m_titleTxt = title;
    screens.m_rowsTxt = rows;

    // A platform with no screens of its own presents them in this panel.
    if (pm::GameServices* services = pm::gameServices(e))
        services->setScreenPresenter(
            [ref = pm::Ref<PlatformScreensPanel>(screens)](const std::string& board) {
                if (PlatformScreensPanel* p = ref.get()) p->Show(board);
            });
}

void connectReminders(GameSceneSkeleton& s)
{
    pm::GameObject* holder = s.e.findIncludingInactive(kGameMgrName);
    ZGameMgr* mgr = holder ? holder->getComponent<ZGameMgr>() : nullptr;
    if (!mgr) return;
    mgr->links.addNotification = [](const std::string& text, int minutes) {
        if (ZNotificationMgr* n = ZSingleton<ZNotificationMgr>::Instance()) n->AddNotification(text, minutes);
    };
    mgr->links.clearNotifications = [] {
        if (ZNotificationMgr* n = ZSingleton<ZNotificationMgr>::Instance()) n->ClearNotifications();
    };
    mgr->links.enableRateMgr = [] {
        if (ZRateUsMgr* r = ZSingleton<ZRateUsMgr>::Instance()) r->setEnabled(true);
    };
}

ZFollowUsMgr* followUs()
{
    return ZSingleton<ZFollowUsMgr>::Instance();
}

// The rewards manager's social offers open the real pages; the share offer shares at once,
// without the share button's permission check.
void connectSocialOffers(GameSceneSkeleton& s)
{
    pm::GameObject* holder = s.e.findIncludingInactive("RewardsMgr");
    ZRewardsMgr* rewards = holder ? holder->getComponent<ZRewardsMgr>() : nullptr;
    if (!rewards) return;
    ZRewardsLinks& links = rewards->links;
    auto follow = [](void (ZFollowUsMgr::*op)()) {
        return [op] {
            if (ZFollowUsMgr* f = followUs()) (f->*op)();
        };
    };
    links.share = follow(&ZFollowUsMgr::Share);
    links.moreGames = follow(&ZFollowUsMgr::MoreGames);
    links.likeUs = follow(&ZFollowUsMgr::LikeUs);
    links.followUs = follow(&ZFollowUsMgr::FollowUs);
    links.followTwitch = follow(&ZFollowUsMgr::FollowTwitch);
    links.subscribe = follow(&ZFollowUsMgr::Subscribe);
    links.rateUs = [] {
        if (ZRateUsMgr* r = ZSingleton<ZRateUsMgr>::Instance()) r->RateUs();
    };
}

pm::Button& sheetButton(pm::Engine& e, pm::Transform& card, const std::string& name, float yFromTop,
                        pm::Color face, const std::string& caption)
{
    constexpr float kCardHeight = 1000;
    pm::Button& b = uiButton(e, name, card, {400, kCardHeight - yFromTop}, {600, 110}, "");
    b.gameObject().getComponent<pm::Image>()->setColor(face);
    uiLabel(e, "Caption", b.gameObject().transform(), {300, 55}, {580, 100}, 40, Palette::kWhite,
            pm::TextAnchor::MiddleCenter, true)
        .setText(caption);
    return b;
}

// A desktop has no system share sheet: choosers appear in this panel.
void installShareSheet(GameSceneSkeleton& s)
{
    pm::Engine& e = s.e;
    pm::GameObject& panel = hiddenPanel(e, s.panels, "ShareSheet");
    auto& sheet = panel.addComponent<ShareSheetPanel>();
    pm::Image& card = uiImage(e, "Card", panel.transform(), {540, 960}, {800, 1000}, "Sprites/panel");
    pm::Transform& c = card.transform();
    sheet.m_titleTxt = uiLabel(e, "TitleText", c, {400, 900}, {720, 90}, 48, Palette::kInk,
                               pm::TextAnchor::MiddleCenter, true);
    sheet.m_statusTxt = uiLabel(e, "StatusText", c, {400, 800}, {720, 80}, 32, Palette::kSoftInk,
                                pm::TextAnchor::MiddleCenter);
    // Faces deep enough for their white captions (4.8:1 and more).
    constexpr pm::Color kMint{0x17 / 255.0f, 0x80 / 255.0f, 0x5e / 255.0f};
    constexpr pm::Color kPurple{0x6a / 255.0f, 0x5a / 255.0f, 0xe0 / 255.0f};
    constexpr pm::Color kOrange{0xc8 / 255.0f, 0x46 / 255.0f, 0x2a / 255.0f};
    sheetButton(e, c, "OpenPictureButton", 330, kMint, "Open the picture")
        .onClick()
        .addListener(&sheet, &ShareSheetPanel::ButtonCallback, 1);
    sheetButton(e, c, "OpenFolderButton", 470, kPurple, "Open its folder")
        .onClick()
        .addListener(&sheet, &ShareSheetPanel::ButtonCallback, 2);
    sheetButton(e, c, "CopyTextButton", 610, kOrange, "Copy the text")
        .onClick()
        .addListener(&sheet, &ShareSheetPanel::ButtonCallback, 3);
    sheetButton(e, c, "CloseButton", 830, Palette::kHeartButton, "CLOSE")
        .onClick()
        .addListener(&sheet, &ShareSheetPanel::ButtonCallback, 0);
    sheet.m_panel = panel;
    pm::androidBridge(e).setSharePresenter(
        [ref = pm::Ref<ShareSheetPanel>(sheet)](const pm::AndroidIntent& chooser) {
            if (ShareSheetPanel* p = ref.get()) p->Show(chooser);
        });
}

// The share button sits on the post, right of the likes counter; like the top bar's buttons
// it works only while the egg takes taps.
void installShareButton(GameSceneSkeleton& s)
{
    pm::GameObject* post = s.e.findIncludingInactive("Canvas/Post");
    if (!post) return;
    pm::Button& share =
        uiButton(s.e, "ShareButton", post->transform(), down(930, 1254), {96, 96}, "Rewards/icon_share");
    share.onClick().addListener([] {
        GameScene* scene = GameScene::instance;
        const KD_GameScene* egg = scene ? scene->eggController() : nullptr;
        if (egg && egg->canCrack()) scene->SharePhoto();
    });
}

} // namespace

void installSocial(GameSceneSkeleton& s)
{
    installScreensPanel(s);
    connectReminders(s);
    s.e.createObject("FollowUsMgr").addComponent<ZFollowUsMgr>();
    connectSocialOffers(s);
    installShareSheet(s);
    installShareButton(s);
    s.scene.links.share = [] {
        if (ZFollowUsMgr* f = followUs()) f->Share();
    };

    // A leaderboard button on the top bar, beside the arcade's; like the others it works only
    // while the egg takes taps.
    if (pm::RectTransform* topBar = s.scene.m_ScoreTextParentRect.get())
    {
        pm::Button& board =
            uiButton(s.e, "LeaderboardButton", *topBar, {702, 90}, {110, 110}, "Rewards/icon_leaderboard");
        board.onClick().addListener([] {
            GameScene* scene = GameScene::instance;
            const KD_GameScene* egg = scene ? scene->eggController() : nullptr;
            if (egg && egg->canCrack()) scene->OpenLeaderboard();
        });
        board.gameObject().getComponent<PressBounce>()->m_sound = true; // the board opens elsewhere, silently
    }

    GameSceneLinks& links = s.scene.links;
    links.enableManagers = [previous = links.enableManagers] {
        if (previous) previous();
        if (ZPlatformCenterMgr* p = platformCenter()) p->setEnabled(true);
        if (ZNotificationMgr* n = ZSingleton<ZNotificationMgr>::Instance()) n->setEnabled(true);
    };
    links.login = [] {
        if (ZPlatformCenterMgr* p = platformCenter()) p->Login();
    };
    // The identifier is made once: a minute's post makes no text of its own.
    links.postScore = [board = std::string(Quendle::GPGSIds::leaderboard_high_scores)](int likes) {
        if (ZPlatformCenterMgr* p = platformCenter()) p->PostScore(likes, board);
    };
    links.postScoreTo = [](int score, const std::string& board) {
        if (ZPlatformCenterMgr* p = platformCenter()) p->PostScore(score, board);
    };
    links.openLeaderboard = [] {
        if (ZPlatformCenterMgr* p = platformCenter())
            p->ShowLeaderboardUI(Quendle::GPGSIds::leaderboard_high_scores);
    };
    links.openAchievements = [] {
        if (ZPlatformCenterMgr* p = platformCenter()) p->OpenAchievements();
    };
}

} // namespace content
