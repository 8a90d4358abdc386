#pragma once

#include "src/core/submodules/SubmoduleInfo.h"

namespace PelkCore {

// Names the PelkCore submodule in the submodule map.
class SubmoduleInfo : public PelkCore::Submodules::SubmoduleInfo {};

} // namespace PelkCore
