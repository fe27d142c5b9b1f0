// The arcade panel: opening (the catalogue on the first time, a refresh after), the slide
// in and out, the close button and the enabled state that the back key reads.
#include "arcade/z_plexa.h"

#include "arcade/plexa_btn.h"
#include "core/z_audio_mgr.h"
#include "gameplay/game_scene.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

void ZPlexa::awake()
{
    if (pm::GraphicRaycaster* r = m_GraphicRaycaster.get()) r->setEnabled(false);
    setPanelEnabled(false);
}

bool ZPlexa::PanelEnabled() const
{
    const pm::GameObject* blocker = m_RaycastBlockerObj.get();
    return blocker && blocker->activeSelf();
}

void ZPlexa::setPanelEnabled(bool enabled)
{
    if (pm::GameObject* blocker = m_RaycastBlockerObj.get()) blocker->setActive(enabled);
    if (pm::Transform* root = GameRoot.get()) root->gameObject().setActive(enabled);
}

void ZPlexa::applyNotchOnce()
{
    const GameScene* scene = GameScene::instance;
    if (!scene || !scene->m_hasNotch) return;
    const float offset = scene->m_NotchOffset;
    if (pm::RectTransform* bar = m_TopBarRect.get())
    {
        const pm::Vec2 p = bar->anchoredPosition();
        bar->setAnchoredPosition({p.x, p.y - offset});
    }
    if (pm::RectTransform* region = m_GamesRegionRect.get()) region->setOffsetMax({0, -offset});
}

void ZPlexa::Initialize()
{
    setPanelEnabled(true);
    if (ZAudioMgr* audio = ZAudioMgr::Instance()) audio->PlaySFX(audioButton);
    if (m_isInit)
        RefreshInstalledGames();
    else
    {
        InitGamesList();
        applyNotchOnce();
        m_isInit = true;
    }
    if (pm::GraphicRaycaster* r = m_GraphicRaycaster.get()) r->setEnabled(true);
    if (pm::ScrollRect* scroll = m_ScrollRect.get()) scroll->setVerticalNormalizedPosition(1);
    if (pm::Text* total = Text_totalGamesDownload.get())
    {
        // The catalogue lists the running game too; it is not one of the games to get.
        const int games = static_cast<int>(m_GamesJsonData.size()) - 1;
        total->setText(std::to_string(m_totalAppsInstalled) + "/" + std::to_string(games));
    }
    if (PlexaBtn* featured = FeaturedGame.get()) featured->Initialize(currentFeatured);
    startSequence("PanelTransitionSequence", PanelTransitionSequence(true));
}

void ZPlexa::ButtonCallback(int index)
{
    if (index != 0 || !m_isInteractable) return;
    if (ZAudioMgr* audio = ZAudioMgr::Instance()) audio->PlaySFX(audioCloseBtn);
    startSequence("PanelTransitionSequence", PanelTransitionSequence(false));
}

// The panel slides up from below or back down; input waits until it has nearly arrived, and
// on the way out the panel goes before the slide's last stretch.
pm::Sequence ZPlexa::PanelTransitionSequence(bool slideIn)
{
    m_isInteractable = false;
    pm::Transform* root = GameRoot.get();
    if (!root) co_return;
    const float startY = slideIn ? -kSlideDistance : 0.0f;
    const float endY = slideIn ? 0.0f : -kSlideDistance;
    // A slide cut short (a launch hides the panel mid-tween) must not pull this one back.
    pm::Tween::cancel(root->gameObject());
    const pm::Vec3 p = root->localPosition();
    root->setLocalPosition({p.x, startY, 0});
    pm::Tween::moveLocalY(*root, endY, kSlideSeconds).ease(pm::Ease::Quart, pm::EaseDir::InOut);
    co_await pm::Wait::seconds(kSettleSeconds);

    if (slideIn)
        m_isInteractable = true;
    else
    {
        if (pm::GraphicRaycaster* r = m_GraphicRaycaster.get()) r->setEnabled(false);
        setPanelEnabled(false);
    }
}
