#pragma once

#include "engine/core/Ref.h"

namespace PelkPlayset::Sockets {

class ISocketable;
class Socket;

// A rule that re-homes a loose piece, registered with the socket manager; higher priorities are asked first.
class IPieceAcceptor {
public:
    virtual ~IPieceAcceptor() = default;
    virtual int AcceptorPriority() = 0;
    // The socket that takes the piece, or none. A socket destroyed since the acceptor found it reads as none and
    // the next acceptor is asked.
    virtual Engine::Ref<Socket> GetAcceptingSocket(ISocketable* piece) = 0;
};

} // namespace PelkPlayset::Sockets
