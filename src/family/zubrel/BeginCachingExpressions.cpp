/*
 * Registers the behaviour for reflection under its name, with no fields or methods.
 */
#include "src/family/zubrel/BeginCachingExpressions.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Branding::Zubrel::BeginCachingExpressions, "Branding.Zubrel.BeginCachingExpressions") {
    type.Base<Engine::Behaviour>();
}
