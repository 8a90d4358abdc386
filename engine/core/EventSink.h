#pragma once

#include "engine/core/Event.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace Engine {

// The listening side of an Event: add and remove handlers, never raise or clear. A class exposes its events as
// sinks (`EventSink<Camera*> PreRender() { return m_PreRender; }`) so that only the class raises them. A sink
// refers to its event and is meant to be used at once, not stored.
template <class... Args> class EventSink {
public:
    using Handler = typename Event<Args...>::Handler;

    EventSink(Event<Args...>& event) : m_Event(&event) {}

    EventConnection Add(Handler handler) { return m_Event->Add(std::move(handler)); }
    EventConnection Add(const void* owner, Handler handler) { return m_Event->Add(owner, std::move(handler)); }
    template <class T, class C>
    requires std::is_base_of_v<C, T> EventConnection Add(T* owner, void (C::*member)(Args...)) {
        return m_Event->Add(owner, member);
    }
    template <class T, class C>
    requires std::is_base_of_v<C, T> EventConnection Add(const T* owner, void (C::*member)(Args...) const) {
        return m_Event->Add(owner, member);
    }

    bool Remove(const EventConnection& connection) { return m_Event->Remove(connection); }
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    bool Remove(T* owner, void (C::*member)(Args...)) { return m_Event->Remove(owner, member); }
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    bool Remove(const T* owner, void (C::*member)(Args...) const) { return m_Event->Remove(owner, member); }
    void RemoveAll(const void* owner) { m_Event->RemoveAll(owner); }

    std::size_t Count() const { return m_Event->Count(); }
    bool Empty() const { return m_Event->Empty(); }

private:
    Event<Args...>* m_Event;
};

} // namespace Engine
