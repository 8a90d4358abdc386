#pragma once

#include "engine/core/math/Vector2.h"

namespace Aerivo::Flying {

// An object that keeps world positions across the floating-origin shift and across sudden moves of a transform
// above it. The world controller calls only Shift; a component about to jump a transform calls PreShift on every
// shiftable below it, moves it, then PostShift on the same objects in the same order.
class IShiftable {
public:
    virtual ~IShiftable() = default;
    // A transform above is about to move suddenly: record what is needed (as a rule the world x and y).
    virtual void PreShift() = 0;
    // The sudden move is over: as a rule, Shift by the current world x, y minus the recorded ones.
    virtual void PostShift() = 0;
    // The world moved by delta: move the object and every world position it keeps by it. An object carried by a
    // tile already moved with it and only corrects the world positions it keeps.
    virtual void Shift(Engine::Vector2 delta) = 0;
};

} // namespace Aerivo::Flying
