/*
 * Registers the type for reflection with the core submodule info as base.
 */
#include "src/build/SubmoduleInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBuild::SubmoduleInfo, "PelkBuild.SubmoduleInfo") {
    type.Base<PelkCore::Submodules::SubmoduleInfo>();
}
