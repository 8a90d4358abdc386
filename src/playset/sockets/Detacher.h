#pragma once

#include "src/touch/Touch.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace PelkPlayset::Core {
class Grabbable;
}

namespace PelkPlayset::Sockets {

class ISocketable;
class Socket;

// What the detachers share: the socket they watch and the grab and release handlers they put on each piece that
// attaches to it while they are enabled, taken off again when it leaves while they are enabled. Disabling a detacher
// leaves its handlers on the pieces it equipped, and those go on calling it; a destroyed one is never called.
// Which piece leaves and where it goes is each kind's own affair, through DetacherUtil::Detach.
class Detacher : public Engine::Behaviour {
public:
    // The authored socket, else the first on this object or above (then kept).
    Sockets::Socket* Socket();

protected:
    // Which of the two handlers the kind puts on its pieces.
    Detacher(bool handlesGrab, bool handlesRelease) : m_HandlesGrab(handlesGrab), m_HandlesRelease(handlesRelease) {}

    void OnEnable() override;
    void OnDisable() override;

    virtual void PieceGrabbed(Core::Grabbable* grabbable, PelkTouch::TouchPtr touch);
    virtual void PieceReleased(Core::Grabbable* grabbable, PelkTouch::TouchPtr touch);
    // The piece a handler acts on: the first socketable on the grabbable's object or above; none without one.
    static ISocketable* PieceOf(Core::Grabbable* grabbable);
    // Whether the piece still sits in the socket.
    static bool Holds(Sockets::Socket* socket, ISocketable* piece);

    Engine::Ref<Sockets::Socket> m_Socket;

private:
    void SocketDidAttach(Sockets::Socket* socket, ISocketable* piece);
    void SocketDidDetach(Sockets::Socket* socket, ISocketable* piece);
    void Unwatch(Sockets::Socket* socket);

    bool m_HandlesGrab;
    bool m_HandlesRelease;
};

} // namespace PelkPlayset::Sockets
