#include "engine/physics2d/RigidbodyConstraints2D.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

// Files name a combination by its name or by its number (FreezePositionX | FreezeRotation is 5).
ENGINE_TYPE(Engine::RigidbodyConstraints2D, "Engine.RigidbodyConstraints2D") {
    type.Value("None", Self::None)
        .Value("FreezePositionX", Self::FreezePositionX)
        .Value("FreezePositionY", Self::FreezePositionY)
        .Value("FreezeRotation", Self::FreezeRotation)
        .Value("FreezePosition", Self::FreezePosition)
        .Value("FreezeAll", Self::FreezeAll);
}
