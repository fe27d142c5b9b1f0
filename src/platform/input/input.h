// The input model: the touch list in screen pixels and keys that went down this frame.
// A backend feeds raw events; the engine turns them into per-frame phases.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/math/vec.h"

namespace pm {

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};

struct Touch
{
    int fingerId = 0;
    Vec2 position;      // pixels, origin top-left
    Vec2 deltaPosition; // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key : uint8_t
{
    Escape,
    P,
    F11,
    Space,
    Return,
    Count
};

// Sees every raw event as a backend feeds it, before the engine turns it into phases (a
// session recorder). Called between frames, from the feeding thread.
class InputListener
{
public:
    enum class TouchKind : uint8_t
    {
        Down,
        Move,
        Up,
        Cancel
    };
    virtual ~InputListener() = default;
    virtual void touch(TouchKind kind, int fingerId, Vec2 position) = 0;
    virtual void key(Key key, bool down) = 0;
    virtual void scroll(Vec2 notches, Vec2 position) = 0;
};

class Input
{
public:
    static constexpr int kMaxTouches = 16;

    // --- read by the game, stable for the whole frame ---
    std::span<const Touch> touches() const { return {m_touches.data(), static_cast<size_t>(m_touchCount)}; }
    int touchCount() const { return m_touchCount; }
    const Touch& getTouch(int index) const { return m_touches[static_cast<size_t>(index)]; }
    bool getKeyDown(Key key) const { return m_keyDown[static_cast<size_t>(key)]; }
    bool getKey(Key key) const { return m_keyHeld[static_cast<size_t>(key)]; }
    // The mouse wheel this frame, in notches (+y away from the player: scroll up), and the
    // pointer's screen position when it last turned; zero when it did not turn.
    Vec2 scrollDelta() const { return m_scrollDelta; }
    Vec2 scrollPosition() const { return m_scrollPosition; }

    // --- fed by a backend between frames; applied at the next frame start ---
    void feedTouchDown(int fingerId, Vec2 position);
    void feedTouchMove(int fingerId, Vec2 position);
    void feedTouchUp(int fingerId, Vec2 position, bool canceled = false);
    void feedKeyDown(Key key);
    void feedKeyUp(Key key);
    void feedScroll(Vec2 notches, Vec2 position);
    // Drops every touch and held key (focus lost, scene torn down).
    void clear();
    // Told of every event fed from now on; nullptr stops it. Not owned.
    void setListener(InputListener* listener) { m_listener = listener; }

    // Builds this frame's touch list and key state from what was fed.
    void beginFrame();

private:
    struct Pending
    {
        int fingerId;
        Vec2 position;
        enum Kind : uint8_t
        {
            Down,
            Move,
            Up,
            Cancel
        } kind;
    };
    struct Finger
    {
        int id;
        Vec2 position;
        Vec2 lastPosition;
        bool downThisFrame;
        bool moved;
        bool up;
        bool canceled;
    };

    Finger* find(int id);

    std::array<Touch, kMaxTouches> m_touches{};
    int m_touchCount = 0;
    std::array<Finger, kMaxTouches> m_fingers{};
    int m_fingerCount = 0;
    std::array<Pending, 64> m_pending{};
    int m_pendingCount = 0;
    std::array<bool, static_cast<size_t>(Key::Count)> m_keyDown{};
    std::array<bool, static_cast<size_t>(Key::Count)> m_keyHeld{};
    std::array<bool, static_cast<size_t>(Key::Count)> m_keyPressedPending{};
    Vec2 m_scrollDelta;
    Vec2 m_scrollPosition;
    Vec2 m_scrollPending;
    Vec2 m_scrollPendingPosition;
    InputListener* m_listener = nullptr;
};

} // namespace pm
