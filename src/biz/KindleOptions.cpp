/*
 * Registers the marker component with the engine's reflection as a Behaviour.
 */
#include "src/biz/KindleOptions.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::KindleOptions, "PelkBiz.KindleOptions") {
    type.Base<Engine::Behaviour>();
}
