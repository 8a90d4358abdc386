#pragma once

namespace PelkPlayset::Sockets {

class Socket;

// Something that owns a socket (a piece holding what sits on it, a floor segment).
class ISocket {
public:
    virtual ~ISocket() = default;
    virtual Sockets::Socket* Socket() = 0;
};

} // namespace PelkPlayset::Sockets
