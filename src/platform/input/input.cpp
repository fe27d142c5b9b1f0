// Turns fed touch and key events into the per-frame touch list.
#include "platform/input/input.h"

#include <tuple>

namespace pm {

Input::Finger* Input::find(int id)
{
    for (int i = 0; i < m_fingerCount; ++i)
        if (m_fingers[static_cast<size_t>(i)].id == id) return &m_fingers[static_cast<size_t>(i)];
    return nullptr;
}

void Input::feedTouchDown(int fingerId, Vec2 position)
{
    if (m_listener) m_listener->touch(InputListener::TouchKind::Down, fingerId, position);
    if (m_pendingCount < static_cast<int>(m_pending.size()))
        m_pending[static_cast<size_t>(m_pendingCount++)] = {fingerId, position, Pending::Down};
}

void Input::feedTouchMove(int fingerId, Vec2 position)
{
    if (m_listener) m_listener->touch(InputListener::TouchKind::Move, fingerId, position);
    // Consecutive moves of one finger collapse into the latest, so a fast drag cannot fill the queue.
    for (int i = m_pendingCount - 1; i >= 0; --i)
    {
        auto& p = m_pending[static_cast<size_t>(i)];
        if (p.fingerId != fingerId) continue;
        if (p.kind == Pending::Move)
        {
            p.position = position;
            return;
        }
        break;
    }
    if (m_pendingCount < static_cast<int>(m_pending.size()))
        m_pending[static_cast<size_t>(m_pendingCount++)] = {fingerId, position, Pending::Move};
}

void Input::feedTouchUp(int fingerId, Vec2 position, bool canceled)
{
    if (m_listener)
        m_listener->touch(canceled ? InputListener::TouchKind::Cancel : InputListener::TouchKind::Up,
                          fingerId, position);
    if (m_pendingCount < static_cast<int>(m_pending.size()))
        m_pending[static_cast<size_t>(m_pendingCount++)] = {fingerId, position,
                                                            canceled ? Pending::Cancel : Pending::Up};
}

void Input::feedKeyDown(Key key)
{
    if (m_listener) m_listener->key(key, true);
    const auto k = static_cast<size_t>(key);
    if (!m_keyHeld[k]) m_keyPressedPending[k] = true;
    m_keyHeld[k] = true;
}

void Input::feedKeyUp(Key key)
{
    if (m_listener) m_listener->key(key, false);
    m_keyHeld[static_cast<size_t>(key)] = false;
}

void Input::feedScroll(Vec2 notches, Vec2 position)
{
    if (m_listener) m_listener->scroll(notches, position);
    m_scrollPending = m_scrollPending + notches;
    m_scrollPendingPosition = position;
}

void Input::clear()
{
    m_scrollDelta = m_scrollPending = {};
    m_touchCount = 0;
    m_fingerCount = 0;
    m_pendingCount = 0;
    m_keyDown.fill(false);
    m_keyHeld.fill(false);
    m_keyPressedPending.fill(false);
}

void Input::beginFrame()
{
    // Fingers that showed Ended or Canceled last frame are gone now.
    int kept = 0;
    for (int i = 0; i < m_fingerCount; ++i)
        if (!m_fingers[static_cast<size_t>(i)].up)
            m_fingers[static_cast<size_t>(kept++)] = m_fingers[static_cast<size_t>(i)];
    m_fingerCount = kept;

    // Apply fed events in order. A finger that goes down and up before a frame shows
    // Began this frame and Ended the next, so a quick click is never lost. An event held
    // for the next frame holds only the later events of its own finger: other fingers'
    // presses fed in the same batch still begin together this frame.
    std::array<int, std::tuple_size_v<decltype(m_pending)>> heldFingers{};
    int heldCount = 0;
    auto isHeld = [&](int id) {
        for (int i = 0; i < heldCount; ++i)
            if (heldFingers[static_cast<size_t>(i)] == id) return true;
        return false;
    };
    int waiting = 0;
    for (int i = 0; i < m_pendingCount; ++i)
    {
        const Pending p = m_pending[static_cast<size_t>(i)];
        auto hold = [&] {
            if (!isHeld(p.fingerId)) heldFingers[static_cast<size_t>(heldCount++)] = p.fingerId;
            m_pending[static_cast<size_t>(waiting++)] = p; // waiting <= i: nothing unread is overwritten
        };
        if (isHeld(p.fingerId))
        {
            hold();
            continue;
        }
        Finger* f = find(p.fingerId);
        if (p.kind == Pending::Down)
        {
            if (f && f->up) // lifted in this frame: the new press shows in the next
            {
                hold();
                continue;
            }
            if (f && !f->up) continue; // a second down of a held finger is noise
            if (m_fingerCount == kMaxTouches) continue;
            f = &m_fingers[static_cast<size_t>(m_fingerCount++)];
            *f = {p.fingerId, p.position, p.position, true, false, false, false};
            continue;
        }
        if (!f || f->up) continue;
        if (f->downThisFrame && p.kind != Pending::Move) // lift shown next frame
        {
            hold();
            continue;
        }
        f->position = p.position;
        if (p.kind == Pending::Move)
            f->moved = true;
        else
        {
            f->up = true;
            f->canceled = p.kind == Pending::Cancel;
        }
    }
    m_pendingCount = waiting;

    m_touchCount = 0;
    for (int i = 0; i < m_fingerCount; ++i)
    {
        Finger& f = m_fingers[static_cast<size_t>(i)];
        Touch& t = m_touches[static_cast<size_t>(m_touchCount++)];
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.position - f.lastPosition;
        t.phase = f.downThisFrame ? TouchPhase::Began
                  : f.up          ? (f.canceled ? TouchPhase::Canceled : TouchPhase::Ended)
                  : f.moved       ? TouchPhase::Moved
                                  : TouchPhase::Stationary;
        f.lastPosition = f.position;
        f.downThisFrame = false;
        f.moved = false;
    }

    m_keyDown = m_keyPressedPending;
    m_keyPressedPending.fill(false);
    m_scrollDelta = m_scrollPending;
    m_scrollPosition = m_scrollPendingPosition;
    m_scrollPending = {};
}

} // namespace pm
