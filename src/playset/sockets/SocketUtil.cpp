/*
 * Reads the nested totals that a socket already keeps, so each query costs no walk through the
 * pieces.
 */
#include "src/playset/sockets/SocketUtil.h"

#include "src/playset/sockets/Socket.h"

namespace PelkPlayset::Sockets {

int SocketUtil::CountOf(const Sockets::Socket* socket) {
    return socket ? socket->NestedChildCount() : 0;
}

float SocketUtil::MassOf(const Sockets::Socket* socket) {
    return socket ? socket->NestedChildMass() : 0.0f;
}

} // namespace PelkPlayset::Sockets
