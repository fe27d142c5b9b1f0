// The character shop's operations on the scene controller: its purse and price list, the
// bar and texts that show them, ownership and selection of characters, the rig the selected
// one wears, and the openings of the shop scene and of the unlock popup.
#include <algorithm>

#include "core/pref_keys.h"
#include "core/z_analytics.h"
#include "core/z_audio_mgr.h"
#include "core/z_camera_mgr.h"
#include "gameplay/game_scene.h"
#include "gameplay/scene_refs.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render2d/camera.h"
#include "platform/render2d/light_2d.h"
#include "platform/render2d/particle_system.h"
#include "platform/render2d/trail_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using pm::Prefs;
using scene_refs::objectOf;
using scene_refs::setActive;

namespace {

// Each ball costs this same amount, whereas a character's price depends on how many purchases came
// before it.
constexpr int kBallPrice = 250;
constexpr int kAchievementOwned = 15; // characters owned that earn the achievement

// A null clip or an absent audio manager just drops the sound, so callers pass their clip fields
// unchecked.
void play(const pm::AudioClipPtr& clip)
{
    if (!clip) return;
    if (ZAudioMgr* audio = ZSingleton<ZAudioMgr>::Instance()) audio->PlaySFX(clip);
}

ZAnalytics* analytics()
{
    return ZSingleton<ZAnalytics>::Instance();
}

void setText(const pm::Ref<pm::Text>& ref, const std::string& text)
{
    if (pm::Text* t = ref.get()) t->setText(text);
}

// Calling an empty std::function throws, so the test is what turns an unconnected link into a call
// that does nothing.
template <class F> void call(const F& f, auto&&... args)
{
    if (f) f(std::forward<decltype(args)>(args)...);
}

} // namespace

// [SECTION] the purse

int GameScene::GetCurrentShopPrice() const
{
    // A purchase count past the designer list has no price; the list is checked when it is
    // loaded to cover every purchase, so this only guards a hand-made scene.
    if (m_currentPurchaseCount < 0 || static_cast<size_t>(m_currentPurchaseCount) >= m_listPrices.size())
        return m_listPrices.empty() ? 0 : m_listPrices.back();
    // The price follows the purchase count, not the character: with prices 100, 150, 200 and one
    // purchase made it is 150. Raising the count changes the answer at once, so code that needs
    // the price of the sale in hand must read it first.
    return m_listPrices[static_cast<size_t>(m_currentPurchaseCount)];
}

// Gives a pointer into the catalogue vector, good only while that vector is left unchanged, or
// null when the selected id lies outside it.
const ShopBird* GameScene::GetCurrentShopBird() const
{
    if (m_currentBird < 0 || static_cast<size_t>(m_currentBird) >= m_listShopBirds.size()) return nullptr;
    return &m_listShopBirds[static_cast<size_t>(m_currentBird)];
}

std::string GameScene::purseText() const
{
    return std::to_string(m_currentHits) + "/" + std::to_string(GetCurrentShopPrice());
}

// A purse of 50 against a price of 200 gives 0.25, and 300 against 200 is cut to 1. A price of
// zero or less counts as reached, which also avoids dividing by zero.
float GameScene::purseRatio() const
{
    const int price = GetCurrentShopPrice();
    if (price <= 0) return 1.0f;
    // Below zero (a purchase past the purse) the bar shows empty rather than running backwards.
    return std::clamp(static_cast<float>(m_currentHits) / static_cast<float>(price), 0.0f, 1.0f);
}

void GameScene::setBarColour(pm::Color c)
{
    if (pm::GameObject* bar = objectOf(m_objectFullBar))
        if (auto* image = bar->getComponent<pm::Image>()) image->setColor(c);
}

