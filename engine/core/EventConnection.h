#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace Engine {

// A copyable reference to one handler registered on an Event. It holds the event's state weakly, so it may
// outlive the event: then it is simply no longer valid.
class EventConnection {
public:
    // What an event exposes to its connections.
    class Source {
    public:
        virtual ~Source() = default;
        virtual bool Disconnect(std::uint64_t id) = 0;
        virtual bool IsConnected(std::uint64_t id) const = 0;
    };

    EventConnection() = default;
    EventConnection(std::weak_ptr<Source> source, std::uint64_t id) : m_Source(std::move(source)), m_Id(id) {}

    // The event is alive and the handler is still registered.
    bool Valid() const {
        auto source = m_Source.lock();
        return source && source->IsConnected(m_Id);
    }

    // Removes the handler; it is not called again, even by a raise in progress. Safe on a dead event.
    void Disconnect() {
        // Cleared first: the handler being removed may own this connection.
        const std::uint64_t id = m_Id;
        if (auto source = std::exchange(m_Source, {}).lock()) source->Disconnect(id);
    }

    bool BelongsTo(const Source* source) const { return source && m_Source.lock().get() == source; }
    std::uint64_t Id() const { return m_Id; }

private:
    std::weak_ptr<Source> m_Source;
    std::uint64_t m_Id = 0;
};

} // namespace Engine
