/*
 * Runs a balloon from idle through its pop to its removal. Start listens to the hit animator and
 * enters Idle, which also sets up touch. A bullet, a tap or the plane then leads to Hit, where
 * SetState plays the sound and the animation. When that animation reports a completed stop, Die
 * destroys the object. The callbacks change state through SetState, so the side effects of a state
 * stay in one place.
 */
#include "src/game/interactive/Balloon.h"

#include "src/audio/AudioSet.h"
#include "src/game/flying/PlaneController.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/mesh/MeshAnimatorObserver.h"
#include "src/touch/TouchArea.h"
#include "src/touch/TouchAreaObserver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"

ENGINE_TYPE(Aerivo::Interactive::Balloon::BalloonState, "Aerivo.Interactive.Balloon.BalloonState") {
    type.Value("Unknown", Self::Unknown).Value("Idle", Self::Idle).Value("Hit", Self::Hit).Value("Die", Self::Die);
}

ENGINE_TYPE(Aerivo::Interactive::Balloon, "Aerivo.Interactive.Balloon") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Interactive {

PelkAudio::AudioSet* Balloon::AudioSet() {
    if (!m_AudioSet) m_AudioSet = GetComponentInChildren<PelkAudio::AudioSet>(true);
    return m_AudioSet.Get();
}

PelkMesh::MeshAnimatorMultiplexer* Balloon::AnimationMux() {
    if (!m_AnimationMux) m_AnimationMux = GetComponentInChildren<PelkMesh::MeshAnimatorMultiplexer>(true);
    return m_AnimationMux.Get();
}

Engine::Transform* Balloon::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

PelkTouch::TouchArea* Balloon::TouchArea() {
    if (!m_TouchArea) {
        m_TouchArea = GetComponent<PelkTouch::TouchArea>();
        // The settings below go only to an area created here; one already on the object keeps its
        // own.
        if (!m_TouchArea) {
            auto* area = GetGameObject()->AddComponent<PelkTouch::TouchArea>();
            area->SetTouchAnywhere(false);
            area->SetUseRendererBounds(true);
            area->SetUseUnboundTouches(false);
            area->SetPriority(TouchPriority);
            m_TouchArea = area;
        }
    }
    m_TouchArea->SetCamera(Engine::Camera::Main());
    auto* observer = GetComponent<PelkTouch::TouchAreaObserver>();
    if (!observer) observer = GetGameObject()->AddComponent<PelkTouch::TouchAreaObserver>();
    const Engine::Ref<Balloon> self = this;
    // Assigning replaces the previous handler, so repeated calls do not stack up touch reactions.
    // The captured reference is tested because the callback may come when the balloon is gone.
    observer->TouchDownDelegate = [self](PelkTouch::TouchArea& area, PelkTouch::Touch& touch) {
        if (self) self->OnTouchDown(area, touch);
    };
    return m_TouchArea.Get();
}

PelkMesh::MeshAnimator* Balloon::Animator(const char* key) {
    PelkMesh::MeshAnimatorMultiplexer* mux = AnimationMux();
    return mux ? mux->GetAnimator(key) : nullptr;
}

void Balloon::Start() {
    // The observer is attached before the first state is entered, so it is in place whenever a hit
    // starts the animation. Without a hit animator there is nothing to listen to.
    if (PelkMesh::MeshAnimator* hit = Animator(ANIM_HIT)) {
        auto* observer = hit->GetGameObject()->AddComponent<PelkMesh::MeshAnimatorObserver>();
        const Engine::Ref<Balloon> self = this;
        observer->SetPlayDelegate([self](PelkMesh::MeshAnimator* animator) {
            if (self) self->OnMeshAnimatorPlay(animator);
        });
        observer->SetJumpDelegate([self](PelkMesh::MeshAnimator* animator) {
            if (self) self->OnMeshAnimatorJump(animator);
        });
        observer->SetStopDelegate([self](PelkMesh::MeshAnimator* animator) {
            if (self) self->OnMeshAnimatorStop(animator);
        });
    }
    SetState(BalloonState::Idle);
}

void Balloon::SetState(BalloonState state) {
    // Entering the same state again does nothing: a second bullet during the pop neither repeats
    // the sound nor restarts the animation.
    if (state == m_State) return;
    // Stored before the switch, because a case may call SetState again and callbacks test m_State;
    // both have to see the new state.
    m_State = state;
    m_StateStartTime = Engine::Time::Time();
    switch (state) {
        case BalloonState::Die:
            Engine::Object::Destroy(GetGameObject());
            break;
        case BalloonState::Hit: {
            if (PelkAudio::AudioSet* audio = AudioSet()) audio->Play("Pop");
            m_CurrentAnimator = Animator(ANIM_HIT);
            PelkMesh::MeshAnimatorMultiplexer* mux = AnimationMux();
            // Without an animation to wait for, the pop is over at once.
            if (!mux || !mux->GetGameObject()->ActiveInHierarchy()) {
                SetState(BalloonState::Die);
                // The nested call has already stored Die and destroyed the object, so the
                // animation must not be started after it.
                return;
            }
            mux->Play(m_CurrentAnimator.Get(), 0);
            break;
        }
        case BalloonState::Idle:
            // This call also creates the touch area if needed and hooks up the tap, so the balloon
            // becomes tappable on entering Idle.
            if (PelkTouch::TouchArea* area = TouchArea()) area->SetEnabled(true);
            m_CurrentAnimator = Animator(ANIM_LOOP);
            if (PelkMesh::MeshAnimatorMultiplexer* mux = AnimationMux()) mux->Play(m_CurrentAnimator.Get(), 0);
            break;
        case BalloonState::Unknown:
            break;
    }
}

void Balloon::OnShotHit(Aerivo::Flying::Bullet*) {
    SetState(BalloonState::Hit);
}

void Balloon::OnTouchDown(PelkTouch::TouchArea&, PelkTouch::Touch&) {
    if (m_State == BalloonState::Idle) SetState(BalloonState::Hit);
}

void Balloon::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (m_State != BalloonState::Idle) return;
    Aerivo::Flying::PlaneController* plane = Aerivo::Flying::PlaneController::Current();
    // The test of other matters beyond safety from null: a null collider would otherwise equal the
    // missing collider of a plane that has none.
    if (plane && other && other == plane->Collider()) SetState(BalloonState::Hit);
}

void Balloon::OnMeshAnimatorPlay(PelkMesh::MeshAnimator*) {}

void Balloon::OnMeshAnimatorJump(PelkMesh::MeshAnimator*) {}

void Balloon::OnMeshAnimatorStop(PelkMesh::MeshAnimator* animator) {
    // A stop also has to be a completed one: if the animation is halted before its end, the
    // balloon stays in Hit.
    if (m_State == BalloonState::Hit && animator && animator->IsComplete()) SetState(BalloonState::Die);
}

} // namespace Aerivo::Interactive
