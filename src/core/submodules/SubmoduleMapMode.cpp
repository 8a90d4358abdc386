/*
 * Registers the two map modes with reflection under their text names.
 */
#include "src/core/submodules/SubmoduleMapMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkCore::Submodules::SubmoduleMapMode, "PelkCore.Submodules.SubmoduleMapMode") {
    type.Value("Editor", Self::Editor).Value("Player", Self::Player);
}
