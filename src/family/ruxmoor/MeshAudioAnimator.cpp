/*
 * Registers the animator as a Behaviour whose fields are declared by the shared base.
 */
#include "src/family/ruxmoor/MeshAudioAnimator.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Branding::Ruxmoor::MeshAudioAnimator, "Branding.Ruxmoor.MeshAudioAnimator") {
    type.Base<Engine::Behaviour>();
    Family::MeshAudioAnimatorBase::DeclareFields(type);
}
