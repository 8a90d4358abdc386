/*
 * Registers the animator directly under Behaviour, so the shared base's fields are declared here
 * explicitly.
 */
#include "src/family/fotta/MeshAudioAnimator.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Branding::Fotta::MeshAudioAnimator, "Branding.Fotta.MeshAudioAnimator") {
    type.Base<Engine::Behaviour>();
    Family::MeshAudioAnimatorBase::DeclareFields(type);
}
