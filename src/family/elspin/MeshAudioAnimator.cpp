/*
 * Registers the animator directly under Behaviour, so the shared base's fields are declared here
 * explicitly.
 */
#include "src/family/elspin/MeshAudioAnimator.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Branding::Elspin::MeshAudioAnimator, "Branding.Elspin.MeshAudioAnimator") {
    type.Base<Engine::Behaviour>();
    Family::MeshAudioAnimatorBase::DeclareFields(type);
}
