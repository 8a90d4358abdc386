/*
 * Registers the type with its base class, adding no fields.
 */
#include "src/utils/SubmoduleInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkUtils::SubmoduleInfo, "PelkUtils.SubmoduleInfo") {
    type.Base<PelkCore::Submodules::SubmoduleInfo>();
}
