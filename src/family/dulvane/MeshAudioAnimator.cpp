/*
 * Registers the animator directly under Behaviour, so the shared base's fields are declared here
 * explicitly.
 */
#include "src/family/dulvane/MeshAudioAnimator.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Dulvane::MeshAudio::MeshAudioAnimator, "Dulvane.MeshAudio.MeshAudioAnimator") {
    type.Base<Engine::Behaviour>();
    Family::MeshAudioAnimatorBase::DeclareFields(type);
}
