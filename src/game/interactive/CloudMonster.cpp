/*
 * Switches a cloud between an idle and a flinching state, driven by bullets on one side and by
 * animation callbacks on the other. OnShotHit enters Hit through SetState, which squashes the
 * cloud and plays the hit animation. Start hangs an observer on each animator of the multiplexer,
 * and the jump and stop notices from these bring the cloud back to Idle. Both sides meet in
 * m_State, which SetState changes before it plays anything.
 */
#include "src/game/interactive/CloudMonster.h"

#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/mesh/MeshAnimatorObserver.h"
#include "src/utils/BounceScaleBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::CloudMonster::CloudMonsterState, "Aerivo.Interactive.CloudMonster.CloudMonsterState") {
    type.Value("Unknown", Self::Unknown).Value("Idle", Self::Idle).Value("Hit", Self::Hit);
}

ENGINE_TYPE(Aerivo::Interactive::CloudMonster, "Aerivo.Interactive.CloudMonster") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Interactive {

// The tuning constants go only onto a squash created here; one found on the object or a child
// keeps its own settings.
PelkUtils::BounceScaleBehaviour* CloudMonster::Bounce() {
    if (!m_Bounce) m_Bounce = GetComponentInChildren<PelkUtils::BounceScaleBehaviour>(true);
    if (!m_Bounce) {
        auto* bounce = GetGameObject()->AddComponent<PelkUtils::BounceScaleBehaviour>();
        bounce->AmplitudeInPercent = SquashAmplitudeInPercent;
        bounce->Strength = SquashStrength;
        bounce->Damping = SquashDamping;
        bounce->DurationInFrames = SquashDurationInFrames;
        m_Bounce = bounce;
    }
    return m_Bounce.Get();
}

PelkMesh::MeshAnimatorMultiplexer* CloudMonster::Mux() {
    if (!m_Mux) m_Mux = GetComponentInChildren<PelkMesh::MeshAnimatorMultiplexer>(true);
    return m_Mux.Get();
}

Engine::Transform* CloudMonster::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

PelkMesh::MeshAnimator* CloudMonster::Animator(const char* key) {
    PelkMesh::MeshAnimatorMultiplexer* mux = Mux();
    return mux ? mux->GetAnimator(key) : nullptr;
}

void CloudMonster::Start() {
    if (PelkMesh::MeshAnimatorMultiplexer* mux = Mux()) {
        // The delegates hold this reference and test it first, so a notice that comes after the
        // monster is gone is dropped.
        const Engine::Ref<CloudMonster> self = this;
        for (const Engine::Ref<PelkMesh::MeshAnimator>& animator : mux->Animators()) {
            if (!animator) continue;
            auto* observer = animator->GetGameObject()->AddComponent<PelkMesh::MeshAnimatorObserver>();
            observer->SetPlayDelegate([self](PelkMesh::MeshAnimator* a) {
                if (self) self->OnMeshAnimatorPlay(a);
            });
            observer->SetJumpDelegate([self](PelkMesh::MeshAnimator* a) {
                if (self) self->OnMeshAnimatorJump(a);
            });
            observer->SetStopDelegate([self](PelkMesh::MeshAnimator* a) {
                if (self) self->OnMeshAnimatorStop(a);
            });
        }
    }
    // A hit taken before Start has already left Unknown and is not overwritten here.
    if (m_State == CloudMonsterState::Unknown) SetState(CloudMonsterState::Idle);
}

void CloudMonster::SetState(CloudMonsterState state) {
    if (state == m_State) return;
    // Stored before any Play call: if starting one animation makes another report a stop, the
    // handlers below already see the new state and do not switch again.
    m_State = state;
    switch (state) {
        case CloudMonsterState::Hit: {
            if (PelkUtils::BounceScaleBehaviour* bounce = Bounce()) bounce->Trigger();
            PelkMesh::MeshAnimator* hit = Animator(ANIM_HIT);
            if (!hit) {
                // Nothing would ever report the end of the flinch: the squash is all of it.
                SetState(CloudMonsterState::Idle);
                return;
            }
            Mux()->Play(hit, HitStartFrame);
            break;
        }
        case CloudMonsterState::Idle:
            if (PelkMesh::MeshAnimatorMultiplexer* mux = Mux()) mux->Play(Animator(ANIM_IDLE), 0);
            break;
        case CloudMonsterState::Unknown:
            break;
    }
}

void CloudMonster::OnShotHit(Aerivo::Flying::Bullet*) {
    SetState(CloudMonsterState::Hit);
}

void CloudMonster::OnMeshAnimatorPlay(PelkMesh::MeshAnimator*) {}

void CloudMonster::OnMeshAnimatorJump(PelkMesh::MeshAnimator* animator) {
    // Frame 39 is matched exactly. If playback never jumps to it, the stop handler ends the flinch
    // instead.
    if (m_State == CloudMonsterState::Hit && animator && animator->CurrentIndex() == HitEndFrame)
        SetState(CloudMonsterState::Idle);
}

void CloudMonster::OnMeshAnimatorStop(PelkMesh::MeshAnimator* animator) {
    // A stop part-way through the animation leaves the state at Hit; only a completed run counts.
    if (m_State == CloudMonsterState::Hit && animator && animator->IsComplete()) SetState(CloudMonsterState::Idle);
}

} // namespace Aerivo::Interactive
