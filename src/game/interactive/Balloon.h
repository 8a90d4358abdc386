#pragma once

#include "src/game/flying/IShootable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkAudio {
class AudioSet;
}
namespace PelkMesh {
class MeshAnimator;
class MeshAnimatorMultiplexer;
} // namespace PelkMesh
namespace PelkTouch {
class Touch;
class TouchArea;
} // namespace PelkTouch

namespace Aerivo::Interactive {

// A balloon in the sky that pops when a bullet hits it, the child taps it or the plane's main collider flies into
// it. A multiplexer among its children switches between its "Idle" and "Hit" animators; the end of "Hit" (or an
// inactive animation object) destroys the balloon.
class Balloon : public Engine::Behaviour, public Aerivo::Flying::IShootable {
    ENGINE_TYPE_ACCESS(Balloon);

public:
    enum class BalloonState { Unknown = 0, Idle = 1, Hit = 2, Die = 3 };

    static constexpr const char* ANIM_LOOP = "Idle";
    static constexpr const char* ANIM_HIT = "Hit";
    static constexpr int TouchPriority = 10;

    PelkAudio::AudioSet* AudioSet();
    PelkMesh::MeshAnimatorMultiplexer* AnimationMux();
    PelkMesh::MeshAnimator* CurrentAnimator() const { return m_CurrentAnimator.Get(); }
    void SetCurrentAnimator(PelkMesh::MeshAnimator* animator) { m_CurrentAnimator = animator; }
    BalloonState State() const { return m_State; }
    void SetStateValue(BalloonState state) { m_State = state; }
    float StateStartTime() const { return m_StateStartTime; }
    void SetStateStartTime(float time) { m_StateStartTime = time; }
    Engine::Transform* Transform() override;
    // The touch area on the balloon's own object, added when missing; every access points it at the main camera
    // and hooks the balloon's touch-down to the object's observer.
    PelkTouch::TouchArea* TouchArea();

    void SetState(BalloonState state);
    void OnShotHit(Aerivo::Flying::Bullet* bullet) override;
    void OnTouchDown(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch);
    void OnMeshAnimatorPlay(PelkMesh::MeshAnimator* animator);
    void OnMeshAnimatorJump(PelkMesh::MeshAnimator* animator);
    void OnMeshAnimatorStop(PelkMesh::MeshAnimator* animator);

    void Reset() {}

protected:
    void Start() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    PelkMesh::MeshAnimator* Animator(const char* key);

    Engine::Ref<PelkMesh::MeshAnimator> m_CurrentAnimator;
    BalloonState m_State = BalloonState::Unknown;
    float m_StateStartTime = 0.0f;
    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_AnimationMux;
    Engine::Ref<PelkAudio::AudioSet> m_AudioSet;
    Engine::Ref<PelkTouch::TouchArea> m_TouchArea;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Interactive
