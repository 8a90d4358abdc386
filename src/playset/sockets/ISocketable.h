#pragma once

#include "src/playset/core/IMass.h"
#include "src/playset/core/IMoveable.h"

namespace PelkPlayset::Sockets {

class Socketable;

// What can sit in a socket (a piece): it moves through its Moveable and weighs its Mass. Every socket event
// carries the piece as an ISocketable.
class ISocketable : public virtual Core::IMoveable, public virtual Core::IMass {
public:
    virtual Sockets::Socketable* Socketable() = 0;
};

} // namespace PelkPlayset::Sockets
