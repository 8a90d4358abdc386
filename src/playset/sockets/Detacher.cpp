/*
 * Keeps grab and release handlers on the pieces of a socket. OnEnable subscribes to the socket's
 * attach and detach events; those put the handlers on a piece and take them off, and the handlers
 * reach the derived kind through the virtual PieceGrabbed and PieceReleased.
 */
#include "src/playset/sockets/Detacher.h"

#include "src/playset/core/Grabbable.h"
#include "src/playset/core/GrabbableUtil.h"
#include "src/playset/sockets/ISocketable.h"
#include "src/playset/sockets/Socket.h"
#include "src/playset/sockets/Socketable.h"

#include "engine/core/GameObject.h"

namespace PelkPlayset::Sockets {

using Core::GrabbableUtil;

Socket* Detacher::Socket() {
    if (!m_Socket) m_Socket = GetComponentInParent<Sockets::Socket>();
    return m_Socket.Get();
}

void Detacher::OnEnable() {
    Sockets::Socket* socket = Socket();
    if (!socket) return;
    // Taking the handlers off first keeps them from being registered twice if they are still
    // there.
    Unwatch(socket);
    socket->OnDidAttach().Add(this, &Detacher::SocketDidAttach);
    socket->OnDidDetach().Add(this, &Detacher::SocketDidDetach);
}

void Detacher::OnDisable() {
    if (Sockets::Socket* socket = Socket()) Unwatch(socket);
}

void Detacher::Unwatch(Sockets::Socket* socket) {
    socket->OnDidAttach().Remove(this, &Detacher::SocketDidAttach);
    socket->OnDidDetach().Remove(this, &Detacher::SocketDidDetach);
}

void Detacher::SocketDidAttach(Sockets::Socket*, ISocketable* piece) {
    // A pointer to a virtual member calls the derived kind's override. SocketDidDetach tests the
    // same flags, so it removes just what was added here.
    if (m_HandlesGrab) GrabbableUtil::AddGrabAction(piece, this, &Detacher::PieceGrabbed);
    if (m_HandlesRelease) GrabbableUtil::AddReleaseAction(piece, this, &Detacher::PieceReleased);
}

void Detacher::SocketDidDetach(Sockets::Socket*, ISocketable* piece) {
    if (m_HandlesGrab) GrabbableUtil::RemoveGrabAction(piece, this, &Detacher::PieceGrabbed);
    if (m_HandlesRelease) GrabbableUtil::RemoveReleaseAction(piece, this, &Detacher::PieceReleased);
}

// Empty rather than pure, so a kind overrides just the handler it uses.
void Detacher::PieceGrabbed(Core::Grabbable*, PelkTouch::TouchPtr) {}

void Detacher::PieceReleased(Core::Grabbable*, PelkTouch::TouchPtr) {}

ISocketable* Detacher::PieceOf(Core::Grabbable* grabbable) {
    return grabbable ? grabbable->GetComponentInParent<ISocketable>() : nullptr;
}

bool Detacher::Holds(Sockets::Socket* socket, ISocketable* piece) {
    // Asks the piece which socket it is in instead of searching the contents; a null on either
    // side counts as not held.
    Sockets::Socketable* socketable = piece ? piece->Socketable() : nullptr;
    return socket && socketable && socketable->Socket() == socket;
}

} // namespace PelkPlayset::Sockets
