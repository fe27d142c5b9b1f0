// SDL events into the engine's input: the left mouse button and real fingers as touches
// in output pixels, and the keys the game reads. A click is one touch and a finger is one
// touch: the copies SDL makes of each as the other are dropped. On a keyboard the letter
// keys (but P, a shortcut of its own) are more fingers: each held letter touches the screen
// where the pointer is, so two hands can tap as fast as several fingers on a phone.
#pragma once

#include <SDL.h>

#include <array>

#include "platform/input/input.h"
#include "platform/math/vec.h"

namespace pm {

// A window's size in points (what mouse events use) and in output pixels (what the
// renderer draws and the engine's touches use); they differ on high-DPI screens.
struct WindowMetrics
{
    Vec2 points;
    Vec2 pixels;

    Vec2 pointToPixel(Vec2 point) const;
    // A finger's position, given 0..1 across the window.
    Vec2 normalizedToPixel(Vec2 normalized) const
    {
        return {normalized.x * pixels.x, normalized.y * pixels.y};
    }
};

class SdlInput
{
public:
    // The mouse's touch id, as a phone's first finger; real fingers count from 1.
    static constexpr int kMouseFinger = 0;

    // The hints this mapping relies on; set before SDL's video starts.
    static void setHints();

    // Feeds `event` into `input` when it is a press, move, release or key the game uses;
    // true when it was consumed.
    bool handle(const SDL_Event& event, Input& input, const WindowMetrics& metrics);
    // Ends every touch as canceled and lets go of held keys (the window lost focus).
    void cancelAll(Input& input);

    bool mouseDown() const { return m_mouseDown; }
    int fingerCount() const { return m_fingerCount; }

private:
    struct Finger
    {
        SDL_TouchID device;
        SDL_FingerID finger;
        int id; // the engine's touch id
        Vec2 position;
    };

    bool handleKey(const SDL_KeyboardEvent& key, Input& input);
    bool handleTappingKey(const SDL_KeyboardEvent& key, Input& input, const WindowMetrics& metrics);
    Finger* findFinger(SDL_TouchID device, SDL_FingerID finger);
    int freeFingerId() const;
    int nextKeyFingerId();
    void removeFinger(Finger& f);

    // The keyboard's letters are fingers of this made-up touch device, numbered by scancode.
    static constexpr SDL_TouchID kKeyboardDevice = -2;
    // Their touch ids, apart from the mouse's and the real fingers'; more than can be held.
    static constexpr int kFirstKeyFinger = 1000;
    static constexpr int kKeyFingerIds = 64;

    bool m_mouseDown = false;
    Vec2 m_mousePosition;        // where the pointer last was over the window
    bool m_pointerKnown = false; // until it moves, the letters tap the window's middle
    unsigned m_keyPresses = 0;
    std::array<Finger, Input::kMaxTouches> m_fingers{};
    int m_fingerCount = 0;
};

// The engine key an SDL scancode stands for; false when the game has no use for it.
bool keyForScancode(SDL_Scancode scancode, Key& key);
// Whether the key is one of the keyboard's fingers: a letter, but not P.
bool isTappingKey(SDL_Scancode scancode);

} // namespace pm
