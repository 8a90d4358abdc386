/*
 * Runs a title as an intro clip followed by a looped clip, both played through one multiplexer.
 * Enabling plays the intro if the current animator is idle, and Start puts a stop observer on each
 * of the multiplexer's animators. The first stop reported removes the callbacks and hands over to
 * the loop.
 */
#include "src/family/gumbry/GumbryTitleController.h"

#include "src/mesh/MeshAnimatorObserver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(GumbryTitleController, "GumbryTitleController") {
    type.Base<Engine::Behaviour>()
        .Field("m_IntroClip", &Self::m_IntroClip)
        .Field("m_LoopedClip", &Self::m_LoopedClip)
        .Field("m_Mux", &Self::m_Mux);
}

PelkMesh::MeshAnimatorMultiplexer* GumbryTitleController::Mux() {
    if (!m_Mux) m_Mux = GetComponentInChildren<PelkMesh::MeshAnimatorMultiplexer>();
    return m_Mux.Get();
}

void GumbryTitleController::SetClips(PelkMesh::MeshAnimator* intro, PelkMesh::MeshAnimator* looped) {
    m_IntroClip = intro;
    m_LoopedClip = looped;
}

bool GumbryTitleController::CurrentIsIdle() {
    PelkMesh::MeshAnimatorMultiplexer* mux = Mux();
    if (!mux) {
        Engine::Log::Warning(ToString() + ": no multiplexer; the title does not play", this);
        return false;
    }
    const PelkMesh::MeshAnimator* current = mux->Animator();
    // A multiplexer without a current animator counts as not idle, so neither clip is played.
    return current && !current->IsPlaying();
}

void GumbryTitleController::OnEnable() {
    // A true result implies that a multiplexer was found, so Mux() is not tested again.
    if (CurrentIsIdle()) Mux()->Play(m_IntroClip.Get());
}

void GumbryTitleController::Start() {
    PelkMesh::MeshAnimatorMultiplexer* mux = Mux();
    if (!mux) return;
    // The callback captures this Ref instead of a bare pointer and does nothing if it no longer
    // resolves.
    const Engine::Ref<GumbryTitleController> self(this);
    // A copy: adding components must not disturb the walk.
    const auto animators = mux->Animators();
    for (const auto& animator : animators) {
        if (!animator) continue;
        auto* observer = animator->GetGameObject()->AddComponent<PelkMesh::MeshAnimatorObserver>();
        observer->SetStopDelegate([self](PelkMesh::MeshAnimator* stopped) {
            if (GumbryTitleController* controller = self.Get()) controller->OnStop(stopped);
        });
    }
}

void GumbryTitleController::OnStop(PelkMesh::MeshAnimator*) {
    PelkMesh::MeshAnimatorMultiplexer* mux = Mux();
    if (!mux) return;
    // Clearing the delegates on all animators keeps the loop's own later stop from calling back
    // here.
    const auto animators = mux->Animators();
    for (const auto& animator : animators)
        if (animator)
            if (auto* observer = animator->GetComponent<PelkMesh::MeshAnimatorObserver>())
                observer->SetStopDelegate({});
    if (CurrentIsIdle()) mux->Play(m_LoopedClip.Get());
}
