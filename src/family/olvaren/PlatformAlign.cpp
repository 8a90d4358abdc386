/*
 * Registers the behaviour with reflection; it declares no fields or methods.
 */
#include "src/family/olvaren/PlatformAlign.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Branding::Olvaren::PlatformAlign, "Branding.Olvaren.PlatformAlign") {
    type.Base<Engine::Behaviour>();
}
