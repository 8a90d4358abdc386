/*
 * Drives a whale's water blast as two chained routines. A plane contact or a touch calls
 * StartWaterBlast, which runs StateUpdateHit; when the hit animation is over, that starts
 * StateUpdateBlast, which sprays while the plane is near and then returns the whale to idle. The
 * two coroutine keys, CoUpdateHit and CoUpdateLoop, double as the lock against a restart. Child
 * and sibling components are looked up on first use and kept, and a step whose component is
 * missing is skipped.
 */
#include "src/game/interactive/Whale.h"

#include "src/audio/AudioSet.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/WaterBlast.h"
#include "src/game/interactive/PlaneContact.h"
#include "src/game/interactive/ToggleSoundTrigger.h"
#include "src/game/particles/Emitter_WaterDrop.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/touch/TouchArea.h"
#include "src/utils/CoroutineHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/routine/NextFrame.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Interactive::Whale, "Aerivo.Interactive.Whale") {
    type.Base<Engine::Behaviour>()
        .Field("m_TurnOffDistance", &Self::m_TurnOffDistance)
        .Field("m_BlastDistance", &Self::m_BlastDistance)
        .Field("m_BlastOscillationAmount", &Self::m_BlastOscillationAmount)
        .Field("m_BlastOscillationFrequency", &Self::m_BlastOscillationFrequency)
        .Field("m_BlastHitSoundToggle", &Self::m_BlastHitSoundToggle);
}

namespace Aerivo::Interactive {

Whale::Whale() = default;

// Copies the authored settings only. The cached components and the coroutine helper start empty,
// because they belong to the other whale: the helper was built with that whale's this pointer, and
// its unique_ptr cannot be copied.
Whale::Whale(const Whale& other)
    : Engine::Behaviour(other), PelkTouch::ITouchAreaObserver(other), m_TurnOffDistance(other.m_TurnOffDistance),
      m_BlastDistance(other.m_BlastDistance), m_BlastOscillationAmount(other.m_BlastOscillationAmount),
      m_BlastOscillationFrequency(other.m_BlastOscillationFrequency),
      m_BlastHitSoundToggle(other.m_BlastHitSoundToggle) {}

Whale::~Whale() = default;

PelkMesh::MeshAnimatorMultiplexer* Whale::Multiplexer() {
    if (!m_Multiplexer) m_Multiplexer = GetComponentInChildren<PelkMesh::MeshAnimatorMultiplexer>(true);
    return m_Multiplexer.Get();
}

PelkUtils::CoroutineHelper* Whale::CoroutineHelper() {
    if (!m_CoroutineHelper) m_CoroutineHelper = std::make_unique<PelkUtils::CoroutineHelper>(this);
    return m_CoroutineHelper.get();
}

PelkTouch::TouchArea* Whale::TouchArea() {
    if (!m_TouchArea) m_TouchArea = GetComponent<PelkTouch::TouchArea>();
    return m_TouchArea.Get();
}

Engine::Transform* Whale::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

PelkAudio::AudioSet* Whale::Audio() {
    if (!m_Audio) m_Audio = GetComponent<PelkAudio::AudioSet>();
    return m_Audio.Get();
}

Aerivo::Particles::Emitter_WaterDrop* Whale::ParticleEmitter() {
    if (!m_ParticleEmitter) m_ParticleEmitter = GetComponentInChildren<Aerivo::Particles::Emitter_WaterDrop>(true);
    return m_ParticleEmitter.Get();
}

Aerivo::Flying::WaterBlast* Whale::WaterBlast() {
    if (!m_WaterBlast) m_WaterBlast = GetComponentInChildren<Aerivo::Flying::WaterBlast>(true);
    return m_WaterBlast.Get();
}

void Whale::Start() {
    if (PelkMesh::MeshAnimatorMultiplexer* mux = Multiplexer()) mux->Play(mux->GetAnimator("Idle"));
    // The touch area is given the flying scene's camera; without a scene or a camera it keeps what
    // it has.
    if (PelkTouch::TouchArea* area = TouchArea())
        if (Aerivo::Flying::FlyingSceneController* scene = Aerivo::Flying::FlyingSceneController::Current())
            if (Aerivo::Flying::CameraController* camera = scene->Camera()) area->SetCamera(camera->Camera());
}

void Whale::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (PlaneContact::AnyCollider(other)) StartWaterBlast();
}

void Whale::OnTouchDown(PelkTouch::TouchArea&, PelkTouch::Touch&) {
    StartWaterBlast();
}

void Whale::StartWaterBlast() {
    PelkUtils::CoroutineHelper* helper = CoroutineHelper();
    // Both keys are tested because one blast spans both routines. Testing the hit alone would let
    // a touch during the spray start a second run over the same members.
    if (helper->IsRunningCoroutine(CoUpdateHit) || helper->IsRunningCoroutine(CoUpdateLoop)) return;
    helper->StartCoroutine(CoUpdateHit, StateUpdateHit());
}

