// A loaded scene: a name and the root objects it owns.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pm {

class GameObject;

class Scene
{
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    size_t rootCount() const { return m_roots.size(); }
    GameObject& root(size_t i) const { return *m_roots[i]; }
    // While a scene is being built its objects get no calls; they start together after.
    bool isBuilding() const { return m_building; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;

    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    bool m_building = false;
};

} // namespace pm
