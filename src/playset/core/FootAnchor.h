#pragma once

#include "src/playset/core/AlignableAnchor.h"

namespace PelkPlayset::Core {

// Where a piece touches the floor.
class FootAnchor : public AlignableAnchor {};

} // namespace PelkPlayset::Core
