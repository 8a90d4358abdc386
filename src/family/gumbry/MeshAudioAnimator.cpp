/*
 * Registers the animator directly under Behaviour, so the shared base's fields are declared here
 * explicitly.
 */
#include "src/family/gumbry/MeshAudioAnimator.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Gumbry::MeshAudio::MeshAudioAnimator, "Gumbry.MeshAudio.MeshAudioAnimator") {
    type.Base<Engine::Behaviour>();
    Family::MeshAudioAnimatorBase::DeclareFields(type);
}
