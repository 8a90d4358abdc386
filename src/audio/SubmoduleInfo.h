#pragma once

#include "src/core/submodules/SubmoduleInfo.h"

namespace PelkAudio {

// Names the PelkAudio submodule in the submodule map.
class SubmoduleInfo : public PelkCore::Submodules::SubmoduleInfo {};

} // namespace PelkAudio
