/*
 * Registers the submodule type with reflection, adding no fields of its own.
 */
#include "src/layout/SubmoduleInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkLayout::SubmoduleInfo, "PelkLayout.SubmoduleInfo") {
    type.Base<PelkCore::Submodules::SubmoduleInfo>();
}
