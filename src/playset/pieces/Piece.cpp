/*
 * Resolves the components behind a piece's contracts, each getter filling its own reference when
 * that reads as null and returning it, so the getters need no set order. A component destroyed
 * after it was found is looked up afresh.
 */
#include "src/playset/pieces/Piece.h"

#include "src/playset/core/Alignable.h"
#include "src/playset/core/Grabbable.h"
#include "src/playset/core/Moveable.h"
#include "src/playset/sockets/Socket.h"
#include "src/playset/sockets/Socketable.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

// The moveable and socketable references are not registered as fields; they only cache what sits
// on the same object.
ENGINE_TYPE(PelkPlayset::Pieces::Piece, "PelkPlayset.Pieces.Piece") {
    type.Base<Engine::Behaviour>()
        .Field("m_Alignable", &Self::m_Alignable)
        .Field("m_Grabbable", &Self::m_Grabbable)
        .Field("m_Mass", &Self::m_Mass)
        .Field("m_Socket", &Self::m_Socket);
}

namespace PelkPlayset::Pieces {

Core::Moveable* Piece::Moveable() {
    if (!m_Moveable) m_Moveable = GetComponent<Core::Moveable>();
    return m_Moveable.Get();
}

Sockets::Socketable* Piece::Socketable() {
    if (!m_Socketable) m_Socketable = GetComponent<Sockets::Socketable>();
    return m_Socketable.Get();
}

Sockets::Socket* Piece::Socket() {
    // False passes over inactive children, so a socket on one is found only after it becomes
    // active.
    if (!m_Socket) m_Socket = GetComponentInChildren<Sockets::Socket>(false);
    return m_Socket.Get();
}

Core::Alignable* Piece::Alignable() {
    if (!m_Alignable) m_Alignable = GetComponentInChildren<Core::Alignable>(false);
    return m_Alignable.Get();
}

Core::Grabbable* Piece::Grabbable() {
    if (!m_Grabbable) m_Grabbable = GetComponentInChildren<Core::Grabbable>(false);
    return m_Grabbable.Get();
}

} // namespace PelkPlayset::Pieces
