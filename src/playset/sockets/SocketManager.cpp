/*
 * Keeps acceptors and drivers in two priority-ordered sets and walks them to place a piece or to
 * step a frame. Members may join or leave during a walk, since the set walks a snapshot and skips
 * those that have left. One static reference names the current manager: Awake claims it, OnDestroy
 * gives it up, and Instance searches the scene when it is empty.
 */
#include "src/playset/sockets/SocketManager.h"

#include "src/playset/sockets/Socket.h"
#include "src/playset/utils/collections/PriorityRule.h"

#include "engine/core/ObjectSearch.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Sockets::SocketManager, "PelkPlayset.Sockets.SocketManager") {
    type.Base<Engine::Behaviour>();
}

namespace PelkPlayset::Sockets {

using Utils::Collections::PriorityRule;

ENGINE_STATIC_RESET(SocketManager::ResetStatics);

SocketManager::PieceAcceptorRegistry::PieceAcceptorRegistry()
    : m_Acceptors(PriorityRule::SetOf(&IPieceAcceptor::AcceptorPriority)) {}

void SocketManager::PieceAcceptorRegistry::Add(IPieceAcceptor* acceptor) {
    // Null stops here because ordering the set calls the priority getter through each pointer.
    if (acceptor) m_Acceptors.Add(acceptor);
}

void SocketManager::PieceAcceptorRegistry::Remove(IPieceAcceptor* acceptor) {
    m_Acceptors.Remove(acceptor);
}

Socket* SocketManager::PieceAcceptorRegistry::FindAcceptingSocket(ISocketable* piece) {
    Socket* found = nullptr;
    m_Acceptors.Walk([&](IPieceAcceptor* acceptor) {
        found = acceptor->GetAcceptingSocket(piece).Get();
        // The result tells the walk whether to go on: with priorities 5, 3 and 1, a socket from 3
        // returns false and 1 is not asked.
        return found == nullptr;
    });
    return found;
}

SocketManager::SocketDriverRegistry::SocketDriverRegistry()
    : m_Drivers(PriorityRule::SetOf(&ISocketDriver::DriverPriority)) {}

void SocketManager::SocketDriverRegistry::Add(ISocketDriver* driver) {
    if (driver) m_Drivers.Add(driver);
}

void SocketManager::SocketDriverRegistry::Remove(ISocketDriver* driver) {
    m_Drivers.Remove(driver);
}

void SocketManager::SocketDriverRegistry::UpdateDrivers() {
    m_Drivers.Walk([](ISocketDriver* driver) { driver->UpdateDriver(); });
}

SocketManager* SocketManager::Instance() {
    if (SocketManager* held = s_Instance.Get()) return held;
    s_Instance = Engine::Object::FindObjectOfType<SocketManager>();
    return s_Instance.Get();
}

void SocketManager::UpdateDrivers() {
    m_DriverRegistry.UpdateDrivers();
    EnvokeDelayCall();
}

void SocketManager::EnvokeDelayCall() {
    if (m_DelayCall.Empty()) return;
    m_DelayCall.Raise();
    m_DelayCall.Clear();
}

void SocketManager::Awake() {
    s_Instance = this;
}

void SocketManager::OnDestroy() {
    // A later manager may have claimed the reference in its Awake, and destroying an earlier one
    // must not clear it.
    if (s_Instance.Get() == this) s_Instance = nullptr;
}

} // namespace PelkPlayset::Sockets
