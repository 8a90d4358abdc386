/*
 * Registers the animator directly under Behaviour, so the shared base's fields are declared here
 * explicitly.
 */
#include "src/family/marrowen/MeshAudioAnimator.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Branding::Marrowen::MeshAudio::MeshAudioAnimator, "Branding.Marrowen.MeshAudio.MeshAudioAnimator") {
    type.Base<Engine::Behaviour>();
    Family::MeshAudioAnimatorBase::DeclareFields(type);
}
