#pragma once

#include "src/utils/IComponentPoolElement.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}
namespace PelkMesh {
class MeshAnimatorMultiplexer;
}

namespace Aerivo::Interactive {

class MusicNoteEmitterManager;

// One musical note: takes a random shape when it leaves the pool, drifts away slowing down, swells to full size
// at half its life and shrinks back, and returns itself to its emitter's pool when its life is over.
class MusicNoteObject : public Engine::Behaviour, public PelkUtils::IComponentPoolElement {
public:
    // Shapes are the multiplexer's animators keyed by this followed by the shape's number.
    static constexpr const char* NoteKeyPrefix = "Note_";

    float SpeedDamperX() const { return m_SpeedDamperX; }
    void SetSpeedDamperX(float damper) { m_SpeedDamperX = damper; }
    float SpeedDamperY() const { return m_SpeedDamperY; }
    void SetSpeedDamperY(float damper) { m_SpeedDamperY = damper; }
    float MinSpawnSpeed() const { return m_MinSpawnSpeed; }
    void SetMinSpawnSpeed(float speed) { m_MinSpawnSpeed = speed; }
    float MaxSpawnSpeed() const { return m_MaxSpawnSpeed; }
    void SetMaxSpawnSpeed(float speed) { m_MaxSpawnSpeed = speed; }
    float Duration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    float MinScale() const { return m_MinScale; }
    void SetMinScale(float scale) { m_MinScale = scale; }
    Engine::Transform* Transform();
    // The authored manager, else the first on this object or its ancestors.
    MusicNoteEmitterManager* MusicNoteEmittorManager();
    void SetMusicNoteEmittorManager(MusicNoteEmitterManager* manager);
    // The authored multiplexer, else the first on this object or its descendants.
    PelkMesh::MeshAnimatorMultiplexer* MeshAnimatorMultiplexer();
    // Counted once: the animation sources on the multiplexer's object and below, inactive ones included, minus 1.
    int AmountOfPossibleNotes();
    bool AddPlaneVelocity() const { return m_AddPlaneVelocity; }
    void SetAddPlaneVelocity(bool add) { m_AddPlaneVelocity = add; }
    float AddPlaneVelocityPercent() const { return m_AddPlaneVelocityPercent; }
    void SetAddPlaneVelocityPercent(float factor) { m_AddPlaneVelocityPercent = factor; }
    Engine::Vector3 Velocity() const { return m_Velocity; }
    void SetVelocity(const Engine::Vector3& velocity) { m_Velocity = velocity; }
    float CurrentTime() const { return m_CurrentTime; }
    void SetCurrentTime(float seconds) { m_CurrentTime = seconds; }

    // Launches from position along direction (a zero direction gives no launch speed).
    void ShootMusicNote(const Engine::Vector3& position, const Engine::Vector3& direction);

    void OnDepool(PelkUtils::IComponentPool* pool) override;
    void OnRepool(PelkUtils::IComponentPool* pool) override;

protected:
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(MusicNoteObject);

    void ReturnToPool();

    float m_SpeedDamperX = 0.9f;
    float m_SpeedDamperY = 0.9f;
    float m_MinSpawnSpeed = 0.0f;
    float m_MaxSpawnSpeed = 0.0f;
    float m_Duration = 0.0f;
    float m_MinScale = 0.0f;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<MusicNoteEmitterManager> m_MusicNoteEmittorManager;
    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_MeshAnimatorMultiplexer;
    int m_AmountOfPossibleNotes = -1;
    bool m_AddPlaneVelocity = true;
    float m_AddPlaneVelocityPercent = 0.8f;
    Engine::Vector3 m_Velocity;
    float m_CurrentTime = 0.0f;
};

} // namespace Aerivo::Interactive
