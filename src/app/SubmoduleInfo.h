#pragma once

#include "src/core/submodules/SubmoduleInfo.h"

namespace PelkApp {

// Names the PelkApp submodule in the submodule map.
class SubmoduleInfo : public PelkCore::Submodules::SubmoduleInfo {};

} // namespace PelkApp
