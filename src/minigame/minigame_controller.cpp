// The minigame's lifecycle, its touch loop and hit test, and the flow of one game: the
// throws, the wait for the last coin, the perfect-game step, the payment and the results.
#include "minigame/minigame_controller.h"

#include <algorithm>
#include <charconv>

#include "core/pref_keys.h"
#include "core/z_audio_mgr.h"
#include "core/z_object_mgr.h"
#include "gameplay/game_constants.h"
#include "gameplay/game_scene.h"
#include "gameplay/scene_refs.h"
#include "minigame/falling_coin_minigame_obj.h"
#include "minigame/minigame_result_screen.h"
#include "platform/log/log.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/prefs/prefs.h"
#include "platform/render2d/camera.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/text.h"

using pm::Prefs;

namespace {
constexpr std::string_view kCoinPool = "FallingCoin";
constexpr std::string_view kCatchBurstPool = "FallingCoinGetPar";
constexpr std::string_view kMaxPref = PrefKeys::CatchCoinMinigameMax.text;

void setMainRaycasterEnabled(bool enabled)
{
    if (GameScene* scene = GameScene::instance)
        if (pm::GraphicRaycaster* raycaster = scene->m_MainGraphicRaycaster.get())
            raycaster->setEnabled(enabled);
}

void appendInt(std::string& out, int value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}
} // namespace

// [SECTION] shown, hidden, first frame

void MinigameController::onEnable()
{
    setMainRaycasterEnabled(false); // the egg screen's UI stops taking touches
    scene_refs::setActive(m_uiUpperCanvas, true);
    // The first showing starts its game from the first-frame handler, once the camera is measured.
    if (m_isInit) NormalizeGameplay();
}

void MinigameController::onDisable()
{
    setMainRaycasterEnabled(true);
    scene_refs::setActive(m_uiUpperCanvas, false);
}

void MinigameController::start()
{
    // The bottom-left corner of the game's screen: the letterboxed viewport, so that coins are
    // thrown inside the picture even in a window of another shape.
    if (const pm::Camera* camera = pm::Camera::main(engine()))
    {
        const pm::Vec3 corner = camera->viewportToWorldPoint({0, 0, 0});
        m_cameraBoundsPos = {corner.x, corner.y};
    }
    NormalizeGameplay();
    m_isInit = true;
}

// [SECTION] a game and its status

void MinigameController::NormalizeGameplay()
{
    scene_refs::setActive(m_resultsScreen, false);
    UpdateAmountStatus(true);
    startSequence("MinigameFlowSequence", MinigameFlowSequence());
    if (ZObjectMgr* pools = ZSingleton<ZObjectMgr>::Instance()) pools->ResetAll(kCoinPool);
}

void MinigameController::UpdateAmountStatus(bool normalize)
{
    if (normalize)
    {
        m_currentAmount = 0;
        m_currentMaxAmount = Prefs::GetInt(kMaxPref);
    }
    else
        m_currentAmount += 1;
    m_statusBuffer.clear();
    appendInt(m_statusBuffer, m_currentAmount);
    m_statusBuffer.push_back('/');
    appendInt(m_statusBuffer, m_currentMaxAmount);
    if (pm::Text* text = m_AmountText.get()) text->setText(m_statusBuffer);
}

// [SECTION] touches

void MinigameController::TapMechanic()
{
    for (const pm::Touch& touch : engine().input().touches())
        if (touch.phase == pm::TouchPhase::Began) CheckIfTouchesAnObject(touch.position);
}

void MinigameController::CheckIfTouchesAnObject(pm::Vec2 position)
{
    const pm::Camera* camera = pm::Camera::main(engine());
    if (!camera) return;
    const pm::Vec3 world = camera->screenToWorldPoint({position.x, position.y, 0});
    const pm::RaycastHit2D hit =
        pm::Physics2D::circleCast({world.x, world.y}, GameConstants::m_fingerSensitivity, {0, 0}, 0);
    if (!hit) return;
    pm::GameObject& coin = hit.collider->gameObject();
    if (coin.name() != kCoinPool) return;
    coin.setActive(false); // back to its pool
    // Only a coin in flight counts, and only once.
    if (!removeFromFlight(coin)) return;
    const pm::Vec3 at = coin.transform().position();
    if (ZObjectMgr* pools = ZSingleton<ZObjectMgr>::Instance()) pools->Spawn2D(kCatchBurstPool, {at.x, at.y});
    scene_refs::playSfx(AudioEnum::snd_coinGet, 1.0f);
    UpdateAmountStatus(false);
}

