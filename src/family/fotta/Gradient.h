/*
 * Gives Fotta a distinct gradient type whose behaviour is entirely inherited.
 */
#pragma once

#include "src/family/shared/ColorRampGradient.h"

namespace Branding::Fotta {

class Gradient : public Family::ColorRampGradient {};

} // namespace Branding::Fotta
