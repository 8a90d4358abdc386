/*
 * Runs one pooled note through its life. OnDepool resets the state left from the previous use,
 * ShootMusicNote then places the note and sets its velocity, and Update moves it, slows it and
 * scales it until m_Duration has passed. ReturnToPool finds the pool through the emitter manager,
 * or ends the note directly when there is none. m_CurrentTime drives both the scale and the end of
 * the life, so it has to be reset before each launch.
 */
#include "src/game/interactive/MusicNoteObject.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/MusicNoteEmitterManager.h"
#include "src/game/interactive/MusicNotePool.h"
#include "src/mesh/MeshAnimationSource.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

#include <cmath>
#include <string>

ENGINE_TYPE(Aerivo::Interactive::MusicNoteObject, "Aerivo.Interactive.MusicNoteObject") {
    type.Base<Engine::Behaviour>()
        .Field("m_SpeedDamperX", &Self::m_SpeedDamperX)
        .Field("m_SpeedDamperY", &Self::m_SpeedDamperY)
        .Field("m_MinSpawnSpeed", &Self::m_MinSpawnSpeed)
        .Field("m_MaxSpawnSpeed", &Self::m_MaxSpawnSpeed)
        .Field("m_Duration", &Self::m_Duration)
        .Field("m_MinScale", &Self::m_MinScale)
        .Field("m_MusicNoteEmittorManager", &Self::m_MusicNoteEmittorManager)
        .Field("m_MeshAnimatorMultiplexer", &Self::m_MeshAnimatorMultiplexer)
        .Field("m_AddPlaneVelocity", &Self::m_AddPlaneVelocity)
        .Field("m_AddPlaneVelocityPercent", &Self::m_AddPlaneVelocityPercent);
}

namespace Aerivo::Interactive {

Engine::Transform* MusicNoteObject::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

MusicNoteEmitterManager* MusicNoteObject::MusicNoteEmittorManager() {
    if (!m_MusicNoteEmittorManager) m_MusicNoteEmittorManager = GetComponentInParent<MusicNoteEmitterManager>(true);
    return m_MusicNoteEmittorManager.Get();
}

void MusicNoteObject::SetMusicNoteEmittorManager(MusicNoteEmitterManager* manager) {
    m_MusicNoteEmittorManager = manager;
}

PelkMesh::MeshAnimatorMultiplexer* MusicNoteObject::MeshAnimatorMultiplexer() {
    if (!m_MeshAnimatorMultiplexer)
        m_MeshAnimatorMultiplexer = GetComponentInChildren<PelkMesh::MeshAnimatorMultiplexer>(true);
    return m_MeshAnimatorMultiplexer.Get();
}

int MusicNoteObject::AmountOfPossibleNotes() {
    // Negative means not counted yet. With no source at all the result is itself -1, so the count
    // is repeated on every call; from one source up it is kept.
    if (m_AmountOfPossibleNotes < 0) {
        PelkMesh::MeshAnimatorMultiplexer* multiplexer = MeshAnimatorMultiplexer();
        const int sources =
            multiplexer
                ? static_cast<int>(
                      multiplexer->GetGameObject()->GetComponentsInChildren<PelkMesh::MeshAnimationSource>(true).size())
                : 0;
        m_AmountOfPossibleNotes = sources - 1;
    }
    return m_AmountOfPossibleNotes;
}

void MusicNoteObject::OnDepool(PelkUtils::IComponentPool*) {
    GetGameObject()->SetActive(true);
    // With fewer than two shapes the draw gives 0.
    const int shape = Engine::Random::Range(0, AmountOfPossibleNotes());
    if (PelkMesh::MeshAnimatorMultiplexer* multiplexer = MeshAnimatorMultiplexer()) {
        // A key without an animator leaves the shape as it was.
        if (PelkMesh::MeshAnimator* animator = multiplexer->GetAnimator(NoteKeyPrefix + std::to_string(shape)))
            multiplexer->Solo(animator);
    }
    // The note is reused, so without this reset it would still hold its old age and go straight
    // back to the pool on its next update.
    m_CurrentTime = 0.0f;
    Transform()->SetLocalScale(Engine::Vector3(m_MinScale, m_MinScale, 1.0f));
}

void MusicNoteObject::ShootMusicNote(const Engine::Vector3& position, const Engine::Vector3& direction) {
    Transform()->SetPosition(position);
    // The direction's length does not matter, only its heading; the speed is drawn anew for each
    // launch.
    m_Velocity = direction.Normalized() * Engine::Random::Range(m_MinSpawnSpeed, m_MaxSpawnSpeed);
    if (m_AddPlaneVelocity) {
        // Carries over part of the plane's motion so that the note does not fall straight behind.
        // At the default 0.8 a plane moving at (10, 0) adds (8, 0) to the launch velocity.
        if (Flying::PlaneController* plane = Flying::PlaneController::Current())
            m_Velocity += Engine::Vector3(plane->ActualVelocity()) * m_AddPlaneVelocityPercent;
    }
    GetGameObject()->SetActive(true);
}

void MusicNoteObject::Update() {
    const float dt = Engine::Time::DeltaTime();
    Engine::Transform* transform = Transform();
    transform->SetPosition(transform->Position() + m_Velocity * dt);
    // Each axis relaxes toward its damper share of itself; a z speed dies out.
    const Engine::Vector3 target(m_SpeedDamperX * m_Velocity.x, m_SpeedDamperY * m_Velocity.y, 0.0f);
    // With a damper of 0.9 an axis loses a tenth of its speed per second: at speed 10 and a 0.02
    // second frame the target is 9 and the speed drops to 9.98. The z target is 0, so a z speed of
    // 10 drops to 9.8 in the same frame.
    m_Velocity += (target - m_Velocity) * dt;
    m_CurrentTime += dt;
    // A note without a life goes back at once rather than taking a scale of 0 / 0.
    if (m_Duration <= 0.0f) {
        ReturnToPool();
        return;
    }
    // Half a sine wave over the life. With a minimum of 0.2 and a duration of 2, the scale is 0.2
    // at the start, about 0.77 after half a second, 1 after one second and 0.2 again at the end.
    const float s = m_MinScale + std::sin(m_CurrentTime * Engine::Mathf::PI / m_Duration) * (1.0f - m_MinScale);
    transform->SetLocalScale(Engine::Vector3(s, s, 1.0f));
    if (m_CurrentTime >= m_Duration) ReturnToPool();
}

// The pool is looked up at the moment of return, so a manager or pool changed during the note's
// life is the one that counts.
void MusicNoteObject::ReturnToPool() {
    MusicNoteEmitterManager* manager = MusicNoteEmittorManager();
    MusicNotePool* pool = manager ? manager->GetMusicNotePool() : nullptr;
    if (pool)
        pool->Repool(this);
    else
        OnRepool(nullptr); // no pool to go back to: it still ends
}

void MusicNoteObject::OnRepool(PelkUtils::IComponentPool*) {
    GetGameObject()->SetActive(false);
}

} // namespace Aerivo::Interactive
