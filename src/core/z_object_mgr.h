// Pools of ready-made, inactive copies of template objects, handed out round-robin by
// pool name. Nothing tracks whether an object is in use: deactivating it returns it.
// SpawnIdle2D is the one exception: it skips objects still in use and grows the pool.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/z_singleton.h"
#include "platform/math/vec.h"

class ZObjectMgr : public ZSingleton<ZObjectMgr>
{
public:
    using ObjectList = std::vector<pm::Ref<pm::GameObject>>;

    // The pool of that name, created empty (cursor 0) if there is none.
    ObjectList& CreateContainer(const std::string& name);

    // Fills the pool named after the template with copies of the template itself; the
    // template is deactivated and never handed out.
    void AddNewObject(pm::GameObject& _localObj, unsigned _capacity);
    // Fills the pool named after `obj` with copies of the resource "Prefabs/" + its name.
    void AddNewObject(const pm::GameObject& obj, unsigned capacity, const std::string& objParentName);
    // The general resources-folder form: "Prefabs/" + folder + name.
    void AddNewObject(const std::string& name, const std::string& folder, unsigned capacity,
                      const std::string& objParentName, pm::GameObject* objectParent);
    void AddNewObject(const std::string& name, unsigned capacity, pm::GameObject* objParent);
    void AddNewObject(const std::string& name, unsigned capacity, const std::string& objParentName);

    // Next object, motion stopped, placed at (x, y, 0) in its parent's space, activated.
    pm::GameObject* Spawn2D(std::string_view name, pm::Vec2 position);
    pm::GameObject* Spawn3D(std::string_view name, pm::Vec3 position);
    // As Spawn2D, but never hands out an object that is still in use (active): the rotation
    // skips to the next idle one, and when every object is in use the pool grows by one copy
    // of its template (kept for good, so a steady game stops growing it).
    pm::GameObject* SpawnIdle2D(std::string_view name, pm::Vec2 position);
    // Next object moved under `objParent`; with isEnabled also placed at its origin and activated.
    pm::GameObject* ChangeParent(std::string_view name, pm::GameObject* objParent, bool isEnabled);
    pm::GameObject* ChangeParent(std::string_view name, const std::string& objParentName, bool isEnabled);

    void ResetAll(std::string_view name);
    void ResetAll();
    void DestroyAll();

    // A template from the resources folder, or nullptr when there is none at that path.
    const pm::GameObject* LoadPrefab(const std::string& path) const;

    // For tests and the driver: the pool's objects and cursor.
    const ObjectList* pool(std::string_view name) const;
    int cursor(std::string_view name) const;

    const char* typeName() const override { return "ZObjectMgr"; }

private:
    struct NameHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V> using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

    // Where a pool's copies come from, so that SpawnIdle2D can make another.
    struct PoolSource
    {
        pm::Ref<pm::GameObject> sceneTemplate; // copied as it is, keeping its name
        std::string prefabPath;                // or a resources-folder template, numbered copies
        pm::Ref<pm::GameObject> parent;
    };

    pm::GameObject* next(std::string_view name);
    pm::GameObject* place(pm::GameObject* o, pm::Vec3 position);
    pm::GameObject* grow(const std::string& name, ObjectList& list);
    void fillFromResources(const std::string& poolName, const std::string& path, unsigned capacity,
                           pm::GameObject* parent, bool perCopyMessages, const char* missingMessage);

    NameMap<ObjectList> objectContainer;
    NameMap<int> objectCountContainer;
    NameMap<PoolSource> m_sources;
    std::vector<std::string> m_order; // pool creation order, for ResetAll()
};
