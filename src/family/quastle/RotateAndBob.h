/*
 * Binds the shared sway and bob behaviour to this app's component type.
 */
#pragma once

#include "src/family/shared/SwayAndBob.h"

namespace Quastle {

class RotateAndBob : public Family::SwayAndBob<RotateAndBob> {};

} // namespace Quastle
