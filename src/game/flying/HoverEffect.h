#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}

namespace Aerivo::Flying {

// A gentle wobble along the object's world up: one sine period after another, each with a fresh random amount.
// The first period has no amount, so the wobble starts after one full period.
class HoverEffect : public Engine::Behaviour {
public:
    Engine::Transform* Transform();
    Engine::Vector3 OriginalPosition() const { return m_OriginalPosition; }
    // The phase, in radians.
    float CurrentValue() const { return m_CurrentValue; }
    float CurrentHoverAmount() const { return m_CurrentHoverAmount; }
    // A random amount between the minimum and the maximum.
    void RandomizeHoverAmount();

protected:
    void Start() override;
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(HoverEffect);

    float m_Frequency = 1.0f;
    float m_AmountMin = 0.2f;
    float m_AmountMax = 0.4f;
    bool m_RandomStartSineValue = false;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Vector3 m_OriginalPosition;
    float m_CurrentValue = 0.0f;
    float m_CurrentHoverAmount = 0.0f;
};

} // namespace Aerivo::Flying