// Credits the purse and stores it, then moves the bar in one of two ways. An amount of 6 or more
// grows the bar over 0.6 s with a sound at each end; 5 or less makes it jump and hold the gain
// colour for 0.2 s. Both end in the same settling step.
void GameScene::AddCoins(int index, bool /*playSound: has no effect*/)
{
    m_currentHits += index;
    Prefs::SetInt(PrefKeys::Hit.text, m_currentHits);
    setText(m_textHit, purseText());
    play(m_audioCoin);
    // Zero or a negative amount blanks the floating text, so it never reads "+0" or "+-3".
    const std::string amount = index > 0 ? "+" + std::to_string(index) : std::string();
    setText(m_textMeshCoin, amount);
    setText(m_textMeshCoinShadow, amount);

    const float r = purseRatio();
    pm::GameObject* bar = objectOf(m_objectFullBar);
    if (!bar) return;
    // The growth or the delayed colour of an earlier credit is tied to this same object. Stopping
    // it first keeps it from pulling the bar back or recolouring it during the new credit.
    pm::Tween::cancel(*bar);
    // The colour the bar settles on: still short of the price, or there.
    auto settle = [ref = pm::Ref<GameScene>(*this)] {
        // The scene may be gone by the time this runs, hence the reference looked up here. Purse
        // and price are read here too, so the colour fits their values at that moment, not those
        // at the credit.
        GameScene* s = ref.get();
        if (!s) return;
        s->setBarColour(s->m_currentHits < s->GetCurrentShopPrice() ? s->m_colorFullBarYellow
                                                                    : s->m_colorFullBarFull);
    };
    if (index > 5)
    {
        pm::Tween::scale(bar->transform(), {r, 1, 1}, 0.6f)
            .ease(pm::Ease::Cubic, pm::EaseDir::In)
            .onComplete([ref = pm::Ref<GameScene>(*this), settle] {
                if (GameScene* s = ref.get()) play(s->m_audioAddCoinFull);
                settle();
            });
        play(m_audioAddCoinGain);
        setBarColour(m_colorFullBarGain);
    }
    else
    {
        bar->transform().setLocalScale({r, 1, 1});
        setBarColour(m_colorFullBarGain);
        pm::Tween::delayedCall(*bar, 0.2f, settle);
    }
}

// Takes an amount given by the caller and moves on to the next purchase number. The new count
// stays in memory here; BuyBird is the step that writes it to the preferences.
void GameScene::SpendCoins(int index)
{
    m_currentHits -= index;
    Prefs::SetInt(PrefKeys::Hit.text, m_currentHits);
    // Raised before the text and the bar are refreshed, so both show the next price: 300 in the
    // purse, 100 spent and a next price of 400 give "200/400" and a half-full bar.
    m_currentPurchaseCount += 1;
    setText(m_textHit, purseText());
    play(m_audioCoin);
    setText(m_textMeshCoin, "+" + std::to_string(index));
    setText(m_textMeshCoinShadow, "+" + std::to_string(index));
    if (pm::GameObject* bar = objectOf(m_objectFullBar))
    {
        pm::Tween::cancel(*bar);
        bar->transform().setLocalScale({purseRatio(), 1, 1});
    }
    setBarColour(m_colorCOinYellow);
}

// Only redraws the bar from the present purse and price; the purse itself keeps its value.
void GameScene::ResetCoins()
{
    if (pm::GameObject* bar = objectOf(m_objectFullBar)) bar->transform().setLocalScale({purseRatio(), 1, 1});
}

// Takes the current price from the purse and stores the result. The purchase count, the texts and
// the bar stay as they were.
void GameScene::PurchaseItem()
{
    m_currentHits -= GetCurrentShopPrice();
    Prefs::SetInt(PrefKeys::Hit.text, m_currentHits);
}

// [SECTION] ownership and selection

bool GameScene::isBirdOwned(int id)
{
    // A character with no stored entry reads as 0, which means not owned.
    return Prefs::GetInt(PrefKeys::birdbought.at(id), 0) > 0;
}

// Takes no payment: it marks the character owned, stores the purchase count as it stands and puts
// the character on. Ownership must be written before UseBird, which turns away a character that is
// not owned. UseBird also moves the state on from SHOP to IDLE.
void GameScene::BuyBird(int count)
{
    m_eState = GAME_STATE::SHOP;
    Prefs::SetInt(PrefKeys::birdbought.at(count), 1);
    Prefs::SetInt(PrefKeys::currentPurchaseCount.text, m_currentPurchaseCount);
    Prefs::Save();
    UseBird(count);
    ResetCoins();
}

