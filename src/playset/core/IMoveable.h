#pragma once

namespace PelkPlayset::Core {

class Moveable;

// Something that moves through a Moveable (a piece, a rig anchor, a raindrop, ...).
class IMoveable {
public:
    virtual ~IMoveable() = default;
    virtual Core::Moveable* Moveable() = 0;
};

} // namespace PelkPlayset::Core
