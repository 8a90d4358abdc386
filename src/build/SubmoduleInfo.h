#pragma once

#include "src/core/submodules/SubmoduleInfo.h"

namespace PelkBuild {

// Names the PelkBuild submodule in the submodule map.
class SubmoduleInfo : public PelkCore::Submodules::SubmoduleInfo {};

} // namespace PelkBuild
