/*
 * Registers the motion component and its nested sinusoid parameters as separate types, taking the
 * field declarations of both from the class itself.
 */
#include "src/family/fotta/RotateAndBob.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Branding::Fotta::RotateAndBob::SinusoidParams, "Branding.Fotta.RotateAndBob.SinusoidParams") {
    Branding::Fotta::RotateAndBob::DeclareSinusoid(type);
}

ENGINE_TYPE(Branding::Fotta::RotateAndBob, "Branding.Fotta.RotateAndBob") {
    type.Base<Engine::Behaviour>().Method("Reset", &Self::Reset);
    Self::DeclareFields(type);
}
