#pragma once

#include "engine/core/EventConnection.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// A list of handlers, called in the order they were added. A raise calls the handlers present when it began: a
// handler added during a raise waits for the next one, and a handler removed during a raise (by itself or by
// another handler) is not called by it any more. A member handler of an engine object is never called once that
// object is destroyed, removed or not; any other listener ends its handlers with it through a ScopedConnection. Raises
// may nest, and a handler may even destroy the event. An exception from a handler propagates to the raiser and leaves
// the event consistent. Copying an Event gives an empty one: subscriptions belong to the instance, not to copies
// of its owner. Not thread-safe.
namespace Engine {

template <class... Args> class EventSink;

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    // What the owner hands out to listeners (engine/core/EventSink.h).
    using Sink = EventSink<Args...>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&& other) noexcept : m_State(std::move(other.m_State)) {}
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Clear();
            m_State = std::move(other.m_State);
        }
        return *this;
    }
    ~Event() { Clear(); }

    // Throws ArgumentNullException for an empty handler.
    EventConnection Add(Handler handler) { return Add(nullptr, std::move(handler)); }

    // The owner tags the handler for RemoveAll(owner).
    EventConnection Add(const void* owner, Handler handler) {
        if (!handler) throw ArgumentNullException("Event::Add needs a callable handler.", "handler");
        return Connect(owner, std::move(handler), MemberKey{});
    }

    // Calls owner->member(args...). Throws ArgumentNullException for a null owner or member. An owner that is an
    // engine object is watched: once it is destroyed it is never called, and the next raise drops its handler. Other
    // owners must remove themselves (or keep the connection in a ScopedConnection).
    template <class T, class C>
    requires std::is_base_of_v<C, T> EventConnection Add(T* owner, void (C::*member)(Args...)) {
        CheckMember(owner, member != nullptr);
        return Connect(
            owner, [owner, member](Args... args) { (owner->*member)(std::forward<Args>(args)...); },
            MakeKey(owner, member), EngineObjectOf(owner));
    }

    template <class T, class C>
    requires std::is_base_of_v<C, T> EventConnection Add(const T* owner, void (C::*member)(Args...) const) {
        CheckMember(owner, member != nullptr);
        return Connect(
            owner, [owner, member](Args... args) { (owner->*member)(std::forward<Args>(args)...); },
            MakeKey(owner, member), EngineObjectOf(owner));
    }

    // False when the connection is not (or no longer) one of this event's handlers.
    bool Remove(const EventConnection& connection) {
        if (!m_State || !connection.BelongsTo(m_State.get())) return false;
        return m_State->Disconnect(connection.Id());
    }

    // Removes the most recent registration of owner->member, like removing a delegate.
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    bool Remove(T* owner, void (C::*member)(Args...)) { return m_State && m_State->RemoveLast(MakeKey(owner, member)); }

    template <class T, class C>
    requires std::is_base_of_v<C, T>
    bool Remove(const T* owner, void (C::*member)(Args...) const) {
        return m_State && m_State->RemoveLast(MakeKey(owner, member));
    }

    // Removes every handler added with this owner (as member handler or tagged lambda). Null does nothing.
    void RemoveAll(const void* owner) {
        if (m_State && owner) m_State->RemoveOwner(owner);
    }

    void Clear() {
        if (m_State) m_State->Clear();
    }

    std::size_t Count() const { return m_State ? m_State->Live() : 0; }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) const {
        if (!m_State || m_State->Live() == 0) return;
        // Held for the whole raise: a handler may destroy or move this event.
        std::shared_ptr<State> state = m_State;
        state->Raise(args...);
    }

