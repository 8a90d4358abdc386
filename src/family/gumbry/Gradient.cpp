/*
 * Registers the gradient with SkyGradient as its base and exposes OnValidate by name.
 */
#include "src/family/gumbry/Gradient.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Gumbry::Project::Gradient, "Gumbry.Project.Gradient") {
    type.Base<PelkUtils::SkyGradient>().Method("OnValidate", &Self::OnValidate);
}
