#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Core {
class Moveable;
}
namespace PelkUtils::Depth {
class Layer;
}

namespace PelkPlayset::Sockets {

class Socket;

// The piece's side of the socket relation, on the piece's object: the socket it sits in (none while loose) and the
// piece's own events of each attach and detach. Only a socket's attach and detach change Socket.
class Socketable : public Engine::Behaviour {
public:
    using Notification = Engine::EventSink<Sockets::Socket*, Socketable*>;

    // (the socket, this socketable). During OnWillAttach Socket is still the old value (none); during
    // OnWillDetach it still names the socket.
    Notification OnWillAttach() { return m_OnWillAttach; }
    Notification OnDidAttach() { return m_OnDidAttach; }
    Notification OnWillDetach() { return m_OnWillDetach; }
    Notification OnDidDetach() { return m_OnDidDetach; }

    Sockets::Socket* Socket() const { return m_Socket.Get(); }
    // The outermost socketable of the nesting: from this one, while its socket is live and owned by a piece with a
    // live socketable, that piece's socketable.
    Socketable* Root();
    // The components on the piece's object, found on first use.
    Core::Moveable* Moveable();
    PelkUtils::Depth::Layer* Layer();

private:
    ENGINE_TYPE_ACCESS(Socketable);
    friend class Sockets::Socket;
    using SocketEvent = Engine::Event<Sockets::Socket*, Socketable*>;

    // Raise the event, then set Socket (will-attach: to the socket; will-detach: to none); or set it, then raise.
    void NotifyWillAttach(Sockets::Socket* socket);
    void NotifyDidAttach(Sockets::Socket* socket);
    void NotifyWillDetach(Sockets::Socket* socket);
    void NotifyDidDetach(Sockets::Socket* socket);

    SocketEvent m_OnWillAttach;
    SocketEvent m_OnDidAttach;
    SocketEvent m_OnWillDetach;
    SocketEvent m_OnDidDetach;
    Engine::Ref<Sockets::Socket> m_Socket;
    Engine::Ref<PelkUtils::Depth::Layer> m_Layer;
    Engine::Ref<Core::Moveable> m_Moveable;
};

} // namespace PelkPlayset::Sockets
