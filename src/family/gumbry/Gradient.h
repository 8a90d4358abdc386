/*
 * Gives Gumbry a distinct gradient type whose behaviour is entirely inherited.
 */
#pragma once

#include "src/family/shared/ColorRampGradient.h"

namespace Gumbry::Project {

class Gradient : public Family::ColorRampGradient {};

} // namespace Gumbry::Project
