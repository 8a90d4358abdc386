#pragma once

#include "src/game/flying/IShootable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkMesh {
class MeshAnimator;
class MeshAnimatorMultiplexer;
} // namespace PelkMesh
namespace PelkUtils {
class BounceScaleBehaviour;
}

namespace Aerivo::Interactive {

// A cloud creature that flinches when the plane's bullets hit it: a squash and its "Hit" animation, from frame 18,
// then back to "Idle" once that shows frame 39 or ends. A hit while it flinches changes nothing. Without a "Hit"
// animation to wait for (no multiplexer among its children, or none keyed "Hit") a hit only squashes it.
class CloudMonster : public Engine::Behaviour, public Aerivo::Flying::IShootable {
    ENGINE_TYPE_ACCESS(CloudMonster);

public:
    enum class CloudMonsterState { Unknown = 0, Idle = 1, Hit = 2 };

    static constexpr const char* ANIM_IDLE = "Idle";
    static constexpr const char* ANIM_HIT = "Hit";
    static constexpr int HitStartFrame = 18;
    static constexpr int HitEndFrame = 39;
    // The squash added when the cloud has none of its own.
    static constexpr float SquashAmplitudeInPercent = 10.0f;
    static constexpr float SquashStrength = 0.2f;
    static constexpr float SquashDamping = 0.2f;
    static constexpr int SquashDurationInFrames = 60;

    // The squash on the object or its children, else one added to the object.
    virtual PelkUtils::BounceScaleBehaviour* Bounce();
    virtual PelkMesh::MeshAnimatorMultiplexer* Mux();
    virtual CloudMonsterState State() const { return m_State; }
    // Entering a state plays its animation; setting the present state does nothing.
    virtual void SetState(CloudMonsterState state);
    Engine::Transform* Transform() override;
    virtual void Reset() {}

    void OnShotHit(Aerivo::Flying::Bullet* bullet) override;
    void OnMeshAnimatorPlay(PelkMesh::MeshAnimator* animator);
    void OnMeshAnimatorJump(PelkMesh::MeshAnimator* animator);
    void OnMeshAnimatorStop(PelkMesh::MeshAnimator* animator);

protected:
    void Start() override;

private:
    PelkMesh::MeshAnimator* Animator(const char* key);

    Engine::Ref<PelkUtils::BounceScaleBehaviour> m_Bounce;
    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_Mux;
    CloudMonsterState m_State = CloudMonsterState::Unknown;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Interactive
