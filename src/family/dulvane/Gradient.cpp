/*
 * Registers the gradient with SkyGradient as its base and exposes OnValidate by name.
 */
#include "src/family/dulvane/Gradient.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Branding::Dulvane::Gradient, "Branding.Dulvane.Gradient") {
    type.Base<PelkUtils::SkyGradient>().Method("OnValidate", &Self::OnValidate);
}
