// The engine's service registry: one instance per service interface, swappable so
// that tests install recording fakes where the game would reach a platform service.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace pm {

namespace service_slots {
// Each interface gets a small number of its own the first time it is named, so finding a
// service (several times a frame) is an index, not a hash of the type's name.
inline std::atomic<size_t> g_next{0};
template <class I> size_t slot()
{
    static const size_t s = g_next.fetch_add(1);
    return s;
}
} // namespace service_slots

class ServiceRegistry
{
public:
    // Installs `service` for interface I, replacing any earlier one; returns it.
    template <class I> I& provide(std::shared_ptr<I> service)
    {
        I& ref = *service;
        const size_t s = service_slots::slot<I>();
        if (s >= m_services.size()) m_services.resize(s + 1);
        m_services[s] = std::move(service);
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
        const size_t s = service_slots::slot<I>();
        return s < m_services.size() ? static_cast<I*>(m_services[s].get()) : nullptr;
    }
    template <class I> void remove()
    {
        if (const size_t s = service_slots::slot<I>(); s < m_services.size()) m_services[s].reset();
    }
    void clear() { m_services.clear(); }

private:
    std::vector<std::shared_ptr<void>> m_services; // by interface slot; empty where none
};

} // namespace pm
