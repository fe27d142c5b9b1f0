// Small UI trees built in code for the UI tests: a canvas with a raycaster and an event
// system on a headless engine, and helpers to add rectangles, images and buttons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace pm::test {

// A rectangle of `size` whose pivot sits `pos` from its parent's centre.
inline RectTransform& addRect(GameObject& o, Vec2 pos, Vec2 size)
{
    auto& rt = o.addComponent<RectTransform>();
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return rt;
}

inline GameObject& makeRect(Engine& e, Transform& parent, std::string name, Vec2 pos, Vec2 size)
{
    GameObject& o = e.createObject(std::move(name), &parent);
    addRect(o, pos, size);
    return o;
}

inline GameObject& makeImage(Engine& e, Transform& parent, std::string name, Vec2 pos, Vec2 size)
{
    GameObject& o = makeRect(e, parent, std::move(name), pos, size);
    o.addComponent<Image>();
    return o;
}

inline Button& makeButton(Engine& e, Transform& parent, std::string name, Vec2 pos, Vec2 size)
{
    GameObject& o = makeImage(e, parent, std::move(name), pos, size);
    return o.addComponent<Button>();
}

inline Canvas& makeCanvas(Engine& e, std::string name = "Canvas", int sortingOrder = 0)
{
    GameObject& o = e.createObject(std::move(name));
    o.addComponent<RectTransform>();
    auto& c = o.addComponent<Canvas>();
    c.setSortingOrder(sortingOrder);
    o.addComponent<GraphicRaycaster>();
    return c;
}

// Canvas point to screen pixels at the default 1080x1920 screen (scale 1, y flipped).
constexpr Vec2 screenAt(float x, float y)
{
    return {x, 1920 - y};
}

inline std::vector<std::string> hitNames(EventSystem& es, Vec2 screen)
{
    std::vector<RaycastResult> hits;
    es.raycastAll(screen, hits);
    std::vector<std::string> names;
    for (const RaycastResult& r : hits)
        names.push_back(r.gameObject->name());
    return names;
}

// A finger tap: down, a frame, up, a frame (the click happens on the lift).
inline void tap(Engine& e, Vec2 screen, int finger = 0)
{
    e.input().feedTouchDown(finger, screen);
    e.runFrames(1);
    e.input().feedTouchUp(finger, screen);
    e.runFrames(1);
}

// The engine with an event system and one full-screen canvas.
struct UiScene
{
    explicit UiScene(Vec2 screen = {1080, 1920}) : engine(std::make_unique<HeadlessBackend>(screen))
    {
        events = &engine.createObject("EventSystem").addComponent<EventSystem>();
        canvas = &makeCanvas(engine);
    }
    Transform& root() { return canvas->transform(); }

    Engine engine;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace pm::test
