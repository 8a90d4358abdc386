#pragma once

#include "engine/core/Behaviour.h"

namespace Branding::Olvaren {

// Placed in the app's title scene; does nothing in this build.
class PlatformAlign : public Engine::Behaviour {};

} // namespace Branding::Olvaren
