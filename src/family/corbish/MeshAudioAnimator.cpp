/*
 * Registers the animator directly under Behaviour, so the shared base's fields are declared here
 * explicitly.
 */
#include "src/family/corbish/MeshAudioAnimator.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Branding::Corbish::MeshAudioAnimator, "Branding.Corbish.MeshAudioAnimator") {
    type.Base<Engine::Behaviour>();
    Family::MeshAudioAnimatorBase::DeclareFields(type);
}
