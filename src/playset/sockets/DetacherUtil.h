#pragma once

namespace PelkPlayset::Sockets {

class ISocketable;
class Socket;

// Lets a piece go and re-homes it.
class DetacherUtil {
public:
    // The socket detaches the piece (nothing when it does not hold it, or is none); then the piece goes to the
    // first live socket the scene's acceptors offer, or stays loose at the scene root when none does (or there is
    // no socket manager).
    static void Detach(Socket* socket, ISocketable* piece);
};

} // namespace PelkPlayset::Sockets
