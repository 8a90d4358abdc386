#pragma once

#include "src/game/interactive/IInteractiveObjectAction.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Collider2D;
class Transform;
} // namespace Engine
namespace PelkTouch {
class TouchArea;
}
namespace Aerivo::Flying::Trails {
class FlightTrailRenderer;
}

namespace Aerivo::Interactive {

// A star hanging in the sky: a start bursts coloured particles, flings it up and along the plane's motion to fall
// under a light gravity with a streak behind it, and then it pops back into its place, growing from nothing.
class InteractiveObjectStarFallAction : public Engine::Behaviour, public IInteractiveObjectAction {
public:
    // Upward speed every fall starts with, on top of the plane's share.
    static constexpr float LaunchUpSpeed = 4.0f;
    // The regrowth aims past full size so the star snaps up quickly.
    static constexpr float RegrowTarget = 3.0f;
    static constexpr float RegrowRate = 5.0f;

    float ResetTime() const { return m_ResetTime; }
    void SetResetTime(float seconds) { m_ResetTime = seconds; }
    float GravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale) { m_GravityScale = scale; }
    float PlaneVelocityTransferPercent() const { return m_PlaneVelocityTransferPercent; }
    void SetPlaneVelocityTransferPercent(float factor) { m_PlaneVelocityTransferPercent = factor; }
    const Engine::Asset<Engine::GameObject>& ImpactParticlePrefab() const { return m_ImpactParticlePrefab; }
    void SetImpactParticlePrefab(Engine::Asset<Engine::GameObject> prefab) {
        m_ImpactParticlePrefab = std::move(prefab);
    }
    Engine::Color ParticleColor() const { return m_ParticleColor; }
    void SetParticleColor(const Engine::Color& color) { m_ParticleColor = color; }
    Engine::Transform* Transform();
    PelkTouch::TouchArea* TouchArea();
    Engine::Collider2D* Collider();
    // The authored trail, else the one on this object.
    Flying::Trails::FlightTrailRenderer* Trail();
    Engine::Vector3 OriginalPosition() const { return m_OriginalPosition; }
    void SetOriginalPosition(const Engine::Vector3& position) { m_OriginalPosition = position; }
    Engine::Vector3 Velocity() const { return m_Velocity; }
    void SetVelocity(const Engine::Vector3& velocity) { m_Velocity = velocity; }

    // Both forms alike: the fall takes the current plane's velocity.
    void Execute() override;
    void Execute(Flying::PlaneController* planeController) override;
    // Full size and nothing under way.
    void ResetStar();
    Engine::Routine Update_Fall();
    Engine::Routine Update_Reset();

protected:
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectStarFallAction);

    void ClearTrail();

    float m_ResetTime = 1.43f;
    float m_GravityScale = 0.1f;
    float m_PlaneVelocityTransferPercent = 2.43f;
    Engine::Asset<Engine::GameObject> m_ImpactParticlePrefab;
    Engine::Color m_ParticleColor = Engine::Color(1, 1, 1, 1);
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<PelkTouch::TouchArea> m_TouchArea;
    Engine::Ref<Engine::Collider2D> m_Collider;
    Engine::Ref<Flying::Trails::FlightTrailRenderer> m_Trail;
    Engine::Vector3 m_OriginalPosition;
    Engine::Vector3 m_Velocity;
};

} // namespace Aerivo::Interactive
