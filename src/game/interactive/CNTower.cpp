/*
 * Plays the tower's reaction to a plane's contact or a tap: a hit animation, then a loop with
 * sound while the plane stays near the top, then idle again. Both triggers go through WakeUp,
 * which starts UpdateHit, and that routine hands over to UpdateLoop. The two coroutine keys in the
 * helper serve as the busy state.
 */
#include "src/game/interactive/CNTower.h"

#include "src/audio/AudioSet.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/PlaneContact.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/touch/TouchArea.h"
#include "src/utils/CoroutineHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(Aerivo::Interactive::CNTower, "Aerivo.Interactive.CNTower") {
    type.Base<Engine::Behaviour>().Field("m_TurnOffDistance", &Self::m_TurnOffDistance);
}

namespace Aerivo::Interactive {

CNTower::CNTower() = default;
// Copies the setting alone. The helper is bound to its own tower and the cached components belong
// to the original's object, so the copy finds or creates its own on first use.
CNTower::CNTower(const CNTower& other)
    : Engine::Behaviour(other), PelkTouch::ITouchAreaObserver(other), m_TurnOffDistance(other.m_TurnOffDistance) {}
CNTower::~CNTower() = default;

PelkMesh::MeshAnimatorMultiplexer* CNTower::Multiplexer() {
    if (!m_Multiplexer) m_Multiplexer = GetComponent<PelkMesh::MeshAnimatorMultiplexer>();
    return m_Multiplexer.Get();
}

PelkUtils::CoroutineHelper* CNTower::CoroutineHelper() {
    if (!m_CoroutineHelper) m_CoroutineHelper = std::make_unique<PelkUtils::CoroutineHelper>(this);
    return m_CoroutineHelper.get();
}

PelkTouch::TouchArea* CNTower::TouchArea() {
    if (!m_TouchArea) m_TouchArea = GetComponent<PelkTouch::TouchArea>();
    return m_TouchArea.Get();
}

Engine::Transform* CNTower::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

PelkAudio::AudioSet* CNTower::Audio() {
    if (!m_Audio) m_Audio = GetComponent<PelkAudio::AudioSet>();
    return m_Audio.Get();
}

void CNTower::Play(const char* key) {
    if (PelkMesh::MeshAnimatorMultiplexer* mux = Multiplexer()) mux->Play(mux->GetAnimator(key));
}

void CNTower::Start() {
    Play("Idle");
    if (PelkTouch::TouchArea* area = TouchArea())
        if (Aerivo::Flying::FlyingSceneController* scene = Aerivo::Flying::FlyingSceneController::Current())
            if (Aerivo::Flying::CameraController* camera = scene->Camera()) area->SetCamera(camera->Camera());
}

void CNTower::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (PlaneContact::AnyCollider(other)) WakeUp();
}

// The tap sound plays on every tap, even when WakeUp ignores the tap because a reaction is
// running.
void CNTower::OnTouchDown(PelkTouch::TouchArea&, PelkTouch::Touch&) {
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play("Audio_Tap");
    WakeUp();
}

void CNTower::WakeUp() {
    PelkUtils::CoroutineHelper* helper = CoroutineHelper();
    // Both keys are checked, so neither the hit nor the loop can be restarted or overlapped.
    if (helper->IsRunningCoroutine(CoUpdateHit) || helper->IsRunningCoroutine(CoUpdateLoop)) return;
    helper->StartCoroutine(CoUpdateHit, UpdateHit());
}

// Measures to a point TopHeight above the tower's origin. With a turn-off distance of 30, a plane
// 20 to the side and 15 above that point is 25 away and counts as near. Having no plane counts as
// far, which ends the loop.
bool CNTower::PlaneIsNearTop() {
    Aerivo::Flying::PlaneController* plane = Aerivo::Flying::PlaneController::Current();
    if (!plane) return false;
    const Engine::Vector3 top = Transform()->Position() + Engine::Vector3{0, TopHeight, 0};
    return (plane->Transform()->Position() - top).Magnitude() < m_TurnOffDistance;
}

Engine::Routine CNTower::UpdateHit() {
    PelkMesh::MeshAnimatorMultiplexer* mux = Multiplexer();
    const Engine::Ref<PelkMesh::MeshAnimator> hit = mux ? mux->GetAnimator("Hit") : nullptr;
    if (mux) mux->Play(hit.Get());
    // Without a hit animator there is no wait, and the loop starts straight away.
    while (hit && hit->IsPlaying())
        co_await Engine::NextFrame();
    // Started before this routine returns, leaving no gap between the two in which WakeUp could
    // begin another hit.
    CoroutineHelper()->StartCoroutine(CoUpdateLoop, UpdateLoop());
}

Engine::Routine CNTower::UpdateLoop() {
    Play("Loop");
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play("Audio_Wave");
    // After a tap with the plane far away the condition fails at once, so the tower goes directly
    // to idle, though the wave sound has been started.
    while (PlaneIsNearTop())
        co_await Engine::NextFrame();
    Play("Idle");
}

} // namespace Aerivo::Interactive
