/*
 * Registers the behaviour for reflection under its name, with no fields or methods.
 */
#include "src/family/zubrel/DestroySkyInstance.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Branding::Zubrel::DestroySkyInstance, "Branding.Zubrel.DestroySkyInstance") {
    type.Base<Engine::Behaviour>();
}
