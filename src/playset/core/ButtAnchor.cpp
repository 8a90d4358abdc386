/*
 * Registers the anchor type under AlignableAnchor, adding no fields.
 */
#include "src/playset/core/ButtAnchor.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Core::ButtAnchor, "PelkPlayset.Core.ButtAnchor") {
    type.Base<PelkPlayset::Core::AlignableAnchor>();
}
