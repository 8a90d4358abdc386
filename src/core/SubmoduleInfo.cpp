/*
 * Registers the type for reflection with the shared submodule info as base.
 */
#include "src/core/SubmoduleInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkCore::SubmoduleInfo, "PelkCore.SubmoduleInfo") {
    type.Base<PelkCore::Submodules::SubmoduleInfo>();
}
