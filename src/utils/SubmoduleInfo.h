#pragma once

#include "src/core/submodules/SubmoduleInfo.h"

namespace PelkUtils {

// Names the PelkUtils submodule in the submodule map.
class SubmoduleInfo : public PelkCore::Submodules::SubmoduleInfo {};

} // namespace PelkUtils
