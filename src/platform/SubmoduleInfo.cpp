/*
 * Registers the submodule type under its base, adding no fields.
 */
#include "src/platform/SubmoduleInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlatform::SubmoduleInfo, "PelkPlatform.SubmoduleInfo") {
    type.Base<PelkCore::Submodules::SubmoduleInfo>();
}
