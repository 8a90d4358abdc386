/*
 * When a watched grabbable is let go, finds the piece it belongs to and hands it with the watched
 * socket to DetacherUtil::Detach; a grabbable without a piece is ignored.
 */
#include "src/playset/sockets/DetachOnRelease.h"

#include "src/playset/sockets/DetacherUtil.h"
#include "src/playset/sockets/Socket.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Sockets::DetachOnRelease, "PelkPlayset.Sockets.DetachOnRelease") {
    type.Base<Engine::Behaviour>().Field("m_Socket", &Self::m_Socket);
}

namespace PelkPlayset::Sockets {

void DetachOnRelease::PieceReleased(Core::Grabbable* grabbable, PelkTouch::TouchPtr) {
    if (ISocketable* piece = PieceOf(grabbable)) DetacherUtil::Detach(Socket(), piece);
}

} // namespace PelkPlayset::Sockets
