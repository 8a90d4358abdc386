/*
 * Registers each environment's name with its enumerator so that reflection can match them.
 */
#include "src/platform/Environment.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlatform::Environment, "PelkPlatform.Environment") {
    type.Value("Production", Self::Production).Value("Staging", Self::Staging).Value("Development", Self::Development);
}
