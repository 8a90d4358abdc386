#include "src/game/flying/trails/SpeedLine.h"

#include "src/game/flying/PlaneController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Trails::SpeedLine, "Aerivo.Flying.Trails.SpeedLine") {
    type.Base<Engine::Behaviour>()
        .Field("TrailPrefab", &Self::m_TrailPrefab)
        .Field("MinSpeed", &Self::m_MinSpeed)
        .Field("MinAltitude", &Self::m_MinAltitude);
}

namespace Aerivo::Flying::Trails {

namespace {
// Without a plane above it only the speed decides.
constexpr float NoPlaneAltitude = 1000.0f;
// A trail goes below 90 % of the minimum speed (0.9 squared).
constexpr float KeepSpeedSqrFraction = 0.81f;
} // namespace

Engine::Transform* SpeedLine::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

PlaneController* SpeedLine::Plane() const {
    return m_Plane.Get();
}

Engine::Vector2 SpeedLine::Position2D() {
    const Engine::Vector3 position = Transform()->Position();
    return Engine::Vector2(position.x, position.y);
}

void SpeedLine::Start() {
    m_LastPosition = Position2D();
    m_Pool = PelkUtils::GameObjectPool::Create(m_TrailPrefab.get(), 1, Transform());
    m_Plane = GetComponentInParent<PlaneController>();
}

void SpeedLine::Update() {
    const float deltaTime = Engine::Time::DeltaTime();
    // A frame of no time has no speed: the test waits for the next frame instead of dividing by zero.
    if (deltaTime > 0.0f) {
        const Engine::Vector2 velocity = (Position2D() - m_LastPosition) * (1.0f / deltaTime);
        const float speedSqr = velocity.SqrMagnitude();
        const float altitude = m_Plane ? m_Plane->Altitude() : NoPlaneAltitude;
        if (speedSqr > m_MinSpeed * m_MinSpeed && altitude > m_MinAltitude) {
            if (!m_ActiveTrail) StartTrail();
        } else if (speedSqr < KeepSpeedSqrFraction * m_MinSpeed * m_MinSpeed && m_ActiveTrail) {
            m_ActiveTrail->Detach(Transform()->Root());
            m_ActiveTrail = nullptr;
        }
    }
    m_LastPosition = Position2D();
}

void SpeedLine::StartTrail() {
    PelkUtils::GameObjectPool* pool = m_Pool.Get();
    Engine::GameObject* instance = pool ? pool->Spawn(Transform()->Position()) : nullptr;
    if (!instance) return;
    IPlaneTrail* trail = instance->GetComponent<IPlaneTrail>();
    if (!trail) {
        // An authoring error: the instance goes back and nothing is attached.
        Engine::Log::Error("A speed line's trail template \"" + instance->Name() + "\" has no plane trail.",
                           GetGameObject());
        pool->Destroy(instance);
        return;
    }
    trail->Initialize(Transform());
    m_ActiveTrail = trail;
}

} // namespace Aerivo::Flying::Trails
