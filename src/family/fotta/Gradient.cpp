/*
 * Registers the gradient with SkyGradient as its base and exposes OnValidate by name.
 */
#include "src/family/fotta/Gradient.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Branding::Fotta::Gradient, "Branding.Fotta.Gradient") {
    type.Base<PelkUtils::SkyGradient>().Method("OnValidate", &Self::OnValidate);
}
