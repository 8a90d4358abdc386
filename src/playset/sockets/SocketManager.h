#pragma once

#include "src/playset/sockets/IPieceAcceptor.h"
#include "src/playset/sockets/ISocketDriver.h"
#include "src/playset/utils/collections/SortedSet.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Sockets {

class ISocketable;
class Socket;

// The scene's registry of piece acceptors (where a loose piece goes) and socket drivers (the per-frame movers of
// socket contents), each kept in priority order, highest first; and a one-shot delayed call run after each driver
// pass. Members register themselves when enabled and leave when disabled; the manager never owns them, and a
// member must leave before it is destroyed. The playset's frame pipeline calls UpdateDrivers; nothing else steps
// the drivers.
class SocketManager : public Engine::Behaviour {
public:
    class PieceAcceptorRegistry {
    public:
        PieceAcceptorRegistry();
        void Add(IPieceAcceptor* acceptor);
        void Remove(IPieceAcceptor* acceptor);
        // The first live socket an acceptor answers, asking from the highest priority down; none when no
        // acceptor takes the piece.
        Socket* FindAcceptingSocket(ISocketable* piece);
        const Utils::Collections::SortedSet<IPieceAcceptor*>& Acceptors() const { return m_Acceptors; }

    private:
        Utils::Collections::SortedSet<IPieceAcceptor*> m_Acceptors;
    };

    class SocketDriverRegistry {
    public:
        SocketDriverRegistry();
        void Add(ISocketDriver* driver);
        void Remove(ISocketDriver* driver);
        // Each driver's UpdateDriver, highest priority first.
        void UpdateDrivers();
        const Utils::Collections::SortedSet<ISocketDriver*>& Drivers() const { return m_Drivers; }

    private:
        Utils::Collections::SortedSet<ISocketDriver*> m_Drivers;
    };

    SocketManager() = default;
    // A copy starts with empty registries and no delayed call: members register with the live manager.
    SocketManager(const SocketManager& other) : Engine::Behaviour(other) {}

    // The manager created last; while none is held (that one destroyed), the first active one in the scene,
    // kept. None only when the scene holds no active socket manager.
    static SocketManager* Instance();

    // Null and repeated registrations do nothing, as does removing a non-member.
    void AddAcceptor(IPieceAcceptor* acceptor) { m_AcceptorRegistry.Add(acceptor); }
    void RemoveAcceptor(IPieceAcceptor* acceptor) { m_AcceptorRegistry.Remove(acceptor); }
    Socket* FindAcceptingSocket(ISocketable* piece) { return m_AcceptorRegistry.FindAcceptingSocket(piece); }
    void AddDriver(ISocketDriver* driver) { m_DriverRegistry.Add(driver); }
    void RemoveDriver(ISocketDriver* driver) { m_DriverRegistry.Remove(driver); }

    // The socket stage of the frame: every driver, then the delayed call.
    void UpdateDrivers();
    // Actions run once, in subscription order, at the end of the next driver pass (or EnvokeDelayCall), then
    // dropped. One subscribed while the delayed call runs is dropped with it and never runs.
    Engine::EventSink<> DelayCall() { return m_DelayCall; }
    // Runs the delayed call now, if any, and clears it.
    void EnvokeDelayCall();

    PieceAcceptorRegistry& AcceptorRegistry() { return m_AcceptorRegistry; }
    SocketDriverRegistry& DriverRegistry() { return m_DriverRegistry; }

    static void ResetStatics() { s_Instance = nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ENGINE_TYPE_ACCESS(SocketManager);

    static inline Engine::Ref<SocketManager> s_Instance;

    Engine::Event<> m_DelayCall;
    PieceAcceptorRegistry m_AcceptorRegistry;
    SocketDriverRegistry m_DriverRegistry;
};

} // namespace PelkPlayset::Sockets
