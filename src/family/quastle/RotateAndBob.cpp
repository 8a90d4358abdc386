/*
 * Registers the component and its own sinusoid record, both through SwayAndBob's declaration
 * helpers, and exposes Reset by name.
 */
#include "src/family/quastle/RotateAndBob.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Quastle::RotateAndBob::SinusoidParams, "Quastle.RotateAndBob.SinusoidParams") {
    Quastle::RotateAndBob::DeclareSinusoid(type);
}

ENGINE_TYPE(Quastle::RotateAndBob, "Quastle.RotateAndBob") {
    type.Base<Engine::Behaviour>().Method("Reset", &Self::Reset);
    Self::DeclareFields(type);
}
