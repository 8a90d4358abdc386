#pragma once

#include "engine/core/EventConnection.h"

#include <utility>

namespace Engine {

// Owns a connection and disconnects it when destroyed or reassigned; held by the listener so that its handlers
// go away with it. Safe when the event is destroyed first.
class ScopedConnection {
public:
    ScopedConnection() = default;
    // Adopts the connection, so `ScopedConnection c = event.Add(...)` reads naturally.
    ScopedConnection(EventConnection connection) : m_Connection(std::move(connection)) {}
    ~ScopedConnection() { m_Connection.Disconnect(); }

    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& other) noexcept : m_Connection(std::exchange(other.m_Connection, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            m_Connection.Disconnect();
            m_Connection = std::exchange(other.m_Connection, {});
        }
        return *this;
    }

    bool Valid() const { return m_Connection.Valid(); }
    void Disconnect() { m_Connection.Disconnect(); }
    // Gives up ownership without disconnecting.
    EventConnection Release() { return std::exchange(m_Connection, {}); }

private:
    EventConnection m_Connection;
};

} // namespace Engine
