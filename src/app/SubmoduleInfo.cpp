/*
 * Registers PelkApp's SubmoduleInfo for reflection, adding no fields to its base.
 */
#include "src/app/SubmoduleInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::SubmoduleInfo, "PelkApp.SubmoduleInfo") {
    type.Base<PelkCore::Submodules::SubmoduleInfo>();
}
