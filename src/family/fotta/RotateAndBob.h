/*
 * Gives Fotta a distinct motion component, passing itself to the shared template.
 */
#pragma once

#include "src/family/shared/SwayAndBob.h"

namespace Branding::Fotta {

class RotateAndBob : public Family::SwayAndBob<RotateAndBob> {};

} // namespace Branding::Fotta
