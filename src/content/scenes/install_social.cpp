// Game services and reminders: sign-in when the scene starts, the likes total to the
// high-scores leaderboard every minute, the leaderboard and achievements panel the desktop's
// screens appear in, and the seven reminders the game manager schedules on leaving.
#include "content/scenes/installers.h"
#include "content/scenes/scene_parts.h"
#include "content/scenes/ui_builder.h"
#include "core/z_game_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/kd_game_scene.h"
#include "platform/services/game_services.h"
#include "social/gpgs_ids.h"
#include "social/platform_screens_panel.h"
#include "social/z_notification_mgr.h"
#include "social/z_platform_center_mgr.h"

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
    close.gameObject().getComponent<pm::Image>()->setColor(Palette::kHeart);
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
    // Not built yet: the rate manager; enabling it does nothing until it is.
}

} // namespace

void installSocial(GameSceneSkeleton& s)
{
    installScreensPanel(s);
    connectReminders(s);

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