void Whale::PlaceEmitterAtTip() {
    Aerivo::Particles::Emitter_WaterDrop* emitter = ParticleEmitter();
    Aerivo::Flying::WaterBlast* blast = WaterBlast();
    if (emitter && blast && blast->BlastTip()) emitter->GetTransform()->SetPosition(blast->BlastTip()->Position());
}

bool Whale::PlaneIsNear() {
    Aerivo::Flying::PlaneController* plane = Aerivo::Flying::PlaneController::Current();
    // No plane counts as far away, so a running blast ends at its next check once the plane is
    // gone.
    if (!plane) return false;
    // Measured from a point BlastCentreHeight above the whale's position and as a length in three
    // dimensions, so a difference in z counts too.
    const Engine::Vector3 centre = Transform()->Position() + Engine::Vector3{0, BlastCentreHeight, 0};
    return (plane->GetTransform()->Position() - centre).Magnitude() < m_TurnOffDistance;
}

Engine::Routine Whale::StateUpdateHit() {
    PelkMesh::MeshAnimator* hit = nullptr;
    if (PelkMesh::MeshAnimatorMultiplexer* mux = Multiplexer()) {
        hit = mux->GetAnimator("Hit");
        mux->Play(hit);
    }
    PlaceEmitterAtTip();
    // Kept as a Ref across the waits and tested before each use, since a raw pointer would give no
    // sign that the animator was destroyed between two frames. Without an animator the wait is
    // skipped and the blast follows at once.
    const Engine::Ref<PelkMesh::MeshAnimator> hitAnimator = hit;
    while (hitAnimator && hitAnimator->IsPlaying())
        co_await Engine::NextFrame();
    // Started from inside the hit routine, before it returns, so no frame passes between the two
    // in which a new contact could begin another hit.
    CoroutineHelper()->StartCoroutine(CoUpdateLoop, StateUpdateBlast());
}

Engine::Routine Whale::StateUpdateBlast() {
    if (PelkMesh::MeshAnimatorMultiplexer* mux = Multiplexer()) mux->Play(mux->GetAnimator("Loop"));
    // Both values restart at zero, so each blast grows from nothing and not from the length at
    // which the last one ended.
    m_CurrentOscillationValue = 0;
    m_CurrentBlastAmount = 0;
    if (PelkAudio::AudioSet* audio = Audio()) {
        audio->Play("Audio_Tap");
        audio->FadeIn("Audio_Blast", 1.0f);
    }
    if (Aerivo::Particles::Emitter_WaterDrop* emitter = ParticleEmitter()) emitter->SetEnabled(true);
    // Tested before the first frame as well: a touch while the plane is far away plays the tap
    // sound, then goes straight to the shutdown below.
    while (PlaneIsNear()) {
        const float dt = Engine::Time::DeltaTime();
        // A phase in radians, as std::sin expects: with a frequency of 2, one full sway takes
        // about 3.14 seconds.
        m_CurrentOscillationValue += dt * m_BlastOscillationFrequency;
        m_BlastOscillation = std::sin(m_CurrentOscillationValue) * m_BlastOscillationAmount;
        // The sway is added in full every frame, the approach scaled by the frame's duration.
        m_CurrentBlastAmount = m_CurrentBlastAmount + m_BlastOscillation +
                               (m_BlastDistance - m_CurrentBlastAmount) * dt * BlastApproachRate;
        // The second argument is the share of the full distance: 4 out of 8 gives 0.5. A distance
        // of zero gives 0 instead of a division by zero, and the sway can carry the share past 1.
        if (Aerivo::Flying::WaterBlast* blast = WaterBlast())
            blast->UpdateBlast(m_CurrentBlastAmount,
                               m_BlastDistance != 0 ? m_CurrentBlastAmount / m_BlastDistance : 0.0f);
        // Follows UpdateBlast so that a move of the tip by that call reaches the emitter in the
        // same frame.
        PlaceEmitterAtTip();
        co_await Engine::NextFrame();
    }
    // The shutdown runs only when the loop ends by itself; a routine stopped from outside would
    // leave the emitter on and the blast at its last length.
    if (PelkMesh::MeshAnimatorMultiplexer* mux = Multiplexer()) mux->Play(mux->GetAnimator("Idle"));
    if (PelkAudio::AudioSet* audio = Audio()) audio->FadeOut("Audio_Blast", 0.5f);
    // This also clears the toggle's current collider, so a later contact can start its sound again
    // even if no exit was reported.
    if (ToggleSoundTrigger* toggle = m_BlastHitSoundToggle.Get()) toggle->StopSound();
    if (Aerivo::Flying::WaterBlast* blast = WaterBlast()) blast->UpdateBlast(0, 0);
    if (Aerivo::Particles::Emitter_WaterDrop* emitter = ParticleEmitter()) emitter->SetEnabled(false);
}

} // namespace Aerivo::Interactive
