// Pool filling, round-robin hand-out and resets.
#include "core/z_object_mgr.h"

#include "platform/physics2d/rigidbody.h"
#include "platform/physics2d/rigidbody_2d.h"
#include "platform/resources/resources.h"

// Keeps named pools of copied objects and hands them out again in place of making new ones.
// Filling registers a pool, records where its copies come from and appends inactive copies;
// spawning picks one by the pool's cursor, stops its motion, places it and activates it. The list,
// the cursor and the creation order are entered together under the pool's name, and the spawning
// code relies on that. Plain spawns and ChangeParent take whatever object is next, even an active
// one, while SpawnIdle2D searches for an inactive one and can add a copy from the recorded source.
ZObjectMgr::ObjectList& ZObjectMgr::CreateContainer(const std::string& name)
{
    auto it = objectContainer.find(name);
    if (it != objectContainer.end()) return it->second;
    // The cursor entry is made in the same step as the pool because next() and SpawnIdle2D
    // dereference the cursor lookup without testing it. The name joins m_order only here, so it is
    // listed once however often the pool is refilled.
    objectCountContainer[name] = 0;
    m_order.push_back(name);
    return objectContainer[name];
}

void ZObjectMgr::AddNewObject(pm::GameObject& _localObj, unsigned _capacity)
{
    const std::string name = _localObj.name();
    // Deactivated before the copying, so that the copies start inactive and the first SpawnIdle2D
    // finds them idle.
    _localObj.setActive(false);
    ObjectList& list = CreateContainer(name);
    // Replaces an earlier source of the same name, while copies already in the pool stay and the
    // new ones are appended.
    m_sources[name] = PoolSource{pm::Ref<pm::GameObject>(&_localObj), {}, {}};
    for (unsigned i = 0; i < _capacity; ++i)
    {
        pm::GameObject& copy = engine().instantiate(_localObj); // inactive, as the template now is
        copy.setName(name);
        // With no parent, the local position that place() sets is also the world position.
        copy.transform().setParent(nullptr);
        list.emplace_back(copy);
    }
}

const pm::GameObject* ZObjectMgr::LoadPrefab(const std::string& path) const
{
    return pm::resources().loadTemplate(path);
}

void ZObjectMgr::fillFromResources(const std::string& poolName, const std::string& path, unsigned capacity,
                                   pm::GameObject* parent, bool perCopyMessages, const char* missingMessage)
{
    ObjectList& list = CreateContainer(poolName);
    // The source is recorded before the load is tried. If the resource is missing, the pool exists
    // but is empty: next() warns and returns nullptr, while SpawnIdle2D tries the load again
    // through grow().
    m_sources[poolName] = PoolSource{{}, path, pm::Ref<pm::GameObject>(parent)};
    const pm::GameObject* prefab = LoadPrefab(path);
    if (!prefab)
    {
        pm::Log::error(std::string(missingMessage) + poolName);
        return;
    }
    for (unsigned i = 0; i < capacity; ++i)
    {
        pm::GameObject& copy = engine().instantiate(*prefab);
        copy.setActive(false);
        // Copies are numbered from 0, so a capacity of 3 gives the suffixes 0, 1 and 2. Pools are
        // looked up by poolName, so the suffix does not affect spawning.
        copy.setName(copy.name() + std::to_string(i));
        if (perCopyMessages) pm::Log::info("Create Prefab : " + poolName);
        if (parent) copy.transform().setParent(&parent->transform());
        copy.transform().setPosition({0, 0, 0});
        list.emplace_back(copy);
    }
}

void ZObjectMgr::AddNewObject(const pm::GameObject& obj, unsigned capacity, const std::string& objParentName)
{
    // The given object names the pool and the resource; it is neither copied nor changed.
    const std::string name = obj.name();
    fillFromResources(name, "Prefabs/" + name, capacity, engine().find(objParentName), false,
                      " ObjectMgr : Error Instantiating Prefab, pls fix your prefab object > Name : ");
}