// Shared by the paid and the unpaid purchase. Both mark the character owned and use up a purchase
// number, so an unpaid one also moves the price along the list; only the paid one touches the
// purse.
void GameScene::confirmPurchase(int count, bool pay)
{
    // Read before the count goes up, because afterwards the same call returns the price of the
    // next purchase.
    const int price = GetCurrentShopPrice();
    if (pay)
    {
        m_currentHits -= price;
        Prefs::SetInt(PrefKeys::Hit.text, m_currentHits);
    }
    Prefs::SetInt(PrefKeys::birdbought.at(count), 1);
    if (ZAnalytics* a = analytics())
    {
        a->SendSpendShopItemEvent(PrefKeys::birdbought.at(count), static_cast<float>(price));
        // Sent before the count is raised, so the first purchase is reported as number 0.
        a->SendCharComplete("char", m_currentPurchaseCount);
    }
    m_currentPurchaseCount += 1;
    Prefs::SetInt(PrefKeys::currentPurchaseCount.text, m_currentPurchaseCount);
    Prefs::Save();
    // The count is already raised, so the texts set what is left against the next price: a purse
    // of 120 with prices 100 and 150 now reads "20/150".
    setText(m_textHit, purseText());
    setText(m_textHit2, purseText());

    // Counted from the stored flags rather than from the purchase count, so characters owned
    // without a purchase are included. The achievement call is repeated at each purchase from the
    // fifteenth owned character on.
    int owned = 0;
    for (size_t i = 0; i < m_listShopBirds.size(); ++i)
        if (Prefs::GetInt(PrefKeys::birdbought.at(static_cast<int>(i)), 0) == 1) ++owned;
    if (owned >= kAchievementOwned) call(charShopLinks.postAchievement, m_achievementFifteenCharacters);
}

void GameScene::ConfirmBirdPurchase(int count)
{
    confirmPurchase(count, true);
}

void GameScene::ConfirmCasinoPurchase(int count)
{
    confirmPurchase(count, false);
}

// Buys a ball only when the purse covers it and it is not yet owned; otherwise nothing changes and
// just the button sound plays. The purchase count is left alone, so buying balls does not move the
// character price.
void GameScene::BuyBall(int count)
{
    if (m_currentHits >= kBallPrice && Prefs::GetInt(PrefKeys::ballbought.at(count), 0) == 0)
    {
        m_currentHits -= kBallPrice;
        Prefs::SetInt(PrefKeys::Hit.text, m_currentHits);
        Prefs::SetInt(PrefKeys::ballbought.at(count), 1);
        if (ZAnalytics* a = analytics())
        {
            // The character price goes with the event, as the analytics dashboards expect.
            a->SendSpendShopItemEvent(PrefKeys::ballbought.at(count),
                                      static_cast<float>(GetCurrentShopPrice()));
            a->SendCharComplete("ball", m_currentPurchaseCount);
        }
        setText(m_textHit, purseText());
        setText(m_textHit2, purseText());
        call(charShopLinks.setupScene, false);
    }
    play(m_audioButton);
}

void GameScene::UseBird(int count)
{
    if (!isBirdOwned(count))
    {
        pm::Log::info("Use Not Bought UseBird");
        return;
    }
    // Must be set before SetupBird, which takes the model, name and colours from the selected id.
    m_currentBird = count;
    Prefs::SetInt(PrefKeys::currentBird.text, count);
    SetupBird();
    play(m_audioButton);
    if (ZAnalytics* a = analytics()) a->SendUseChar(count);
    call(charShopLinks.selectBird);
    m_eState = GAME_STATE::IDLE;
    pm::Log::info("Use Bought UseBird");
}

// Switches on the one model whose index is the selected id and switches the others off. An id
// outside the catalogue leaves the name, trail and feather colours as they were.
void GameScene::SetupBird()
{
    for (size_t i = 0; i < m_listCharacterObjects.size(); ++i)
        setActive(m_listCharacterObjects[i], static_cast<int>(i) == m_currentBird);
    const ShopBird* bird = GetCurrentShopBird();
    if (!bird) return;
    setText(m_textName, bird->m_textCharacterName);
    for (const auto* trailRef : {&m_objectCharTrail1, &m_objectCharTrail2})
        if (pm::GameObject* o = objectOf(*trailRef))
            if (auto* trail = o->getComponent<pm::TrailRenderer>())
            {
                trail->setStartColor(bird->colorTrailStart);
                trail->setEndColor(bird->colorTrailEnd);
            }
    if (pm::GameObject* o = objectOf(m_objectCharParticle))
        if (auto* ps = o->getComponent<pm::ParticleSystem>()) ps->main().startColor = bird->colorFeathers;
}

// [SECTION] openings

