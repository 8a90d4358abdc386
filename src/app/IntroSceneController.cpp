/*
 * Plays the intro animation and leaves for the next scene. Start preloads that scene, hooks an
 * observer to the animator and only then plays it. From there the observer's callbacks drive the
 * rest: play and jump compare the current frame with m_BrandAudioFrame to start the sound, and
 * stop begins the MoveOn routine. A touch takes a separate, shorter path to the same navigation
 * call. Without an animator, neither sound nor automatic move is started here, and the touch
 * remains.
 */
#include "src/app/IntroSceneController.h"

#include "src/audio/AudioManager.h"
#include "src/mesh/MeshAnimatorObserver.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

#include <algorithm>

ENGINE_TYPE(PelkApp::IntroSceneController, "PelkApp.IntroSceneController") {
    type.Base<PelkApp::BaseSceneController>()
        .Field("BrandAudio", &Self::m_BrandAudio)
        .Field("BrandAudioFrame", &Self::m_BrandAudioFrame)
        .Field("IntroAnimator", &Self::m_IntroAnimator);
}

namespace PelkApp {

// Needs the animator to be set first, since without one every frame becomes 0. With a last index
// of 59, 80 becomes 59 and -3 becomes 0.
void IntroSceneController::SetBrandAudioFrame(int frame) {
    const PelkMesh::MeshAnimator* animator = m_IntroAnimator.Get();
    // Keeps the upper bound at 0 or above, because std::clamp is undefined when the upper bound
    // lies below the lower one.
    const int last = animator ? std::max(animator->LastIndex(), 0) : 0;
    m_BrandAudioFrame = std::clamp(frame, 0, last);
}

void IntroSceneController::Reset() {
    BaseSceneController::Reset();
    m_IntroAnimator = GetComponentInChildren<PelkMesh::MeshAnimator>(true);
}

void IntroSceneController::Start() {
    Engine::Log::Info(Engine::Format("this.NextScene.Guid: {0}", NextScene().Guid()), this);
    PreloadNextScene();
    PelkMesh::MeshAnimator* animator = m_IntroAnimator.Get();
    if (!animator) return;
    auto* observer = animator->GetGameObject()->AddComponent<PelkMesh::MeshAnimatorObserver>();
    // The animator may outlive this root.
    const Engine::Ref<IntroSceneController> self = this;
    observer->SetPlayDelegate([self](PelkMesh::MeshAnimator* source) {
        if (self) self->OnAnimatorPlay(source);
    });
    observer->SetJumpDelegate([self](PelkMesh::MeshAnimator* source) {
        if (self) self->OnAnimatorJump(source);
    });
    observer->SetStopDelegate([self](PelkMesh::MeshAnimator* source) {
        if (self) self->OnAnimatorStop(source);
    });
    // Comes after the delegates are set, so that a brand sound on the very first frame is not
    // missed.
    animator->Play();
}

void IntroSceneController::OnAnimatorPlay(PelkMesh::MeshAnimator* animator) {
    if (m_BrandAudio && m_BrandAudioFrame == animator->CurrentIndex()) PlayBrandAudio();
}

void IntroSceneController::OnAnimatorJump(PelkMesh::MeshAnimator* animator) {
    if (m_BrandAudioFrame == animator->CurrentIndex()) PlayBrandAudio();
}

void IntroSceneController::OnAnimatorStop(PelkMesh::MeshAnimator*) {
    StartRoutine(MoveOn(), "move on");
}

void IntroSceneController::PlayBrandAudio() {
    // Play and jump can both report the brand frame; the live player keeps the sound from starting
    // twice.
    if (m_BrandAudioPlayer) return;
    PelkAudio::AudioManager* manager = PelkAudio::AudioManager::Instance();
    if (!manager) return;
    Engine::GameObject* holder = Engine::GameObject::Create(BrandAudioObjectName);
    holder->GetTransform()->SetParent(GetTransform(), false);
    // The player gets a child object of this controller as its transform, so the sound's holder
    // goes away together with the scene root.
    m_BrandAudioPlayer = manager->Play(m_BrandAudio, holder->GetTransform());
}

// Asks again each frame until a navigation is accepted, so a refusal at the moment the animation
// stops does not strand the app in the intro.
Engine::Routine IntroSceneController::MoveOn() {
    while (!NavigateToScene(NextScene()))
        co_await Engine::NextFrame();
}

bool IntroSceneController::OnTouchBegan(PelkTouch::Touch&) {
    // After a refusal the controller stays with the touch dispatcher and the volume is untouched,
    // so the next touch can try again.
    if (NavigateToScene(NextScene())) {
        RemoveFromTouchDispatcher();
        FadeMasterVolumeOut(0.5f);
    }
    return false;
}

} // namespace PelkApp
