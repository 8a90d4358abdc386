/*
 * Registers each enumerator under a text name with the engine's reflection; no logic runs here.
 */
#include "src/game/moments/ConfigType.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Moments::ConfigType, "Aerivo.Moments.ConfigType") {
    type.Value("ToggleObject", Self::ToggleObject)
        .Value("ChangeAnimationFrame", Self::ChangeAnimationFrame)
        .Value("ChangeColor", Self::ChangeColor);
}
