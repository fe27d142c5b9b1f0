// Components: behaviours attached to a scene object, called by the engine in the
// usual order: awake at creation, onEnable when shown, start once before the first
// update, update and lateUpdate every frame, onDisable when hidden, onDestroy.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/object.h"
#include "platform/seq/sequence.h"

namespace pm {

class Engine;
class GameObject;
class Transform;

class Component : public Object
{
public:
    Component() = default;
    Component(const Component& o);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    Engine& engine() const;

    // A disabled component gets no frame calls; switching fires onEnable / onDisable.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return m_shown; }

    template <class T> T* getComponent() const;

    // Starts a sequence owned by this component, running it at once up to its first wait.
    // An inactive owner cannot run sequences: the call logs a warning and drops it.
    void startSequence(std::string_view name, Sequence seq);
    void startSequence(Sequence seq) { startSequence({}, std::move(seq)); }
    // Stops every sequence of this name started on this component.
    void stopSequence(std::string_view name);
    void stopAllSequences();
    bool isSequenceRunning(std::string_view name) const;

    // A copy of this component for instantiation; nullptr when the type cannot be copied.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }
    // The type's name for logs and dumps.
    virtual const char* typeName() const;

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_shown = false; // onEnable called, onDisable not yet
    bool m_started = false;
    bool m_destroyPending = false;
    bool m_destroyed = false;
    int m_liveIndex = -1; // slot in the engine's list of shown components
    long long m_updatedFrame = -1;
    long long m_lateUpdatedFrame = -1;
};

// The scene object of the component a reference points at, or nullptr when it is gone.
// Works on references whose component type is only declared here.
GameObject* gameObjectOf(const RefBase& ref);

// A type's readable name ("ZAudioMgr", "Transform"), demangled once and cached.
const char* typeNameOf(const std::type_info& type);

// Base for components that can be copied by instantiation: derive as
// `class Egg : public Behaviour<Egg>` (or `Behaviour<Egg, Image>` to extend another component).
template <class Derived, class Base = Component> class Behaviour : public Base
{
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override
    {
        if constexpr (std::is_copy_constructible_v<Derived>)
            return std::make_unique<Derived>(static_cast<const Derived&>(*this));
        else
            return nullptr;
    }
};

} // namespace pm
