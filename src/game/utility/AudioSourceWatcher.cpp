/*
 * Registers the component with its base only; the cached source is not a registered field.
 */
#include "src/game/utility/AudioSourceWatcher.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Utility::AudioSourceWatcher, "Aerivo.Utility.AudioSourceWatcher") {
    type.Base<Engine::Behaviour>();
}
