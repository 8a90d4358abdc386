/*
 * Registers the runner with the engine's reflection as a Behaviour.
 */
#include "src/biz/MixpanelCoroutineRunner.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::MixpanelCoroutineRunner, "PelkBiz.MixpanelCoroutineRunner") {
    type.Base<Engine::Behaviour>();
}
