/*
 * Switches a group of optional components on while the flying scene is in its Flying state and off
 * in every other state. Start subscribes to the scene's state event and applies the current state
 * at once; from then on each change passes through OnSceneStateChange to one helper per component.
 * OnDestroy removes the subscription. Empty targets are skipped, so an object may use just some of
 * them.
 */
#include "src/game/interactive/ToggleInteractivityRelativeToGameState.h"

#include "src/game/flying/FlyingSceneController.h"
#include "src/game/utility/RotateOscillation.h"
#include "src/mesh/MeshAnimator.h"
#include "src/touch/TouchArea.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"

ENGINE_TYPE(Aerivo::Interactive::ToggleInteractivityRelativeToGameState,
            "Aerivo.Interactive.ToggleInteractivityRelativeToGameState") {
    type.Base<Engine::Behaviour>()
        .Field("m_TouchArea", &Self::m_TouchArea)
        .Field("m_Collider", &Self::m_Collider)
        .Field("m_MeshAnimator", &Self::m_MeshAnimator)
        .Field("m_AudioSource", &Self::m_AudioSource)
        .Field("m_RotateOscillation", &Self::m_RotateOscillation);
}

namespace Aerivo::Interactive {

using Flying::FlyingSceneController;
using Flying::FlyingSceneState;

// Only stores the targets. They take on the scene's state at Start or at the next change, so a
// call after Start has no immediate effect.
void ToggleInteractivityRelativeToGameState::SetTargets(PelkTouch::TouchArea* touchArea, Engine::Collider2D* collider,
                                                        PelkMesh::MeshAnimator* animator,
                                                        Engine::AudioSource* audioSource,
                                                        Utility::RotateOscillation* oscillation) {
    m_TouchArea = touchArea;
    m_Collider = collider;
    m_MeshAnimator = animator;
    m_AudioSource = audioSource;
    m_RotateOscillation = oscillation;
}

void ToggleInteractivityRelativeToGameState::Start() {
    FlyingSceneController* scene = FlyingSceneController::Current();
    // Without a scene controller nothing is subscribed and the targets keep the state they had.
    if (!scene) return;
    scene->OnSceneStateDidChange().Add(this, &ToggleInteractivityRelativeToGameState::OnSceneStateChange);
    // The event reports changes only, so the present state is applied by hand; the old state
    // passed here is not used by the handler.
    OnSceneStateChange(FlyingSceneState::Unknown, scene->State());
}

void ToggleInteractivityRelativeToGameState::OnDestroy() {
    // The controller may already be gone at this point, and then there is nothing to unsubscribe
    // from.
    if (FlyingSceneController* scene = FlyingSceneController::Current())
        scene->OnSceneStateDidChange().Remove(this, &ToggleInteractivityRelativeToGameState::OnSceneStateChange);
}

void ToggleInteractivityRelativeToGameState::OnSceneStateChange(FlyingSceneState, FlyingSceneState newState) {
    const bool on = newState == FlyingSceneState::Flying;
    UpdateTouchArea(on);
    UpdateCollider(on);
    UpdateMeshAnimator(on);
    UpdateAudioSource(on);
    UpdateRotateOscillation(on);
}

void ToggleInteractivityRelativeToGameState::UpdateTouchArea(bool on) {
    if (m_TouchArea) m_TouchArea->SetEnabled(on);
}

void ToggleInteractivityRelativeToGameState::UpdateCollider(bool on) {
    if (m_Collider) m_Collider->SetEnabled(on);
}

// Starts or stops playback and leaves the component's enabled flag alone.
void ToggleInteractivityRelativeToGameState::UpdateMeshAnimator(bool on) {
    if (!m_MeshAnimator) return;
    if (on)
        m_MeshAnimator->Play();
    else
        m_MeshAnimator->Stop();
}

void ToggleInteractivityRelativeToGameState::UpdateAudioSource(bool on) {
    // Mutes instead of stopping, so the source itself is not paused or restarted. Switching on
    // sets full volume, whatever value the source had before.
    if (m_AudioSource) m_AudioSource->SetVolume(on ? 1.0f : 0.0f);
}

void ToggleInteractivityRelativeToGameState::UpdateRotateOscillation(bool on) {
    if (m_RotateOscillation) m_RotateOscillation->SetEnabled(on);
}

} // namespace Aerivo::Interactive
