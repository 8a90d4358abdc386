/*
 * Registers both modes for reflection under their own names.
 */
#include "src/core/resources/ResourceMapMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkCore::Resources::ResourceMapMode, "PelkCore.Resources.ResourceMapMode") {
    type.Value("Editor", Self::Editor).Value("Player", Self::Player);
}
