/*
 * Holds a piece's link to its socket and raises the piece's own events around each change of that
 * link. Root climbs these links from piece to holder, while the component getters search again
 * whenever their kept reference is empty.
 */
#include "src/playset/sockets/Socketable.h"

#include "src/playset/core/Moveable.h"
#include "src/playset/sockets/Socket.h"
#include "src/utils/depth/Layer.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Sockets::Socketable, "PelkPlayset.Sockets.Socketable") {
    type.Base<Engine::Behaviour>();
}

namespace PelkPlayset::Sockets {

Socketable* Socketable::Root() {
    Socketable* root = this;
    while (Sockets::Socket* socket = root->Socket()) {
        Socketable* holder = socket->Socketable();
        // Ends at a socket without an owning piece, and at one owned by this same piece, which
        // would otherwise loop forever.
        if (!holder || holder == root) break;
        root = holder;
    }
    return root;
}

Core::Moveable* Socketable::Moveable() {
    if (!m_Moveable) m_Moveable = GetComponent<Core::Moveable>();
    return m_Moveable.Get();
}

PelkUtils::Depth::Layer* Socketable::Layer() {
    if (!m_Layer) m_Layer = GetComponent<PelkUtils::Depth::Layer>();
    return m_Layer.Get();
}

void Socketable::NotifyWillAttach(Sockets::Socket* socket) {
    m_OnWillAttach.Raise(socket, this);
    m_Socket = socket;
}

void Socketable::NotifyDidAttach(Sockets::Socket* socket) {
    // Written again before raising, so the event starts with this socket in place even if the link
    // changed after will-attach.
    m_Socket = socket;
    m_OnDidAttach.Raise(socket, this);
}

void Socketable::NotifyWillDetach(Sockets::Socket* socket) {
    m_OnWillDetach.Raise(socket, this);
    m_Socket = nullptr;
}

void Socketable::NotifyDidDetach(Sockets::Socket* socket) {
    m_Socket = nullptr;
    m_OnDidDetach.Raise(socket, this);
}

} // namespace PelkPlayset::Sockets
