#pragma once

#include "src/game/flying/ITravelSpawnable.h"
#include "src/touch/ISingleTouchObserver.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/routine/Routine.h"

#include <functional>

namespace Aerivo::Flying {
class PlaneController;
}

namespace Aerivo::Interactive {

// A tornado's funnel: swallows the plane, lets it spiral up while it shrinks and spins, throws it out of the top
// and hands it back. Motion values are per rendered frame; only the scale blends use the frame's duration.
class TornadoPlaneController : public Engine::Behaviour,
                               public PelkTouch::ISingleTouchObserver,
                               public Flying::ITravelSpawnable {
    ENGINE_TYPE_ACCESS(TornadoPlaneController);

public:
    static constexpr int TouchPriority = 5;

    virtual Engine::Transform* Transform();
    Engine::Transform* PlaneOriginalParent() const { return m_PlaneOriginalParent.Get(); }
    Flying::PlaneController* Plane() const;
    Engine::Vector3 Velocity() const { return m_Velocity; }
    float ReleaseLocalHeight() const { return m_ReleaseLocalHeight; }
    void SetReleaseLocalHeight(float height) { m_ReleaseLocalHeight = height; }
    Engine::Vector3 PushUpForce() const { return m_PushUpForce; }
    void SetPushUpForce(const Engine::Vector3& force) { m_PushUpForce = force; }
    bool PlaneThrown() const { return m_PlaneThrown; }
    Engine::Collider2D* Collider();
    float AccelerationDamper() const { return m_AccelerationDamper; }
    void SetAccelerationDamper(float damper) { m_AccelerationDamper = damper; }
    float MinScale() const { return m_MinScale; }
    void SetMinScale(float scale) { m_MinScale = scale; }

    // Takes the plane over; nothing while a plane is held or when the plane's flight cannot be switched off.
    void Absorb(Flying::PlaneController* plane);
    // Hands the held plane back: scale one, flight on, its old parent, the funnel's trigger on again.
    void Release();

    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    void OnTouchMoved(PelkTouch::Touch& touch) override;
    void OnTouchEnded(PelkTouch::Touch& touch) override;
    void OnTouchCancelled(PelkTouch::Touch& touch) override;

    void OnTravelSpawned(Flying::TravelSpawnController* controller, Flying::TravelSpawnConfig* config) override;
    // Never culled while it holds the plane; otherwise the spawner's own rule.
    std::function<bool(float)> CanBeDistanceCulled() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnDestroy() override;
    // Moves the held plane once per frame.
    Engine::Routine TornadoUpdate();

private:
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Vector3 m_PushUpForce{0.0f, 0.05f, 0.0f};
    float m_ReleaseLocalHeight = 6.5f;
    float m_AccelerationDamper = 0.9f;
    float m_MinScale = 0.75f;
    Engine::Ref<Engine::Collider2D> m_Collider;
    Engine::Ref<Engine::Transform> m_PlaneOriginalParent;
    Engine::Ref<Engine::Behaviour> m_Plane;
    Engine::Vector3 m_Velocity;
    bool m_PlaneThrown = false;
};

} // namespace Aerivo::Interactive
