// Liveness-checked identity for scene objects and components.
// Every Object owns a slot (index + generation) in one registry; a Ref<T> holds the
// slot and reads as absent once the object is gone, never as a dangling pointer.
#pragma once

#include <cstdint>
#include <string>

namespace pm {

class Object
{
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; } // identity is never copied
    virtual ~Object();

    uint32_t slotIndex() const { return m_index; }
    uint32_t slotGeneration() const { return m_generation; }

private:
    uint32_t m_index;
    uint32_t m_generation;
};

// Type-erased part of every Ref, so that instantiation can rewrite references.
class RefBase
{
public:
    RefBase() = default;
    explicit RefBase(const Object* o)
        : m_index(o ? o->slotIndex() : 0), m_generation(o ? o->slotGeneration() : 0)
    {}
    RefBase(const RefBase& o);
    RefBase& operator=(const RefBase& o);
    ~RefBase();

    Object* getObject() const;
    bool sameSlot(const RefBase& o) const { return m_index == o.m_index && m_generation == o.m_generation; }

private:
    friend class RemapScope;
    uint32_t m_index = 0;
    uint32_t m_generation = 0;
};

// A reference that reads as absent (nullptr) once its target is destroyed.
template <class T> class Ref : public RefBase
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(p) {}
    Ref(T& p) : RefBase(&p) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& o) : RefBase(o) {}

    T* get() const { return static_cast<T*>(getObject()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
};

// Live objects in the registry, for tests and leak checks.
size_t liveObjectCount();

} // namespace pm
