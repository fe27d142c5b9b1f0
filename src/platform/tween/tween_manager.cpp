// The tween pool and clock: delays, legs, ping-pong and loops, completion in start order,
// and records freed for reuse once a step is over.
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <string>

#include "platform/log/log.h"

namespace pm {

namespace {

// Frame times are floats summed in double; as with the sequence waits, a leg that is
// short of its end by less than this is over, so a 1 s tween ends on frame 60, not 61.
constexpr double kTimeEpsilon = 1e-6;

// Shared by every engine so that a handle kept across engines never names a new tween.
uint32_t g_nextSerial = 1;

uint32_t takeSerial()
{
    const uint32_t serial = g_nextSerial++;
    if (g_nextSerial == 0) g_nextSerial = 1;
    return serial;
}

bool isLive(TweenState s)
{
    return s == TweenState::Delayed || s == TweenState::Running;
}

std::string describe(const Ref<GameObject>& owner, bool hasOwner)
{
    if (!hasOwner) return "a delayed call";
    if (const GameObject* o = owner.get()) return "a tween on '" + o->name() + "'";
    return "a tween on a destroyed object";
}

// The fraction the tween rests on when done: the start after an even number of ping-pong legs.
float finalFraction(const TweenRecord& r)
{
    return r.pingPong && r.loops % 2 == 0 ? 0.0f : 1.0f;
}

} // namespace

TweenManager::TweenManager(Engine& /*engine*/)
{
    m_order.reserve(64);
}

TweenManager::~TweenManager() = default;

// [SECTION] starting and finding

TweenRecord& TweenManager::create(TweenKind kind, GameObject* owner, Component* target, float seconds)
{
    uint32_t index = m_freeHead;
    if (index != kNoRecord)
    {
        m_freeHead = m_records[index].nextFree;
    }
    else
    {
        index = static_cast<uint32_t>(m_records.size());
        m_records.emplace_back();
    }
    TweenRecord& r = m_records[index];
    r.serial = takeSerial();
    r.index = index;
    r.kind = kind;
    r.state = TweenState::Delayed; // a tween without delay still reads its start at its first step
    r.curve = Ease::Linear;
    r.dir = EaseDir::InOut;
    r.axis = 0;
    r.pingPong = false;
    r.unscaled = false;
    r.hasOwner = owner != nullptr;
    r.keepStartXY = false;
    r.loops = 1;
    r.leg = 0;
    r.duration = seconds > 0 ? static_cast<double>(seconds) : 0.0; // also turns NaN into an instant tween
    r.delayLeft = 0;
    r.legElapsed = 0;
    r.from = {};
    r.to = {};
    r.owner = owner;
    r.target = target;
    m_order.push_back(index);
    ++m_active;
    return r;
}

TweenHandle TweenManager::handleOf(const TweenRecord& r) const
{
    return {r.index, r.serial};
}

TweenRecord* TweenManager::find(const TweenHandle& h)
{
    if (h.m_serial == 0 || h.m_index >= m_records.size()) return nullptr;
    TweenRecord& r = m_records[h.m_index];
    return r.serial == h.m_serial ? &r : nullptr;
}

// [SECTION] cancelling

void TweenManager::cancel(TweenRecord& r)
{
    finish(r);
}

int TweenManager::cancelAll(const GameObject& owner)
{
    const RefBase key(&owner);
    int cancelled = 0;
    for (uint32_t index : m_order)
    {
        TweenRecord& r = m_records[index];
        if (r.serial == 0 || !r.hasOwner || !r.owner.sameSlot(key)) continue;
        finish(r);
        ++cancelled;
    }
    return cancelled;
}

bool TweenManager::isTweening(const GameObject& owner) const
{
    const RefBase key(&owner);
    return std::any_of(m_order.begin(), m_order.end(), [&](uint32_t index) {
        const TweenRecord& r = m_records[index];
        return isLive(r.state) && r.kind != TweenKind::Call && r.hasOwner && r.owner.sameSlot(key);
    });
}

void TweenManager::finish(TweenRecord& r)
{
    if (r.serial == 0) return; // already over: a callback cancelled it
    r.state = TweenState::Dead;
    r.serial = 0;
    --m_active;
    m_hasDead = true;
    // Outside a step nothing can be running the callbacks, so they go at once.
    if (!m_stepping) release(r);
}

void TweenManager::release(TweenRecord& r)
{
    r.onUpdate = nullptr;
    r.onComplete = nullptr;
    r.owner = nullptr;
    r.target = nullptr;
}

void TweenManager::clear()
{
    assert(!m_stepping && "the tween manager cannot be cleared from a tween callback");
    m_order.clear();
    m_records.clear();
    m_freeHead = kNoRecord;
    m_active = 0;
    m_hasDead = false;
}

// [SECTION] the frame step

void TweenManager::step(float deltaTime, float unscaledDeltaTime)
{
    m_stepping = true;
    // Tweens started by callbacks during this step are appended and wait for the next one.
    const size_t count = m_order.size();
    bool anyCompleting = false;
    for (size_t i = 0; i < count; ++i)
    {
        TweenRecord& r = m_records[m_order[i]];
        if (!isLive(r.state)) continue;
        if (!tweenTargetAlive(r))
        {
            finish(r); // the target is gone: no value, no callback
            continue;
        }
        double dt = static_cast<double>(r.unscaled ? unscaledDeltaTime : deltaTime);
        if (r.state == TweenState::Delayed)
        {
            r.delayLeft -= dt;
            if (r.delayLeft > kTimeEpsilon) continue;
            dt = std::max(0.0, -r.delayLeft); // what is left of the frame after the delay
            r.delayLeft = 0;
            r.state = TweenState::Running;
            captureTweenStart(r);
        }
        try
        {
            // An update callback may have cancelled its own tween on the last step.
            if (advance(r, dt) && r.serial != 0)
            {
                r.state = TweenState::Completing;
                anyCompleting = true;
            }
        }
        catch (const std::exception& e)
        {
            Log::error(describe(r.owner, r.hasOwner) + " threw in its update and was stopped: " + e.what());
            finish(r);
        }
        catch (...)
        {
            Log::error(describe(r.owner, r.hasOwner) + " threw in its update and was stopped");
            finish(r);
        }
    }
    // Callbacks run once every value of the frame is set, so each sees the frame complete.
    for (size_t i = 0; anyCompleting && i < count; ++i)
    {
        TweenRecord& r = m_records[m_order[i]];
        if (r.state == TweenState::Completing) fireCompletion(r);
    }
    m_stepping = false;
    compact();
}

bool TweenManager::advance(TweenRecord& r, double dt)
{
    if (r.duration <= 0)
    {
        applyTween(r, finalFraction(r));
        return r.loops >= 0; // an endless zero-length tween rests on its end
    }
    r.legElapsed += dt;
    if (r.legElapsed + kTimeEpsilon >= r.duration)
    {
        const double legsDone = std::floor((r.legElapsed + kTimeEpsilon) / r.duration);
        if (r.loops >= 0 && static_cast<double>(r.leg) + legsDone >= static_cast<double>(r.loops))
        {
            applyTween(r, finalFraction(r));
            return true;
        }
        if (r.loops >= 0)
            r.leg += static_cast<uint32_t>(legsDone);
        else
            r.leg = (r.leg + static_cast<uint32_t>(std::fmod(legsDone, 2.0))) & 1u; // only the parity matters
        r.legElapsed = std::max(0.0, r.legElapsed - legsDone * r.duration);
    }
    const float t = std::min(static_cast<float>(r.legElapsed / r.duration), 1.0f);
    const bool back = r.pingPong && (r.leg & 1u) != 0;
    applyTween(r, back ? ease(r.curve, r.dir, 1.0f - t) : ease(r.curve, r.dir, t));
    return false;
}

void TweenManager::fireCompletion(TweenRecord& r)
{
    if (!tweenTargetAlive(r))
    {
        finish(r);
        return;
    }
    std::function<void()> callback = std::move(r.onComplete);
    r.onComplete = nullptr;
    const Ref<GameObject> owner = r.owner;
    const bool hasOwner = r.hasOwner;
    finish(r);
    if (!callback) return;
    try
    {
        callback();
    }
    catch (const std::exception& e)
    {
        Log::error(describe(owner, hasOwner) + " threw in its completion callback: " + e.what());
    }
    catch (...)
    {
        Log::error(describe(owner, hasOwner) + " threw in its completion callback");
    }
}

void TweenManager::compact()
{
    if (!m_hasDead) return;
    m_hasDead = false;
    size_t kept = 0;
    for (uint32_t index : m_order)
    {
        TweenRecord& r = m_records[index];
        if (r.state != TweenState::Dead)
        {
            m_order[kept++] = index;
            continue;
        }
        release(r);
        r.state = TweenState::Free;
        r.nextFree = m_freeHead;
        m_freeHead = index;
    }
    m_order.resize(kept);
}

} // namespace pm
