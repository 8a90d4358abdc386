/*
 * Registers the animator directly on Behaviour; the shared base supplies the field declarations.
 */
#include "src/family/quastle/MeshAudioAnimator.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Quastle::MeshAudioAnimator, "Quastle.MeshAudioAnimator") {
    type.Base<Engine::Behaviour>();
    Family::MeshAudioAnimatorBase::DeclareFields(type);
}
