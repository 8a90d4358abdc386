/*
 * Registers the behaviour and its sinusoid parameter type for reflection. The fields of both come
 * from declare functions reached through the class.
 */
#include "src/family/standalone/BoatRock.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Standalone::Title::Effect::BoatRock::SinusoidParams, "Standalone.Title.Effect.BoatRock.SinusoidParams") {
    Standalone::Title::Effect::BoatRock::DeclareSinusoid(type);
}

ENGINE_TYPE(Standalone::Title::Effect::BoatRock, "Standalone.Title.Effect.BoatRock") {
    type.Base<Engine::Behaviour>().Method("Reset", &Self::Reset);
    Self::DeclareFields(type);
}
