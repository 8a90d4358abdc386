/*
 * Registers the edge enumerators by name with the engine's type system.
 */
#include "src/ui/EdgeType.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkUI::EdgeType, "PelkUI.EdgeType") {
    type.Value("Top", Self::Top).Value("Left", Self::Left).Value("Bottom", Self::Bottom).Value("Right", Self::Right);
}
