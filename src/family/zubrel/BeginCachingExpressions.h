#pragma once

#include "engine/core/Behaviour.h"

namespace Branding::Zubrel {

// Placed in the app's brand scene; does nothing in this build.
class BeginCachingExpressions : public Engine::Behaviour {};

} // namespace Branding::Zubrel
