#pragma once

#include "src/playset/core/ContractLookup.h"
#include "src/playset/sockets/ISocket.h"

namespace PelkPlayset::Sockets {

// The socket of any item through ISocket; none (0 for the counts) for anything else.
class SocketUtil {
public:
    template <class T> static Sockets::Socket* GetSocket(T* item) {
        ISocket* owner = Core::ContractLookup::As<ISocket>(item);
        return owner ? owner->Socket() : nullptr;
    }
    template <class T> static int GetNestedChildCount(T* item) { return CountOf(GetSocket(item)); }
    template <class T> static float GetNestedChildMass(T* item) { return MassOf(GetSocket(item)); }

private:
    static int CountOf(const Sockets::Socket* socket);
    static float MassOf(const Sockets::Socket* socket);
};

} // namespace PelkPlayset::Sockets
