/*
 * Picks the next animation from two things read each frame: the key of the current animator and
 * whether the object is rotating. A spin leads from Idle through In to Loop, and its end leads
 * through Out back to Idle. A change of spin cuts In or Out short, while the steps to Loop and
 * Idle wait until the current animation has stopped.
 */
#include "src/game/RelativeToRotationAnimationController.h"

#include "src/game/interactive/InteractiveObjectRotateOnCollision.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

#include <string>

ENGINE_TYPE(Aerivo::RelativeToRotationAnimationController, "Aerivo.RelativeToRotationAnimationController") {
    type.Base<Engine::Behaviour>().Field("m_Multiplexer", &Self::m_Multiplexer);
}

namespace Aerivo {

void RelativeToRotationAnimationController::SetMultiplexer(PelkMesh::MeshAnimatorMultiplexer* multiplexer) {
    m_Multiplexer = multiplexer;
}

Interactive::InteractiveObjectRotateOnCollision* RelativeToRotationAnimationController::Rotator() {
    // If no rotator is found, the search is repeated at the next call.
    if (!m_Rotator) m_Rotator = GetComponent<Interactive::InteractiveObjectRotateOnCollision>();
    return m_Rotator.Get();
}

void RelativeToRotationAnimationController::Play(const char* key) {
    // A key without an animator leaves the current animation as it is. The multiplexer must be
    // set, which Update checks before calling.
    if (PelkMesh::MeshAnimator* animator = m_Multiplexer->GetAnimator(key)) m_Multiplexer->Play(animator);
}

void RelativeToRotationAnimationController::Update() {
    Interactive::InteractiveObjectRotateOnCollision* rotator = Rotator();
    if (!m_Multiplexer || !rotator) return;
    PelkMesh::MeshAnimator* current = m_Multiplexer->Animator();
    if (!current) return;
    // An animator without a key matches none of the states below, so nothing is switched.
    const std::string name = m_Multiplexer->GetKey(current).value_or(std::string());
    const bool stopped = !current->IsPlaying();
    if (rotator->IsRotating()) {
        if (name == ANIMATION_IDLE || name == ANIMATION_OUT)
            Play(ANIMATION_IN);
        else if (name == ANIMATION_IN && stopped)
            Play(ANIMATION_LOOP);
    } else {
        if (name == ANIMATION_LOOP || name == ANIMATION_IN)
            Play(ANIMATION_OUT);
        else if (name == ANIMATION_OUT && stopped)
            Play(ANIMATION_IDLE);
    }
}

} // namespace Aerivo
