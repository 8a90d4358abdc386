#pragma once

#include "src/playset/core/AlignableAnchor.h"

namespace PelkPlayset::Core {

// Where a piece sits (its seat, the point a dropping leaves from).
class ButtAnchor : public AlignableAnchor {};

} // namespace PelkPlayset::Core