private:
    // Identifies owner + member registrations; type is null for plain handlers.
    struct MemberKey {
        const void* owner = nullptr;
        const void* type = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        bool operator==(const MemberKey&) const = default;
    };

    template <class M> static constexpr char s_MemberTypeTag = 0;

    template <class M> static MemberKey MakeKey(const void* owner, M member) {
        static_assert(sizeof(M) <= sizeof(MemberKey::bytes), "unexpected member pointer size");
        MemberKey key;
        key.owner = owner;
        key.type = &s_MemberTypeTag<M>;
        std::memcpy(key.bytes.data(), &member, sizeof(M));
        return key;
    }

    // The owner as an engine object (directly or through an interface it implements), whose death a Ref sees; null
    // for other owners.
    template <class T> static Object* EngineObjectOf(T* owner) {
        using Plain = std::remove_const_t<T>;
        if constexpr (std::is_base_of_v<Object, Plain>)
            return const_cast<Plain*>(owner);
        else if constexpr (std::is_polymorphic_v<Plain>)
            return dynamic_cast<Object*>(const_cast<Plain*>(owner));
        else
            return nullptr;
    }

    static void CheckMember(const void* owner, bool hasMember) {
        if (!owner) throw ArgumentNullException("Event::Add needs an owner for a member handler.", "owner");
        if (!hasMember) throw ArgumentNullException("Event::Add needs a member function.", "member");
    }

    struct Slot {
        std::uint64_t id = 0;
        const void* owner = nullptr;
        MemberKey key;
        Handler handler;
        // Set for a member handler of an engine object: the handler ends when the object dies.
        Ref<Object> liveOwner;
        bool watchesOwner = false;
        bool removed = false;
    };

    // Slots are never erased while a raise is running (removal only marks them), so indices and the handler being
    // called stay valid; they are erased once the outermost raise ends.
    class State final : public EventConnection::Source {
    public:
        ~State() override = default;

        std::uint64_t Add(const void* owner, Handler handler, const MemberKey& key, Object* liveOwner) {
            auto slot = std::make_unique<Slot>();
            slot->id = m_NextId++;
            slot->owner = owner;
            slot->key = key;
            slot->handler = std::move(handler);
            slot->liveOwner = liveOwner;
            slot->watchesOwner = liveOwner != nullptr;
            m_Slots.push_back(std::move(slot));
            ++m_Live;
            return m_Slots.back()->id;
        }

        bool Disconnect(std::uint64_t id) override {
            for (auto& slot : m_Slots) {
                if (slot->id == id) return Remove(*slot);
            }
            return false;
        }

        bool IsConnected(std::uint64_t id) const override {
            for (const auto& slot : m_Slots) {
                if (slot->id == id) return !slot->removed;
            }
            return false;
        }

        bool RemoveLast(const MemberKey& key) {
            for (auto it = m_Slots.rbegin(); it != m_Slots.rend(); ++it) {
                if (!(*it)->removed && (*it)->key == key) return Remove(**it);
            }
            return false;
        }

        void RemoveOwner(const void* owner) {
            MarkRemoved([owner](const Slot& slot) { return slot.owner == owner; });
        }

        void Clear() {
            MarkRemoved([](const Slot&) { return true; });
        }

        std::size_t Live() const { return m_Live; }

        void Raise(Args&... args) {
            const std::size_t count = m_Slots.size();
            struct RaiseScope {
                State& state;
                explicit RaiseScope(State& s) : state(s) { ++state.m_Raising; }
                ~RaiseScope() {
                    if (--state.m_Raising == 0 && state.m_Dirty) state.Compact();
                }
            } scope(*this);
            for (std::size_t i = 0; i < count; ++i) {
                // Indexed afresh each time: a handler may add slots and so move the vector's storage.
                Slot& slot = *m_Slots[i];
                if (slot.removed) continue;
                if (slot.watchesOwner && !slot.liveOwner) {
                    Remove(slot);
                    continue;
                }
                slot.handler(args...);
            }
        }

    private:
        bool Remove(Slot& slot) {
            if (slot.removed) return false;
            slot.removed = true;
            --m_Live;
            m_Dirty = true;
            if (m_Raising == 0) Compact();
            return true;
        }

        template <class Predicate> void MarkRemoved(Predicate predicate) {
            bool any = false;
            for (auto& slot : m_Slots) {
                if (!slot->removed && predicate(*slot)) {
                    slot->removed = true;
                    --m_Live;
                    any = true;
                }
            }
            if (any) {
                m_Dirty = true;
                if (m_Raising == 0) Compact();
            }
        }

        void Compact() {
            // Releasing a handler runs the destructors of what it captured, which may call back into this event;
            // counting as a raise makes such calls only mark slots, never erase them under our feet.
            ++m_Raising;
            while (m_Dirty) {
                m_Dirty = false;
                std::size_t kept = 0;
                for (std::size_t i = 0; i < m_Slots.size(); ++i) {
                    if (!m_Slots[i]->removed) std::swap(m_Slots[kept++], m_Slots[i]);
                }
                while (m_Slots.size() > kept && m_Slots.back()->removed) {
                    std::unique_ptr<Slot> released = std::move(m_Slots.back());
                    m_Slots.pop_back();
                }
                if (m_Live != m_Slots.size()) m_Dirty = true;
            }
            --m_Raising;
        }

        std::vector<std::unique_ptr<Slot>> m_Slots;
        std::size_t m_Live = 0;
        std::uint64_t m_NextId = 1;
        int m_Raising = 0;
        bool m_Dirty = false;
    };

    EventConnection Connect(const void* owner, Handler handler, const MemberKey& key, Object* liveOwner = nullptr) {
        if (!m_State) m_State = std::make_shared<State>();
        const std::uint64_t id = m_State->Add(owner, std::move(handler), key, liveOwner);
        return EventConnection(std::weak_ptr<EventConnection::Source>(m_State), id);
    }

    std::shared_ptr<State> m_State;
};

} // namespace Engine