void ZObjectMgr::AddNewObject(const std::string& name, const std::string& folder, unsigned capacity,
                              const std::string& objParentName, pm::GameObject* objectParent)
{
    // An object passed directly wins; objParentName is searched for only when there is none.
    pm::GameObject* parent = objectParent ? objectParent : engine().find(objParentName);
    fillFromResources(
        name, "Prefabs/" + folder + name, capacity, parent, true,
        " ObjectMgr : Error Instantiating Prefab, please put your prefab to Resources/Prefabs folder, "
        "Name : ");
}

void ZObjectMgr::AddNewObject(const std::string& name, unsigned capacity, pm::GameObject* objParent)
{
    AddNewObject(name, "", capacity, "", objParent);
}

void ZObjectMgr::AddNewObject(const std::string& name, unsigned capacity, const std::string& objParentName)
{
    AddNewObject(name, "", capacity, objParentName, nullptr);
}

pm::GameObject* ZObjectMgr::next(std::string_view name)
{
    auto list = objectContainer.find(name);
    if (list == objectContainer.end() || list->second.empty())
    {
        pm::Log::warning("ObjectMgr : no pooled objects named " + std::string(name));
        return nullptr;
    }
    // The cursor may equal the pool size after the last object was handed out, so it is wrapped
    // here before use. In a pool of 3 the calls take 0, 1 and 2, leave the cursor at 3, and the
    // next call starts again at 0.
    int& cursor = objectCountContainer.find(name)->second;
    if (cursor >= static_cast<int>(list->second.size())) cursor = 0;
    // The reference can be empty, so callers must handle nullptr even for a filled pool; the
    // cursor moves on all the same.
    pm::GameObject* o = list->second[static_cast<size_t>(cursor)].get();
    ++cursor;
    return o;
}

pm::GameObject* ZObjectMgr::Spawn3D(std::string_view name, pm::Vec3 position)
{
    return place(next(name), position);
}

pm::GameObject* ZObjectMgr::place(pm::GameObject* o, pm::Vec3 position)
{
    if (!o) return nullptr;
    // Velocity left from the previous use is cleared before activation, otherwise a reused body
    // would carry on with its old motion. Rotation and scale are not touched here.
    if (auto* body = o->getComponent<pm::Rigidbody2D>()) body->setVelocity({0, 0});
    if (auto* body = o->getComponent<pm::Rigidbody>()) body->setVelocity({0, 0, 0});
    o->transform().setLocalPosition(position);
    o->setActive(true);
    return o;
}

pm::GameObject* ZObjectMgr::Spawn2D(std::string_view name, pm::Vec2 position)
{
    return Spawn3D(name, {position.x, position.y, 0});
}

pm::GameObject* ZObjectMgr::SpawnIdle2D(std::string_view name, pm::Vec2 position)
{
    auto list = objectContainer.find(name);
    if (list == objectContainer.end())
    {
        pm::Log::warning("ObjectMgr : no pooled objects named " + std::string(name));
        return nullptr;
    }
    ObjectList& objects = list->second;
    int& cursor = objectCountContainer.find(name)->second;
    const int count = static_cast<int>(objects.size());
    for (int k = 0; k < count; ++k)
    {
        // Visits each slot once, starting at the cursor. With 3 objects and the cursor at 2, the
        // order is 2, 0, 1; if only object 1 is idle it is taken and the cursor becomes 2. An
        // empty pool skips the loop, so there is no division by zero.
        const int i = (cursor + k) % count;
        pm::GameObject* o = objects[static_cast<size_t>(i)].get();
        if (o && !o->activeSelf())
        {
            cursor = i + 1;
            return place(o, {position.x, position.y, 0});
        }
    }
    // A new copy is appended and the cursor stays where it was. If grow() fails, place() passes
    // its nullptr on to the caller.
    return place(grow(list->first, objects), {position.x, position.y, 0});
}

