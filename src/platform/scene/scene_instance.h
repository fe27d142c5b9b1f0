// The static `instance` of a component that a scene holds once (the scene controller, a
// manager): it is set when the component wakes and reads as nullptr from the moment the
// component is destroyed (a scene unload, a restart), so it never points at freed memory.
// It reads like the pointer it replaces: `if (GameScene* s = GameScene::instance)`.
#pragma once

#include "platform/scene/object.h"

namespace pm {

template <class T> class SceneInstance
{
public:
    SceneInstance& operator=(T* component)
    {
        m_ref = component;
        return *this;
    }
    // Forgets `component` if it is the one held (a newer one stays).
    void clear(const T& component)
    {
        if (m_ref.get() == &component) m_ref = nullptr;
    }

    T* get() const { return m_ref.get(); }
    operator T*() const { return m_ref.get(); }
    T* operator->() const { return m_ref.get(); }
    T& operator*() const { return *m_ref.get(); }

private:
    Ref<T> m_ref;
};

} // namespace pm
