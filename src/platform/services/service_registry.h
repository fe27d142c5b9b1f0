// The engine's service registry: one instance per service interface, swappable so
// that tests install recording fakes where the game would reach a platform service.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace pm {

class ServiceRegistry
{
public:
    // Installs `service` for interface I, replacing any earlier one; returns it.
    template <class I> I& provide(std::shared_ptr<I> service)
    {
        I& ref = *service;
        m_services[std::type_index(typeid(I))] = std::move(service);
        return ref;
    }
    template <class I, class Impl, class... Args> Impl& emplace(Args&&... args)
    {
        auto s = std::make_shared<Impl>(std::forward<Args>(args)...);
        Impl& ref = *s;
        provide<I>(std::move(s));
        return ref;
    }
    // The service for interface I, or nullptr when none is installed.
    template <class I> I* find() const
    {
        auto it = m_services.find(std::type_index(typeid(I)));
        return it == m_services.end() ? nullptr : static_cast<I*>(it->second.get());
    }
    template <class I> void remove() { m_services.erase(std::type_index(typeid(I))); }
    void clear() { m_services.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_services;
};

} // namespace pm
