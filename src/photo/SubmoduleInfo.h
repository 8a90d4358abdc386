#pragma once

#include "src/core/submodules/SubmoduleInfo.h"

namespace PelkPhoto {

// Names the PelkPhoto submodule in the submodule map.
class SubmoduleInfo : public PelkCore::Submodules::SubmoduleInfo {};

} // namespace PelkPhoto
