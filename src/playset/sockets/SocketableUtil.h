#pragma once

#include "src/playset/core/ContractLookup.h"
#include "src/playset/sockets/ISocketable.h"

namespace PelkPlayset::Sockets {

// The socketable of any item through ISocketable; none for anything else.
class SocketableUtil {
public:
    template <class T> static Sockets::Socketable* GetSocketable(T* item) {
        ISocketable* piece = Core::ContractLookup::As<ISocketable>(item);
        return piece ? piece->Socketable() : nullptr;
    }
};

} // namespace PelkPlayset::Sockets
