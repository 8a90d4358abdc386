#pragma once

#include "src/core/submodules/SubmoduleInfo.h"

namespace PelkLayout {

// Names the PelkLayout submodule in the submodule map.
class SubmoduleInfo : public PelkCore::Submodules::SubmoduleInfo {};

} // namespace PelkLayout
