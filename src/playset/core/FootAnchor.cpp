/*
 * Registers FootAnchor for reflection under AlignableAnchor, with no fields of its own.
 */
#include "src/playset/core/FootAnchor.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Core::FootAnchor, "PelkPlayset.Core.FootAnchor") {
    type.Base<PelkPlayset::Core::AlignableAnchor>();
}
