/*
 * Registers the submodule's type under its base, adding no fields.
 */
#include "src/photo/SubmoduleInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPhoto::SubmoduleInfo, "PelkPhoto.SubmoduleInfo") {
    type.Base<PelkCore::Submodules::SubmoduleInfo>();
}
