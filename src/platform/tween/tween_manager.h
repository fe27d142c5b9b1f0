// Runs every tween of one engine from a pool of records: starting a tween reuses a free
// record, and a frame of running tweens allocates nothing. See tween.h for the builder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/tween/tween.h"
#include "platform/tween/tween_record.h"

namespace pm {

class Engine;

class TweenManager
{
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every tween by one frame (seconds of scaled and of real time), then fires
    // the completion callbacks of the tweens that ended, in the order they were started.
    void step(float deltaTime, float unscaledDeltaTime);
    // Drops every tween without callbacks (engine shutdown).
    void clear();
    // Tweens and delayed calls that are delayed or running.
    size_t activeCount() const { return m_active; }
    // Records in the pool, used or free; grows only when more tweens run at once than before.
    size_t poolSize() const { return m_records.size(); }

    // --- for Tween:: and TweenHandle ---
    // A fresh record of `kind` lasting `seconds`; `owner` may be null only for a delayed call.
    TweenRecord& create(TweenKind kind, GameObject* owner, Component* target, float seconds);
    TweenHandle handleOf(const TweenRecord& r) const;
    // The record a handle names, or nullptr once that tween is over.
    TweenRecord* find(const TweenHandle& h);
    // Ends one tween without its callback.
    void cancel(TweenRecord& r);
    int cancelAll(const GameObject& owner);
    bool isTweening(const GameObject& owner) const;

private:
    static constexpr uint32_t kNoRecord = UINT32_MAX;

    bool advance(TweenRecord& r, double dt);
    void finish(TweenRecord& r);
    void release(TweenRecord& r);
    void fireCompletion(TweenRecord& r);
    void compact();

    std::deque<TweenRecord> m_records; // a deque keeps records in place while callbacks start more
    std::vector<uint32_t> m_order;     // records in use, in the order they were started
    uint32_t m_freeHead = kNoRecord;
    size_t m_active = 0;
    bool m_stepping = false;
    bool m_hasDead = false;
};

} // namespace pm
