// The UI's per-engine lists, kept in the engine's service registry: enabled graphic
// raycasters (where hit tests start), layout controllers (brought up to date before a hit
// test and once a frame) and event systems (the first enabled one is current).
#pragma once

#include <cstdint>
#include <vector>

namespace pm {

class Engine;
class EventSystem;
class GraphicRaycaster;
class LayoutController;

class UiRegistry
{
public:
    // The engine's registry, created on first use.
    static UiRegistry& of(Engine& engine);
    // The engine's registry, or nullptr when no UI component ever asked for it.
    static UiRegistry* find(Engine& engine);

    void add(GraphicRaycaster& r) { addUnique(m_raycasters, &r); }
    void remove(GraphicRaycaster& r) { removeFrom(m_raycasters, &r); }
    const std::vector<GraphicRaycaster*>& raycasters() const { return m_raycasters; }

    void add(LayoutController& c) { addUnique(m_layouts, &c); }
    void remove(LayoutController& c) { removeFrom(m_layouts, &c); }
    // Lays out every controller whose inputs changed, repeating while one change causes
    // another (a fitter resizing a group's parent), a bounded number of times.
    void updateLayouts();
    // As updateLayouts, at most once per frame (the controllers' lateUpdate calls it).
    void updateLayoutsOncePerFrame(int64_t frame);

    void add(EventSystem& e) { addUnique(m_eventSystems, &e); }
    void remove(EventSystem& e) { removeFrom(m_eventSystems, &e); }
    EventSystem* currentEventSystem() const
    {
        return m_eventSystems.empty() ? nullptr : m_eventSystems.front();
    }

private:
    template <class T> static void addUnique(std::vector<T*>& list, T* item)
    {
        for (T* p : list)
            if (p == item) return;
        list.push_back(item);
    }
    template <class T> static void removeFrom(std::vector<T*>& list, T* item) { std::erase(list, item); }

    std::vector<GraphicRaycaster*> m_raycasters;
    std::vector<LayoutController*> m_layouts;
    std::vector<EventSystem*> m_eventSystems;
    int64_t m_layoutFrame = -1;
    bool m_warnedUnsettled = false;
};

} // namespace pm
