// The object registry: a slot table with generations and a free list.
#include "platform/scene/object.h"

#include <algorithm>
#include <vector>

#include "platform/scene/remap.h"

namespace pm {

namespace {
// Generations start at 1, while a default RefBase holds index 0 and generation 0, so an empty
// reference never matches a slot.
struct Slot
{
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};

struct Registry
{
    std::vector<Slot> slots{1}; // slot 0 is the null reference
    // 0 means that no slot is free, since slot 0 is never handed out.
    uint32_t freeHead = 0;
    size_t live = 0;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// The innermost active scope of this thread, or nullptr when references are copied without being
// recorded.
thread_local RemapScope* t_remap = nullptr;
} // namespace

Object::Object()
{
    Registry& r = registry();
    if (r.freeHead)
    {
        m_index = r.freeHead;
        r.freeHead = r.slots[m_index].nextFree;
    }
    else
    {
        m_index = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    // Taken only after emplace_back, which may move the slots.
    Slot& s = r.slots[m_index];
    s.object = this;
    m_generation = s.generation;
    ++r.live;
}

// A copy is a new object with its own slot.
Object::Object(const Object&) : Object() {}

Object::~Object()
{
    Registry& r = registry();
    Slot& s = r.slots[m_index];
    s.object = nullptr;
    // Makes old references stale before the slot is reused: after an object in slot 5, generation
    // 1 dies, the next one there has generation 2, and a Ref holding (5, 1) reads nullptr.
    ++s.generation;
    s.nextFree = r.freeHead;
    r.freeHead = m_index;
    --r.live;
}

Object* RefBase::getObject() const
{
    const Registry& r = registry();
    const Slot& s = r.slots[m_index];
    return s.generation == m_generation ? s.object : nullptr;
}

size_t liveObjectCount()
{
    return registry().live;
}

RefBase::RefBase(const RefBase& o) : m_index(o.m_index), m_generation(o.m_generation)
{
    if (t_remap) t_remap->record(this);
}

RefBase& RefBase::operator=(const RefBase& o)
{
    m_index = o.m_index;
    m_generation = o.m_generation;
    if (t_remap) t_remap->record(this);
    return *this;
}

RefBase::~RefBase()
{
    if (t_remap) t_remap->forget(this);
}

RemapScope::RemapScope() : m_outer(t_remap)
{
    t_remap = this;
}
RemapScope::~RemapScope()
{
    t_remap = m_outer;
}

void RemapScope::record(RefBase* ref)
{
    m_refs.push_back(ref);
}

void RemapScope::forget(RefBase* ref)
{
    // Searching from the back finds recently recorded references soonest. The entry is blanked, so
    // apply() does not touch a reference that has died.
    auto it = std::find(m_refs.rbegin(), m_refs.rend(), ref);
    if (it != m_refs.rend()) *it = nullptr;
}

void RemapScope::map(const Object& from, const Object& to)
{
    m_map.push_back({&from, &to});
}

void RemapScope::apply()
{
    // Leave the scope first: rewriting a Ref must not record it again.
    t_remap = m_outer;
    // Sorted by original address for the binary search below.
    std::sort(m_map.begin(), m_map.end(), [](const Pair& a, const Pair& b) { return a.from < b.from; });
    for (RefBase* ref : m_refs)
    {
        if (!ref) continue;
        const Object* target = ref->getObject();
        if (!target) continue;
        auto it = std::lower_bound(m_map.begin(), m_map.end(), target,
                                   [](const Pair& p, const Object* o) { return p.from < o; });
        // A target outside the copied set has no pair, so the reference keeps pointing at it.
        if (it == m_map.end() || it->from != target) continue;
        ref->m_index = it->to->slotIndex();
        ref->m_generation = it->to->slotGeneration();
    }
    m_refs.clear();
    m_map.clear();
    // The scope records again until its destructor restores the outer one.
    t_remap = this;
}

} // namespace pm
