// Scene object activation, components and child lookup.
#include "platform/scene/game_object.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace pm {

// The transform goes straight into slot 0 without passing through attach(), so the engine is not
// told of it. transform() casts m_components.front() unchecked and relies on that slot.
GameObject::GameObject(Engine& engine, std::string name) : m_engine(&engine), m_name(std::move(name))
{
    auto t = std::make_unique<Transform>();
    t->m_gameObject = this;
    t->m_awoken = true; // a transform has no calls of its own
    m_components.push_back(std::move(t));
}

GameObject::~GameObject()
{
    // Children first, then components, so that no component outlives its object.
    m_children.clear();
    m_components.clear();
}

void GameObject::setActive(bool active)
{
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    // An object being torn down only records the flag; its tree is not activated or deactivated
    // again.
    if (m_destroying) return;
    // A root takes its scene as parent, which counts as active once building is over. With neither
    // parent nor scene the object stays inactive.
    const bool parentActive = m_parent ? m_parent->m_activeInHierarchy : (m_scene && !m_scene->isBuilding());
    if (active && parentActive)
        m_engine->activateTree(*this);
    else if (!active && m_activeInHierarchy)
        m_engine->deactivateTree(*this);
}

Component& GameObject::attach(std::unique_ptr<Component> component)
{
    Component& c = *component;
    c.m_gameObject = this;
    m_components.push_back(std::move(component));
    // The engine hears of the component last, when it is already owned and knows its object.
    m_engine->attached(c);
    return c;
}

void GameObject::replaceTransform(std::unique_ptr<Transform> t)
{
    Transform& old = transform();
    t->m_gameObject = this;
    t->m_awoken = true;
    t->setLocalPosition(old.localPosition());
    t->setLocalRotation(old.localRotation());
    t->setLocalScale(old.localScale());
    // This destroys the old transform, so its values are copied first. Refs to it then read as
    // absent.
    m_components.front() = std::move(t);
}

void GameObject::setSceneOfTree(Scene* scene)
{
    m_scene = scene;
    for (auto& c : m_children)
        c->setSceneOfTree(scene);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::siblings()
{
    return m_parent ? m_parent->m_children : m_scene->m_roots;
}

GameObject* GameObject::findChild(std::string_view path) const
{
    // "Panel/Title" first finds the child "Panel", then "Title" below it. The first match at each
    // level is final, with no return to a later namesake. An empty path leaves `at` on this object
    // and gives nullptr.
    const GameObject* at = this;
    while (!path.empty() && at)
    {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->m_children)
            if (c->m_name == part && !c->m_destroyPending)
            {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

Scene::~Scene() = default;

} // namespace pm
