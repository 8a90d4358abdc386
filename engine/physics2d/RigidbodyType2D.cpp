/*
 * Registers the body types by name, so reflected data can refer to them.
 */
#include "engine/physics2d/RigidbodyType2D.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

ENGINE_TYPE(Engine::RigidbodyType2D, "Engine.RigidbodyType2D") {
    type.Value("Dynamic", Self::Dynamic).Value("Kinematic", Self::Kinematic).Value("Static", Self::Static);
}
