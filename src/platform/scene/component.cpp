// Component state switches and sequence ownership.
#include "platform/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <string>
#include <typeindex>

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace pm {

// Links a component to its game object and the engine: lookups forward to the owner, enable
// switches become the engine's show and hide calls, and sequences go to its scheduler with the
// component as owner. Copying takes only the Object base and the enabled flag, so a clone starts
// unowned, not awake and not shown until the engine adopts it.
Component::Component(const Component& o) : Object(o), m_enabled(o.m_enabled) {}

Component::~Component() = default;

Transform& Component::transform() const
{
    return m_gameObject->transform();
}
Engine& Component::engine() const
{
    return m_gameObject->engine();
}

void Component::setEnabled(bool enabled)
{
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // The flag is already stored, so a switch made before awake or on an inactive object takes
    // effect later, when the engine reads m_enabled on activation.
    if (!m_gameObject || m_destroyed || !m_gameObject->activeInHierarchy() || !m_awoken) return;
    Engine& e = engine();
    if (enabled && !m_shown)
        e.show(*this);
    else if (!enabled && m_shown)
        e.hide(*this);
}

void Component::startSequence(std::string_view name, Sequence seq)
{
    if (!m_gameObject || !m_gameObject->activeInHierarchy() || m_destroyed)
    {
        Log::warning(std::string("Sequence '") + std::string(name) + "' not started: its object '" +
                     (m_gameObject ? m_gameObject->name() : std::string("?")) + "' is inactive");
        return;
    }
    engine().sequences().start(*this, name, std::move(seq));
}

void Component::stopSequence(std::string_view name)
{
    if (m_gameObject) engine().sequences().stop(*this, name);
}

void Component::stopAllSequences()
{
    if (m_gameObject) engine().sequences().stopAll(*this);
}

bool Component::isSequenceRunning(std::string_view name) const
{
    return m_gameObject && engine().sequences().runningCount(*this, name) > 0;
}

const char* typeNameOf(const std::type_info& type)
{
    // Only logs and dumps ask, so a map lookup is fine.
    static std::map<std::type_index, std::string> names;
    const std::type_index key(type);
    auto it = names.find(key);
    if (it == names.end())
    {
        int status = 0;
        char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        std::string n = (status == 0 && d) ? d : type.name();
        // The demangler allocates with malloc, so its buffer is freed here, after the text was
        // copied; on failure this frees null, which does nothing.
        std::free(d);
        // Bare class names: the game's types live in the global namespace, tests' in anonymous ones.
        if (n.find('<') == std::string::npos)
            if (const size_t colons = n.rfind("::"); colons != std::string::npos) n = n.substr(colons + 2);
        it = names.emplace(key, std::move(n)).first;
    }
    // Map nodes stay put as types are added, so the pointer remains valid for later callers.
    return it->second.c_str();
}

GameObject* gameObjectOf(const RefBase& ref)
{
    // Null for a dead reference and also for a target that is not a component.
    auto* c = dynamic_cast<Component*>(ref.getObject());
    return c ? &c->gameObject() : nullptr;
}

const char* Component::typeName() const
{
    return typeNameOf(typeid(*this));
}

} // namespace pm
