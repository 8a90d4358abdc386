#pragma once

#include "engine/core/Behaviour.h"

namespace Aerivo::Interactive {

// A tornado in the sky. The plane is handed the tornado its collider enters and does not read it; the tornado's
// own behaviour comes with the interactive objects.
class Tornado : public Engine::Behaviour {};

} // namespace Aerivo::Interactive
