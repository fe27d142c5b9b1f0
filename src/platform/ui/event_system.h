// Hit tests and touch handling for the UI. One event system per engine is current (the
// first enabled); it turns the engine's touches into pointer calls: a finger going down
// presses the handler under it (the first PointerHandler on the top-most hit object or
// above), and lifting it on the same handler clicks it. Hit tests see every raycast-target
// graphic under an enabled raycaster whose rectangle holds the point, top-most first.
#pragma once

#include <array>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/component.h"
#include "platform/ui/raycast_result.h"

namespace pm {

class Canvas;

class EventSystem : public Behaviour<EventSystem>
{
public:
    // The current engine's event system, or nullptr.
    static EventSystem* current();

    // Every hittable graphic at `screenPoint` (pixels, origin top-left), top-most first:
    // higher canvas sorting order, then drawn later. Clears `out` first; lays out dirty
    // layouts before testing. No heap allocation once `out` and the scratch lists have grown.
    void raycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out);
    // True when a UI graphic takes touches at `screenPoint` (so the game should ignore it).
    bool isPointerOverUIObject(Vec2 screenPoint);
    // The finger's lift will not click (a scroll view took it over as a drag); its handler
    // still gets the pointer-up.
    void cancelClick(int fingerId);
    // The object whose handler finger `fingerId` is pressing, or nullptr.
    GameObject* pressedObject(int fingerId) const;
    // How far, in pixels, a finger may move before its press counts as a drag.
    int pixelDragThreshold() const { return m_pixelDragThreshold; }
    void setPixelDragThreshold(int pixels) { m_pixelDragThreshold = pixels; }

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    struct Press
    {
        int fingerId = 0;
        bool down = false;
        Ref<Component> handler;
        Vec2 position;
        bool clickable = true;
    };

    void press(const Touch& t);
    void release(const Touch& t, bool canClick);
    GameObject* topHit(Vec2 screenPoint);

    std::array<Press, Input::kMaxTouches> m_presses{};
    int m_pixelDragThreshold = 10;
    std::vector<RaycastResult> m_hits; // scratch for touches
    std::vector<RaycastResult> m_over; // scratch for isPointerOverUIObject
    std::vector<Canvas*> m_roots;      // scratch for raycastAll
};

} // namespace pm
