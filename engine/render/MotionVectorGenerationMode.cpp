/*
 * Registers the enum's values under their names, so reflection can match one to the other.
 */
#include "engine/render/MotionVectorGenerationMode.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

ENGINE_TYPE(Engine::MotionVectorGenerationMode, "Engine.MotionVectorGenerationMode") {
    type.Value("Camera", Self::Camera).Value("Object", Self::Object).Value("ForceNoMotion", Self::ForceNoMotion);
}