void GameScene::cameraToShop(float size, pm::Vec3 position)
{
    pm::Camera* camera = pm::Camera::main(engine());
    if (!camera) return;
    pm::GameObject& o = camera->gameObject();
    // Kept on the first move only. ShowUnlock comes through here twice, and saving again the
    // second time would replace the egg screen's pose with the shop's.
    if (!m_eggCamera.held) m_eggCamera = {true, camera->orthographicSize(), o.transform().localPosition()};
    // A running tween or shake would go on moving the camera after it is placed, so both are
    // stopped first.
    pm::Tween::cancel(o);
    if (ZCameraMgr* shake = o.getComponent<ZCameraMgr>()) shake->Shaking = false;
    camera->setOrthographicSize(size);
    o.transform().setLocalPosition(position);
}

// Puts back the pose that cameraToShop kept and drops it, so that the next opening records a fresh
// one. Without a kept pose it does nothing.
void GameScene::leaveShopView()
{
    pm::Camera* camera = pm::Camera::main(engine());
    if (!camera || !m_eggCamera.held) return;
    camera->setOrthographicSize(m_eggCamera.size);
    camera->gameObject().transform().setLocalPosition(m_eggCamera.position);
    m_eggCamera.held = false;
}

void GameScene::ShowShop(bool p_isUnlock)
{
    // The shop scene stands apart in the world; the camera goes to the list or to the gift
    // box (the tilt of the original pose is left out: the world is drawn flat).
    if (p_isUnlock)
        cameraToShop(60, {-44.65f, -0.3f, -254});
    else
        cameraToShop(80, {41.79f, -10.7f, -254});
    setActive(m_rootUIScore, false);
    setActive(m_rootUIBestScore, false);
    setActive(m_rootMain, false);
    // The shop root is switched on before setupScene is called, so its objects are already showing
    // when they are filled.
    setActive(m_objectShop, true);
    call(charShopLinks.setupScene, p_isUnlock);
    if (pm::Light2D* light = m_MainDirectionalLight.get()) light->setColor(pm::Color::white());
    play(m_audioButton);
    if (ZAnalytics* a = analytics()) a->SendShopButton();
    m_eState = GAME_STATE::SHOP;
}

void GameScene::ShowUnlock()
{
    if (FDGamesceneInstance* hook = m_scriptGamesceneInstance.get()) hook->Gamescene_Setuplevel();
    ShowShop(false);
    if (pm::GameObject* box = objectOf(m_objectBox))
    {
        box->setActive(true);
        pm::Transform& t = box->transform();
        // The resting place is read before the box is lifted by 30, so the box drops from above
        // and ends exactly where it stood.
        const pm::Vec3 p = t.localPosition();
        t.setLocalPosition({p.x, p.y + 30, p.z});
        pm::Tween::moveLocal(t, p, 0.3f).ease(pm::Ease::Cubic, pm::EaseDir::Out);
    }
    cameraToShop(80, {41.79f, -10.7f, -254});
    play(m_audioThrow);
    m_eState = GAME_STATE::SHOP;
}

// Gathers the characters not yet owned and offers one of them at random. The list is rebuilt at
// each call, since purchases may have been made in between. Nothing is paid or marked as owned
// here; the popup only receives the id and the price.
void GameScene::UnlockNewItem()
{
    m_listItemsToUnlock.clear();
    setActive(m_objectChangeModeBtn, false);
    m_eState = GAME_STATE::SHOP;
    for (size_t i = 0; i < m_listShopBirds.size(); ++i)
        if (!isBirdOwned(static_cast<int>(i))) m_listItemsToUnlock.push_back(static_cast<int>(i));
    if (m_listItemsToUnlock.empty())
    {
        // Every character is owned: nothing to offer, so the popup stays shut and play goes on.
        setActive(m_objectChangeModeBtn, true);
        m_eState = GAME_STATE::IDLE;
        pm::Log::info("UnlockNewItem: every character is owned");
        return;
    }
    // The upper bound is left out of the draw, so three candidates give 0, 1 or 2, each a valid
    // position. The empty list has already returned above.
    const int pick = engine().random().range(0, static_cast<int>(m_listItemsToUnlock.size()));
    call(charShopLinks.showUnlockPopup, m_listItemsToUnlock[static_cast<size_t>(pick)],
         GetCurrentShopPrice());
}
