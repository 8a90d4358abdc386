/*
 * Registers the type for reflection with the core submodule info as base.
 */
#include "src/biz/SubmoduleInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::SubmoduleInfo, "PelkBiz.SubmoduleInfo") {
    type.Base<PelkCore::Submodules::SubmoduleInfo>();
}