bool MinigameController::removeFromFlight(const pm::GameObject& coin)
{
    const auto it = std::find_if(m_currentObjects.begin(), m_currentObjects.end(),
                                 [&coin](const pm::Ref<pm::GameObject>& r) { return r.get() == &coin; });
    if (it == m_currentObjects.end()) return false;
    m_currentObjects.erase(it);
    return true;
}

bool MinigameController::allCoinsLanded()
{
    std::erase_if(m_currentObjects, [](const pm::Ref<pm::GameObject>& r) {
        const pm::GameObject* o = r.get();
        return !o || !o->activeSelf();
    });
    return m_currentObjects.empty();
}

// [SECTION] the flow of one game

pm::Vec2 MinigameController::fallSpeedRange(float t, int r)
{
    if (t < 0.25f) return r <= 50 ? pm::Vec2{3.0f, 5.5f} : pm::Vec2{5.0f, 7.0f};
    if (t < 0.75f) return r <= 85 ? pm::Vec2{3.75f, 6.0f} : pm::Vec2{6.5f, 10.0f};
    if (t < 1.0f) return r <= 90 ? pm::Vec2{5.65f, 7.5f} : pm::Vec2{6.75f, 10.0f};
    return {7.5f, 10.5f};
}

// One game: a second's lead-in, the throws (faster as the game goes on), the wait for the
// last coin, the perfect-game step, a second's pause, the payment and the results.
pm::Sequence MinigameController::MinigameFlowSequence()
{
    m_currentObjects.clear();
    m_currentObjects.reserve(static_cast<size_t>(std::max(0, m_currentMaxAmount)));
    co_await pm::Wait::seconds(1.0f);

    pm::Random& random = engine().random();
    for (int i = 0; i < m_currentMaxAmount; ++i)
    {
        // A game of one coin throws its last coin first.
        const float t =
            m_currentMaxAmount > 1
                ? std::clamp(static_cast<float>(i) / static_cast<float>(m_currentMaxAmount - 1), 0.0f, 1.0f)
                : 1.0f;
        const int r = t < 1.0f ? random.range(0, 100) : 0;
        const pm::Vec2 range = fallSpeedRange(t, r);
        const float speed = random.range(range.x, range.y);
        const float x = random.range(m_cameraBoundsPos.x + kThrowMargin, -m_cameraBoundsPos.x - kThrowMargin);

        // A coin still falling is never thrown again: the pool hands out an idle one, or grows.
        pm::GameObject* coin = nullptr;
        if (ZObjectMgr* pools = ZSingleton<ZObjectMgr>::Instance())
            coin = pools->SpawnIdle2D(kCoinPool, {x, kThrowHeight});
        if (coin)
        {
            if (auto* falling = coin->getComponent<FallingCoinMinigameObj>())
                falling->InitiateFallingCoin(speed);
            m_currentObjects.emplace_back(*coin);
        }
        else
            pm::Log::warning("MinigameController: no coin to throw; it counts as missed");

        const int c = random.range(0, 100);
        co_await pm::Wait::seconds(c <= 50 ? random.range(0.1f, 0.4f) : random.range(0.4f, 0.75f));
    }

    co_await pm::Wait::until([this] { return allCoinsLanded(); });

    const bool perfect = m_currentAmount == m_currentMaxAmount;
    if (perfect) Prefs::SetInt(kMaxPref, Prefs::GetInt(kMaxPref) + kPerfectBonus);
    co_await pm::Wait::seconds(1.0f);

    if (GameScene* scene = GameScene::instance) scene->UpdateCoins(m_currentAmount, false);
    if (MinigameResultScreen* results = m_resultsScreen.get())
    {
        results->gameObject().setActive(true);
        results->initResults(m_AmountText ? m_AmountText->text() : m_statusBuffer, perfect);
    }
}
