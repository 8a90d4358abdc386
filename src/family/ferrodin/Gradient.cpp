/*
 * Registers the gradient with SkyGradient as its base and exposes OnValidate by name.
 */
#include "src/family/ferrodin/Gradient.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Branding::Ferrodin::Gradient, "Branding.Ferrodin.Gradient") {
    type.Base<PelkUtils::SkyGradient>().Method("OnValidate", &Self::OnValidate);
}
