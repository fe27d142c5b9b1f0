// Hit tests over every raycast canvas, and touches turned into presses and clicks.
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_registry.h"

namespace pm {

namespace {
// Counts the ancestors, so an object without a parent has depth 0.
int depthOf(const GameObject& o)
{
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent())
        ++d;
    return d;
}

size_t sceneIndex(const Engine& e, const Scene* s)
{
    for (size_t i = 0; i < e.sceneCount(); ++i)
        if (&e.sceneAt(i) == s) return i;
    // A scene that is not in the list sorts after all those that are.
    return e.sceneCount();
}

// Scene order, as drawing goes: earlier scenes, then parents before children, then siblings in order.
bool drawnBefore(const Engine& e, const GameObject& a, const GameObject& b)
{
    if (a.scene() != b.scene()) return sceneIndex(e, a.scene()) < sceneIndex(e, b.scene());
    const GameObject* x = &a;
    const GameObject* y = &b;
    int dx = depthOf(a), dy = depthOf(b);
    // Brings both to the same level first: with depths 4 and 2, `x` climbs two parents and `y`
    // stays.
    for (; dx > dy; --dx)
        x = x->parent();
    for (; dy > dx; --dy)
        y = y->parent();
    if (x == y) return depthOf(a) < depthOf(b); // one holds the other: the holder draws first
    // Climbs in step until the two are siblings, whose order decides. Top-level objects of one
    // scene share a null parent, so the loop ends there at the latest.
    while (x->parent() != y->parent())
    {
        x = x->parent();
        y = y->parent();
    }
    return x->transform().siblingIndex() < y->transform().siblingIndex();
}

// The first active, enabled pointer handler on `o` or above it.
Component* handlerFor(GameObject* o)
{
    // The nearest object wins over those above it, and on one object the earlier component wins. A
    // null `o`, from a touch that hit nothing, gives null.
    for (; o; o = o->parent())
        for (size_t i = 1; i < o->componentCount(); ++i)
        {
            Component& c = o->componentAt(i);
            if (c.isActiveAndEnabled() && dynamic_cast<PointerHandler*>(&c)) return &c;
        }
    return nullptr;
}
} // namespace

EventSystem* EventSystem::current()
{
    if (!Engine::hasCurrent()) return nullptr;
    UiRegistry* r = UiRegistry::find(Engine::current());
    return r ? r->currentEventSystem() : nullptr;
}

// [SECTION] hit tests

void EventSystem::raycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out)
{
    out.clear();
    UiRegistry* registry = UiRegistry::find(engine());
    if (!registry) return;
    // Layouts are brought up to date first, as the hit tests below depend on where the rectangles
    // are now.
    registry->updateLayouts();

    m_roots.clear();
    for (GraphicRaycaster* r : registry->raycasters())
    {
        if (!r->isActiveAndEnabled()) continue;
        const Canvas* c = r->gameObject().getComponent<Canvas>();
        if (!c) continue;
        auto* root = const_cast<Canvas*>(&c->rootCanvas());
        // A nested canvas may have a raycaster of its own under the same root; without this check
        // that tree would be walked twice and its hits listed twice.
        if (std::find(m_roots.begin(), m_roots.end(), root) == m_roots.end()) m_roots.push_back(root);
    }
    // Few roots: insertion sort keeps this allocation-free and stable.
    const Engine& e = engine();
    for (size_t i = 1; i < m_roots.size(); ++i)
        for (size_t j = i; j > 0 && drawnBefore(e, m_roots[j]->gameObject(), m_roots[j - 1]->gameObject());
             --j)
            std::swap(m_roots[j], m_roots[j - 1]);

    // One counter runs through all the trees in drawing order, so at equal sorting order the hit
    // drawn later has the greater depth.
    int depth = 0;
    for (Canvas* root : m_roots)
        GraphicRaycaster::raycastCanvasTree(*root, screenPoint, depth, out);
    // Depths are unique, so this order is total and an unstable sort is enough.
    std::sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        // Topmost first: hits with order and depth (0, 9), (5, 2) and (5, 3) come out as (5, 3),
        // (5, 2), (0, 9).
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder : a.depth > b.depth;
    });
}

bool EventSystem::isPointerOverUIObject(Vec2 screenPoint)
{
    raycastAll(screenPoint, m_over);
    return !m_over.empty();
}

