// Scene objects: a name, an active flag, a transform, components and children.
// The parent (or the scene, for a root) owns the object; the object owns its
// children and components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace pm {

class Scene;

class GameObject final : public Object
{
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    // "name (GameObject)", the object's text form in log messages.
    std::string toString() const { return m_name + " (GameObject)"; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);

    Transform& transform() const { return static_cast<Transform&>(*m_components.front()); }
    GameObject* parent() const { return m_parent; }
    size_t childCount() const { return m_children.size(); }
    GameObject& child(size_t i) const { return *m_children[i]; }
    Scene* scene() const { return m_scene; }
    Engine& engine() const { return *m_engine; }
    // Marked for destruction at the end of this frame, itself or through a parent.
    bool isDestroyPending() const
    {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (o->m_destroyPending) return true;
        return false;
    }

    // Attaches a component; it is created (awake) at once when this object is active.
    // Adding a Transform subtype (a RectTransform) replaces the transform, keeping its values.
    template <class T, class... Args> T& addComponent(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        if constexpr (std::is_base_of_v<Transform, T>)
            replaceTransform(std::move(owned));
        else
            attach(std::move(owned));
        return ref;
    }
    Component& attach(std::unique_ptr<Component> component);

    size_t componentCount() const { return m_components.size(); }
    Component& componentAt(size_t i) const { return *m_components[i]; }

    template <class T> T* getComponent() const
    {
        for (const auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> void getComponents(std::vector<T*>& out) const
    {
        for (const auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // This object first, then its children depth-first.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& ch : m_children)
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !m_activeInHierarchy) return;
        getComponents(out);
        for (const auto& ch : m_children)
            ch->getComponentsInChildren(out, includeInactive);
    }
    template <class T> T* getComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    // The direct or deeper child at a slash-separated path of names.
    GameObject* findChild(std::string_view path) const;

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;

    void replaceTransform(std::unique_ptr<Transform> t);
    // This object and everything below it now belong to `scene`.
    void setSceneOfTree(Scene* scene);
    std::vector<std::unique_ptr<GameObject>>& siblings();

    Engine* m_engine;
    std::string m_name;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyPending = false;
    bool m_destroying = false;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<Component>> m_components; // [0] is the transform
    std::vector<std::unique_ptr<GameObject>> m_children;
};

template <class T> T* Component::getComponent() const
{
    return m_gameObject->getComponent<T>();
}

} // namespace pm
