#pragma once

#include "src/playset/sockets/Detacher.h"

#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Sockets {

// Lets a piece out of the watched socket whenever the finger holding it lets go; the acceptors then say where it
// goes.
class DetachOnRelease : public Detacher {
public:
    DetachOnRelease() : Detacher(false, true) {}

protected:
    void PieceReleased(Core::Grabbable* grabbable, PelkTouch::TouchPtr touch) override;

private:
    ENGINE_TYPE_ACCESS(DetachOnRelease);
};

} // namespace PelkPlayset::Sockets
