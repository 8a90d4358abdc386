/*
 * Registers both colour modes with the reflection system by name.
 */
#include "src/ui/MeshGraphicColorMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkUI::MeshGraphicColorMode, "PelkUI.MeshGraphicColorMode") {
    type.Value("Color", Self::Color).Value("VertexColor", Self::VertexColor);
}
