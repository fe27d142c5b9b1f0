// Listener lists of UI controls (a button's onClick, a toggle's onValueChanged).
// Invoking is safe against listeners that add or remove listeners: those added during a
// call wait for the next invoke, those removed are skipped. A copied control (instantiate)
// starts with no listeners; wire clones in code, as the originals were.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/scene/object.h"

namespace pm {

template <class... Args> class UiEvent
{
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint32_t;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    ListenerId addListener(Listener listener)
    {
        m_entries.push_back(std::make_unique<Entry>(Entry{std::move(listener), ++m_lastId, false}));
        return m_lastId;
    }

    // Binds a handler that takes an index, as in addListener(this, &Shop::ButtonCallback, 2).
    // When the target is a scene object or component, a destroyed target is skipped.
    template <class T>
    requires(sizeof...(Args) == 0) ListenerId addListener(T* target, void (T::*method)(int), int index)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return addListener([ref = Ref<T>(target), method, index] {
                if (T* t = ref.get()) (t->*method)(index);
            });
        else
            return addListener([target, method, index] { (target->*method)(index); });
    }
    template <class F>
    requires(sizeof...(Args) == 0 && std::is_invocable_v<F, int>) ListenerId addListener(F handler, int index)
    {
        return addListener([handler = std::move(handler), index] { handler(index); });
    }

    void removeListener(ListenerId id)
    {
        for (auto& e : m_entries)
            if (e->id == id) e->removed = true;
        compact();
    }
    void removeAllListeners()
    {
        for (auto& e : m_entries)
            e->removed = true;
        compact();
    }
    size_t listenerCount() const
    {
        size_t n = 0;
        for (const auto& e : m_entries)
            n += e->removed ? 0 : 1;
        return n;
    }

    void invoke(Args... args)
    {
        // A throwing listener must not leave the list locked against compaction.
        struct Lock
        {
            UiEvent& event;
            explicit Lock(UiEvent& e) : event(e) { ++event.m_invoking; }
            ~Lock()
            {
                --event.m_invoking;
                event.compact();
            }
        } lock(*this);
        const size_t count = m_entries.size();
        for (size_t i = 0; i < count; ++i)
        {
            // Entries live behind pointers and are only erased outside invoke, so the one
            // running stays put even if a listener adds more.
            Entry* e = m_entries[i].get();
            if (!e->removed) e->listener(args...);
        }
    }

private:
    struct Entry
    {
        Listener listener;
        ListenerId id;
        bool removed;
    };

    void compact()
    {
        if (m_invoking > 0) return;
        std::erase_if(m_entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }

    std::vector<std::unique_ptr<Entry>> m_entries;
    ListenerId m_lastId = 0;
    int m_invoking = 0;
};

} // namespace pm
