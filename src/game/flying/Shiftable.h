#pragma once

#include "src/game/flying/IShiftable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying {

// Keeps an object's world place through the floating-origin shift and through sudden moves above it.
class Shiftable : public Engine::Behaviour, public IShiftable {
public:
    // Records the world x and y.
    void PreShift() override;
    // Shifts by the displacement since PreShift.
    void PostShift() override;
    // Moves the object by delta in world space.
    void Shift(Engine::Vector2 delta) override;
    Engine::Vector2 PreShiftPosition() const { return m_PreShiftPosition; }

private:
    ENGINE_TYPE_ACCESS(Shiftable);

    Engine::Vector2 m_PreShiftPosition;
};

} // namespace Aerivo::Flying
