/*
 * Registers the three outline placements with the reflection system by name.
 */
#include "src/ui/OutlineType.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkUI::OutlineType, "PelkUI.OutlineType") {
    type.Value("None", Self::None).Value("Outer", Self::Outer).Value("Inner", Self::Inner);
}
