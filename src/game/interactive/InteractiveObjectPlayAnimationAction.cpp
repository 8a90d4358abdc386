/*
 * A start plays the go-to animation through the multiplexer and may leave a routine behind, which
 * polls the multiplexer once a frame and then plays the return animation. Both starts share this
 * path, and the plane is not used.
 */
#include "src/game/interactive/InteractiveObjectPlayAnimationAction.h"

#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectPlayAnimationAction,
            "Aerivo.Interactive.InteractiveObjectPlayAnimationAction") {
    type.Base<Engine::Behaviour>()
        .Field("m_Multiplexer", &Self::m_Multiplexer)
        .Field("m_GoToAnimation", &Self::m_GoToAnimation)
        .Field("m_ReturnToAnimation", &Self::m_ReturnToAnimation);
}

namespace Aerivo::Interactive {

PelkMesh::MeshAnimatorMultiplexer* InteractiveObjectPlayAnimationAction::Multiplexer() {
    if (!m_Multiplexer) m_Multiplexer = GetComponentInChildren<PelkMesh::MeshAnimatorMultiplexer>(true);
    return m_Multiplexer.Get();
}

Engine::Transform* InteractiveObjectPlayAnimationAction::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void InteractiveObjectPlayAnimationAction::Execute() {
    PelkMesh::MeshAnimatorMultiplexer* multiplexer = Multiplexer();
    // While the go-to animation is current, another start changes nothing, so a wait already
    // running is kept.
    if (!multiplexer || multiplexer->Animator() == m_GoToAnimation.Get()) return;
    multiplexer->Play(m_GoToAnimation.Get());
    if (m_ReturnToAnimation) {
        // Ends a wait left by an earlier start, so two routines cannot both switch the multiplexer
        // back.
        StopAllRoutines();
        StartRoutine(ReturnWhenDone(), "ReturnToAnimation");
    }
}

void InteractiveObjectPlayAnimationAction::Execute(Flying::PlaneController*) {
    Execute();
}

Engine::Routine InteractiveObjectPlayAnimationAction::ReturnWhenDone() {
    for (;;) {
        // Watches whichever animator is current, not the go-to animation itself: if other code
        // switches the multiplexer, the wait lasts until that animator stops.
        PelkMesh::MeshAnimator* current = m_Multiplexer ? m_Multiplexer->Animator() : nullptr;
        if (!current || !current->IsPlaying()) break;
        co_await Engine::NextFrame();
    }
    if (m_Multiplexer && m_ReturnToAnimation) m_Multiplexer->Play(m_ReturnToAnimation.Get(), 0);
}

} // namespace Aerivo::Interactive
