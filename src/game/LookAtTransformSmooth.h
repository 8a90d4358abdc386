/*
 * Declares a component that keeps a target and an easing rate and does its turning in Update. The
 * target can be changed or cleared at run time.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo {

// Eases its up direction toward another object, in the xy plane.
class LookAtTransformSmooth : public Engine::Behaviour {
public:
    Engine::Transform* LookAtTransform() const { return m_LookAtTransform.Get(); }
    void SetLookAtTransform(Engine::Transform* target) { m_LookAtTransform = target; }

protected:
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(LookAtTransformSmooth);

    Engine::Ref<Engine::Transform> m_LookAtTransform;
    // A rate per second: at 1, a frame of 0.02 s blends in 2 percent.
    float m_Ease = 1.0f;
    // Filled by the first update that has a target.
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo
