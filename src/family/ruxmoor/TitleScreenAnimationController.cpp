/*
 * Plays an intro mesh animation through a multiplexer and lets an idle animation follow. Start and
 * Play_React both go through StartIntro, which checks the references and starts a routine; the
 * routine polls the intro once per frame and then calls Play_Idle. Play_Idle can also be called on
 * its own.
 */
#include "src/family/ruxmoor/TitleScreenAnimationController.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(Ruxmoor::TitleScreen::TitleScreenAnimationController,
            "Ruxmoor.TitleScreen.TitleScreenAnimationController") {
    type.Base<Engine::Behaviour>()
        .Field("m_Multiplexer", &Self::m_Multiplexer)
        .Field("m_Animator_Intro", &Self::m_Animator_Intro)
        .Field("m_Animator_Idle", &Self::m_Animator_Idle)
        .Method("Play_React", &Self::Play_React)
        .Method("Play_Idle", &Self::Play_Idle);
}

namespace Ruxmoor::TitleScreen {

void TitleScreenAnimationController::SetAnimators(PelkMesh::MeshAnimatorMultiplexer* multiplexer,
                                                  PelkMesh::MeshAnimator* intro, PelkMesh::MeshAnimator* idle) {
    m_Multiplexer = multiplexer;
    m_Animator_Intro = intro;
    m_Animator_Idle = idle;
}

void TitleScreenAnimationController::Start() {
    StartIntro();
}

void TitleScreenAnimationController::Play_React() {
    StartIntro();
}

// Does nothing, and logs nothing, when the multiplexer is gone.
void TitleScreenAnimationController::Play_Idle() {
    if (PelkMesh::MeshAnimatorMultiplexer* multiplexer = m_Multiplexer.Get())
        multiplexer->Play(m_Animator_Idle.Get(), 0);
}

void TitleScreenAnimationController::StartIntro() {
    if (!m_Multiplexer || !m_Animator_Intro) {
        Engine::Log::Warning(ToString() + ": the multiplexer or the intro animator is missing; nothing plays", this);
        return;
    }
    StartRoutine(Coroutine_Play_Intro(), "Coroutine_Play_Intro");
}

Engine::Routine TitleScreenAnimationController::Coroutine_Play_Intro() {
    if (PelkMesh::MeshAnimatorMultiplexer* multiplexer = m_Multiplexer.Get())
        multiplexer->Play(m_Animator_Intro.Get(), 0);
    // The reference is tested on each pass because the intro can be destroyed while the routine
    // waits; the idle then follows at once. An intro that never stops playing holds the idle back.
    while (m_Animator_Intro && m_Animator_Intro->IsPlaying())
        co_await Engine::NextFrame();
    Play_Idle();
    co_await Engine::NextFrame();
}

} // namespace Ruxmoor::TitleScreen
