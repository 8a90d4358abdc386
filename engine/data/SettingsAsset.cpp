/*
 * Registers the settings base type as an abstract engine object.
 */
#include "engine/data/SettingsAsset.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

ENGINE_TYPE(Engine::SettingsAsset, "Engine.SettingsAsset") {
    type.Base<Engine::Object>().Abstract();
}