// The top hit counts even if nothing on it handles pointers, so it shields what lies beneath;
// handlerFor() then looks only at it and its ancestors.
GameObject* EventSystem::topHit(Vec2 screenPoint)
{
    raycastAll(screenPoint, m_hits);
    return m_hits.empty() ? nullptr : m_hits.front().gameObject;
}

// [SECTION] touches

void EventSystem::onEnable()
{
    UiRegistry& r = UiRegistry::of(engine());
    r.add(*this);
    // The registry picks which system is current; update() returns early in the others.
    if (r.currentEventSystem() != this)
        Log::warning("More than one EventSystem: '" + gameObject().name() + "' stays idle while '" +
                     r.currentEventSystem()->gameObject().name() + "' is enabled");
}

void EventSystem::onDisable()
{
    if (UiRegistry* r = UiRegistry::find(engine())) r->remove(*this);
    // Presses are forgotten without an up call. A finger lifted after this system is enabled again
    // matches no press and does nothing.
    for (Press& p : m_presses)
        p = Press{};
}

void EventSystem::update()
{
    // Only the current system acts, or one touch would reach its handler once per system.
    if (UiRegistry::of(engine()).currentEventSystem() != this) return;
    for (const Touch& t : engine().input().touches())
    {
        if (t.phase == TouchPhase::Began)
            press(t);
        else if (t.phase == TouchPhase::Ended)
            release(t, true);
        else if (t.phase == TouchPhase::Canceled)
            release(t, false);
    }
}

void EventSystem::press(const Touch& t)
{
    // A finger already down (its lift was lost) is pressed afresh in its own slot.
    auto slot = std::find_if(m_presses.begin(), m_presses.end(),
                             [&](const Press& p) { return p.down && p.fingerId == t.fingerId; });
    // A new finger takes a free slot. When there is none the touch is dropped, and its lift later
    // finds no press.
    if (slot == m_presses.end())
        slot = std::find_if(m_presses.begin(), m_presses.end(), [](const Press& p) { return !p.down; });
    if (slot == m_presses.end()) return;
    GameObject* hit = topHit(t.position);
    Component* handler = handlerFor(hit);
    *slot = Press{t.fingerId, true, handler, t.position};
    // The slot is filled before this call, so pressedObject() and cancelClick() already work from
    // inside the handler. The cast succeeds because handlerFor() returns only pointer handlers.
    if (handler)
        dynamic_cast<PointerHandler*>(handler)->onPointerDown({t.fingerId, t.position, t.position, hit});
}

// A cancelled touch comes with `canClick` false: the handler still gets its up call, but no click.
void EventSystem::release(const Touch& t, bool canClick)
{
    auto it = std::find_if(m_presses.begin(), m_presses.end(),
                           [&](const Press& p) { return p.down && p.fingerId == t.fingerId; });
    if (it == m_presses.end()) return;
    // Copied out because the slot is cleared before any callback runs. The Ref lets the code below
    // notice a handler that has been destroyed since the press.
    const Ref<Component> pressed = it->handler;
    const Vec2 pressPosition = it->position;
    canClick = canClick && it->clickable;
    *it = Press{};

    // The hit test is run only if a click is still possible; otherwise the up event carries a null
    // hit.
    GameObject* hit = canClick ? topHit(t.position) : nullptr;
    const PointerEvent event{t.fingerId, t.position, pressPosition, hit};
    Component* handler = pressed.get();
    // A handler destroyed or switched off since the press gets neither the up call nor the click.
    if (!handler || !handler->isActiveAndEnabled()) return;
    dynamic_cast<PointerHandler*>(handler)->onPointerUp(event);
    // The up call may have switched the handler off; a click needs it still there and still under the finger.
    handler = pressed.get();
    // Handlers are compared, not the objects hit: sliding from a button to its own label still
    // clicks, while lifting over another button does not.
    if (canClick && handler && handler->isActiveAndEnabled() && handlerFor(hit) == handler)
        dynamic_cast<PointerHandler*>(handler)->onPointerClick(event);
}

void EventSystem::cancelClick(int fingerId)
{
    // The press itself stays down, so the up call still comes at the lift; only the click is
    // withdrawn.
    for (Press& p : m_presses)
        if (p.down && p.fingerId == fingerId) p.clickable = false;
}

GameObject* EventSystem::pressedObject(int fingerId) const
{
    for (const Press& p : m_presses)
        if (p.down && p.fingerId == fingerId)
            if (Component* c = p.handler.get()) return &c->gameObject();
    return nullptr;
}

} // namespace pm