// Repeats the naming and parenting of the original fill, using the recorded source. A pool made by
// CreateContainer alone has no source and cannot grow.
pm::GameObject* ZObjectMgr::grow(const std::string& name, ObjectList& list)
{
    auto source = m_sources.find(name);
    pm::GameObject* copy = nullptr;
    if (source != m_sources.end() && source->second.sceneTemplate)
    {
        copy = &engine().instantiate(*source->second.sceneTemplate); // inactive, as the template is
        copy->setName(name);
        copy->transform().setParent(nullptr);
    }
    else if (source != m_sources.end() && !source->second.prefabPath.empty())
    {
        if (const pm::GameObject* prefab = LoadPrefab(source->second.prefabPath))
        {
            copy = &engine().instantiate(*prefab);
            copy->setActive(false);
            // The current size continues the numbering: a pool filled with 5 copies holds suffixes
            // 0 to 4, and the first added copy gets 5.
            copy->setName(copy->name() + std::to_string(list.size()));
            if (pm::GameObject* parent = source->second.parent.get())
                copy->transform().setParent(&parent->transform());
        }
    }
    if (!copy)
    {
        pm::Log::warning("ObjectMgr : every pooled object named " + name +
                         " is in use and the pool cannot grow");
        return nullptr;
    }
    list.emplace_back(*copy);
    return copy;
}

// Takes a turn from the rotation like a spawn, but leaves velocity alone. Without a parent the
// object stays where it is in the hierarchy; without isEnabled its active state is unchanged.
pm::GameObject* ZObjectMgr::ChangeParent(std::string_view name, pm::GameObject* objParent, bool isEnabled)
{
    pm::GameObject* o = next(name);
    if (!o) return nullptr;
    if (objParent) o->transform().setParent(&objParent->transform());
    if (isEnabled)
    {
        o->transform().setLocalPosition({0, 0, 0});
        o->setActive(true);
    }
    return o;
}

pm::GameObject* ZObjectMgr::ChangeParent(std::string_view name, const std::string& objParentName,
                                         bool isEnabled)
{
    pm::GameObject* parent = engine().find(objParentName);
    // An unknown pool gets its own message and returns before next() is reached. A parent name
    // that is not found does not stop the hand-out.
    if (objectContainer.find(name) == objectContainer.end())
    {
        pm::Log::warning("Prefab Missing , Please add object to list via AddObject, Name : " +
                         std::string(name));
        return nullptr;
    }
    return ChangeParent(name, parent, isEnabled);
}

// Returns the pool's objects by deactivating them. The cursor is kept, so the rotation continues
// where it was; an unknown name is ignored silently.
void ZObjectMgr::ResetAll(std::string_view name)
{
    auto it = objectContainer.find(name);
    if (it == objectContainer.end()) return;
    for (auto& ref : it->second)
        if (pm::GameObject* o = ref.get()) o->setActive(false);
}

void ZObjectMgr::ResetAll()
{
    // The map has no defined iteration order, so m_order is followed to make the reset order
    // repeatable.
    for (const std::string& name : m_order)
        ResetAll(name);
}

void ZObjectMgr::DestroyAll()
{
    for (auto& [name, list] : objectContainer)
        for (auto& ref : list)
            if (pm::GameObject* o = ref.get()) engine().destroy(*o);
    // All four containers are emptied together, so no cursor, source or order entry outlives its
    // pool. Templates are not destroyed, but pools must be filled again before the next spawn.
    objectContainer = {};
    objectCountContainer = {};
    m_sources = {};
    m_order.clear();
}

// Returns nullptr for an unknown name, which tells it apart from a pool that exists but is empty.
const ZObjectMgr::ObjectList* ZObjectMgr::pool(std::string_view name) const
{
    auto it = objectContainer.find(name);
    return it == objectContainer.end() ? nullptr : &it->second;
}

int ZObjectMgr::cursor(std::string_view name) const
{
    auto it = objectCountContainer.find(name);
    return it == objectCountContainer.end() ? 0 : it->second;
}
