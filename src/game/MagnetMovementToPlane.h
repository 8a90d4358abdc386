#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo {

// Pushed away from (or drawn toward) the plane while it is near, and, when set to, flies back to where it started
// once the plane is gone.
class MagnetMovementToPlane : public Engine::Behaviour {
public:
    Engine::Vector3 OriginalPosition() const { return m_OriginalPosition; }
    float InfluenceRadius() const { return m_InfluenceRadius; }

protected:
    void Start() override;
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(MagnetMovementToPlane);

    float m_InfluenceRadius = 2.0f;
    float m_InfluenceRadiusRandomAdder = 0.0f;
    float m_MaxSuckInEase = 3.0f;
    // Units per frame.
    float m_FlyBackMaxSpeed = 0.1f;
    bool m_Repel = true;
    bool m_SetTransformUpToFlyDirection = false;
    bool m_ReturnToOriginalPosition = false;
    Engine::Vector3 m_OriginalPosition;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo
