#pragma once

#include "src/core/submodules/SubmoduleInfo.h"

namespace PelkBiz {

// Names the PelkBiz submodule in the submodule map.
class SubmoduleInfo : public PelkCore::Submodules::SubmoduleInfo {};

} // namespace PelkBiz
