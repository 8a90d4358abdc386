/*
 * Registers the text asset type as an abstract engine object.
 */
#include "engine/data/TextAsset.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

ENGINE_TYPE(Engine::TextAsset, "Engine.TextAsset") {
    type.Base<Engine::Object>().Abstract();
}
