#pragma once

namespace PelkPlayset::Sockets {

// A per-frame mover of a socket's contents, stepped by the socket manager; higher priorities run first.
class ISocketDriver {
public:
    virtual ~ISocketDriver() = default;
    virtual int DriverPriority() = 0;
    virtual void UpdateDriver() = 0;
};

} // namespace PelkPlayset::Sockets
