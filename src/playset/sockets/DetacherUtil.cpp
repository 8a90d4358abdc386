/*
 * Detaches first and asks the manager second, so the acceptors judge a piece that is already
 * loose; a null socket skips only the detaching.
 */
#include "src/playset/sockets/DetacherUtil.h"

#include "src/playset/sockets/Socket.h"
#include "src/playset/sockets/SocketManager.h"

namespace PelkPlayset::Sockets {

void DetacherUtil::Detach(Socket* socket, ISocketable* piece) {
    if (socket) socket->Detach(piece);
    if (!piece) return;
    SocketManager* manager = SocketManager::Instance();
    if (Socket* home = manager ? manager->FindAcceptingSocket(piece) : nullptr) home->Attach(piece);
}

} // namespace PelkPlayset::Sockets
