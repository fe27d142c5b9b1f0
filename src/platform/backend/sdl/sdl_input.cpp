// Mouse, finger and key events mapped to engine touches and keys.
#include "platform/backend/sdl/sdl_input.h"

namespace pm {

Vec2 WindowMetrics::pointToPixel(Vec2 point) const
{
    const float sx = points.x > 0 ? pixels.x / points.x : 1.0f;
    const float sy = points.y > 0 ? pixels.y / points.y : 1.0f;
    return {point.x * sx, point.y * sy};
}

void SdlInput::setHints()
{
    // Each press arrives once, as itself: no touch made from a click, no click made from a touch.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Android's back button comes as a key instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

bool keyForScancode(SDL_Scancode scancode, Key& key)
{
    switch (scancode)
    {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        key = Key::Escape;
        return true;
    case SDL_SCANCODE_P:
        key = Key::P;
        return true;
    case SDL_SCANCODE_F11:
        key = Key::F11;
        return true;
    case SDL_SCANCODE_SPACE:
        key = Key::Space;
        return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        key = Key::Return;
        return true;
    default:
        return false;
    }
}

bool isTappingKey(SDL_Scancode scancode)
{
    return scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z && scancode != SDL_SCANCODE_P;
}

SdlInput::Finger* SdlInput::findFinger(SDL_TouchID device, SDL_FingerID finger)
{
    for (int i = 0; i < m_fingerCount; ++i)
    {
        Finger& f = m_fingers[static_cast<size_t>(i)];
        if (f.device == device && f.finger == finger) return &f;
    }
    return nullptr;
}

int SdlInput::freeFingerId() const
{
    // The lowest id not held, as a phone numbers its fingers.
    for (int id = kMouseFinger + 1;; ++id)
    {
        bool used = false;
        for (int i = 0; i < m_fingerCount && !used; ++i)
            used = m_fingers[static_cast<size_t>(i)].id == id;
        if (!used) return id;
    }
}

int SdlInput::nextKeyFingerId()
{
    // A new id for every press, so that letters struck faster than the frames come each begin
    // at once beside the others, rather than waiting in turn for the last touch of one id to end.
    for (;;)
    {
        const int id = kFirstKeyFinger + (m_keyPresses++ % kKeyFingerIds);
        bool used = false;
        for (int i = 0; i < m_fingerCount && !used; ++i)
            used = m_fingers[static_cast<size_t>(i)].id == id;
        if (!used) return id;
    }
}

void SdlInput::removeFinger(Finger& f)
{
    f = m_fingers[static_cast<size_t>(--m_fingerCount)];
}

bool SdlInput::handleKey(const SDL_KeyboardEvent& key, Input& input)
{
    Key k{};
    if (!keyForScancode(key.keysym.scancode, k)) return false;
    if (key.type == SDL_KEYDOWN)
    {
        if (!key.repeat) input.feedKeyDown(k);
    }
    else
        input.feedKeyUp(k);
    return true;
}

bool SdlInput::handleTappingKey(const SDL_KeyboardEvent& key, Input& input, const WindowMetrics& metrics)
{
    const SDL_FingerID which = key.keysym.scancode;
    Finger* f = findFinger(kKeyboardDevice, which);
    if (key.type == SDL_KEYDOWN)
    {
        // A held key is one finger resting where it landed; its repeats are not new presses.
        if (f || key.repeat || m_fingerCount == Input::kMaxTouches) return true;
        const Vec2 at = m_pointerKnown ? m_mousePosition : metrics.pixels * 0.5f;
        const int id = nextKeyFingerId();
        f = &m_fingers[static_cast<size_t>(m_fingerCount++)];
        *f = {kKeyboardDevice, which, id, at};
        input.feedTouchDown(f->id, at);
        return true;
    }
    if (!f) return true; // held before the window had the keyboard
    input.feedTouchUp(f->id, f->position);
    removeFinger(*f);
    return true;
}

bool SdlInput::handle(const SDL_Event& event, Input& input, const WindowMetrics& metrics)
{
    switch (event.type)
    {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = event.button;
        if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return false;
        const Vec2 at = metrics.pointToPixel({static_cast<float>(b.x), static_cast<float>(b.y)});
        if (b.type == SDL_MOUSEBUTTONDOWN)
        {
            if (m_mouseDown) return true;
            m_mouseDown = true;
            input.feedTouchDown(kMouseFinger, at);
        }
        else
        {
            if (!m_mouseDown) return true; // pressed before the window had the mouse
            m_mouseDown = false;
            input.feedTouchUp(kMouseFinger, at);
        }
        m_mousePosition = at;
        m_pointerKnown = true;
        return true;
    }
    case SDL_MOUSEWHEEL: {
        const SDL_MouseWheelEvent& w = event.wheel;
        if (w.which == SDL_TOUCH_MOUSEID) return false;
        const float flip = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        const Vec2 at = metrics.pointToPixel({static_cast<float>(w.mouseX), static_cast<float>(w.mouseY)});
        input.feedScroll({w.preciseX * flip, w.preciseY * flip}, at);
        return true;
    }
    case SDL_MOUSEMOTION: {
        const SDL_MouseMotionEvent& m = event.motion;
        if (m.which == SDL_TOUCH_MOUSEID) return false;
        m_mousePosition = metrics.pointToPixel({static_cast<float>(m.x), static_cast<float>(m.y)});
        m_pointerKnown = true;
        if (!m_mouseDown) return false; // only where the keys tap
        input.feedTouchMove(kMouseFinger, m_mousePosition);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& t = event.tfinger;
        if (t.touchId == SDL_MOUSE_TOUCHID) return false;
        const Vec2 at = metrics.normalizedToPixel({t.x, t.y});
        Finger* f = findFinger(t.touchId, t.fingerId);
        if (t.type == SDL_FINGERDOWN)
        {
            if (f || m_fingerCount == Input::kMaxTouches) return true;
            const int id = freeFingerId();
            f = &m_fingers[static_cast<size_t>(m_fingerCount++)];
            *f = {t.touchId, t.fingerId, id, at};
            input.feedTouchDown(f->id, at);
            return true;
        }
        if (!f) return true; // a finger we never saw go down, or one past the limit
        f->position = at;
        if (t.type == SDL_FINGERMOTION)
            input.feedTouchMove(f->id, at);
        else
        {
            input.feedTouchUp(f->id, at);
            removeFinger(*f);
        }
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (isTappingKey(event.key.keysym.scancode)) return handleTappingKey(event.key, input, metrics);
        return handleKey(event.key, input);
    default:
        return false;
    }
}

void SdlInput::cancelAll(Input& input)
{
    if (m_mouseDown) input.feedTouchUp(kMouseFinger, m_mousePosition, true);
    m_mouseDown = false;
    for (int i = 0; i < m_fingerCount; ++i)
    {
        const Finger& f = m_fingers[static_cast<size_t>(i)];
        input.feedTouchUp(f.id, f.position, true);
    }
    m_fingerCount = 0;
    for (size_t k = 0; k < static_cast<size_t>(Key::Count); ++k)
        input.feedKeyUp(static_cast<Key>(k));
}

} // namespace pm
