#pragma once

#include "src/core/submodules/SubmoduleInfo.h"

namespace PelkPlatform {

// Names the PelkPlatform submodule in the submodule map.
class SubmoduleInfo : public PelkCore::Submodules::SubmoduleInfo {};

} // namespace PelkPlatform
