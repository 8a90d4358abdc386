/*
 * Registers the fill enumerators by name with the type system.
 */
#include "src/ui/FillType.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkUI::FillType, "PelkUI.FillType") {
    type.Value("None", Self::None).Value("Fill", Self::Fill);
}
