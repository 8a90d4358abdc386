#pragma once

#include "src/playset/core/IMass.h"
#include "src/playset/core/MotionMath.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector2.h"

#include <algorithm>
#include <cmath>

namespace PelkPlayset::Core {

// What Rotatable, Scaleable and Stretchable share: a component over its object's own transform, integrated per
// step, with a mass that forces are divided by. Each registers m_Mass in its own field order.
class DegreeOfFreedom : public Engine::Behaviour, public IMass {
public:
    static constexpr float MIN_MASS = 0.1f;

    float Mass() const override { return m_Mass; }
    // Never stores less than MIN_MASS.
    void SetMass(float mass) { m_Mass = std::max(MIN_MASS, mass); }
    // What forces divide by: an authored mass of 0 or not a number would send infinities into the transform, so it
    // counts as MIN_MASS; any other authored value is used as it is.
    float ForceMass() const { return m_Mass == 0.0f || std::isnan(m_Mass) ? MIN_MASS : m_Mass; }

    // World x and y.
    Engine::Vector2 Position() const { return MotionMath::Flat(Transform()->Position()); }
    Engine::Transform* Transform() const { return GetTransform(); }

protected:
    float m_Mass = 0.0f;
};

} // namespace PelkPlayset::Core
