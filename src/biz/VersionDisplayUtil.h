#pragma once

#include "engine/core/Behaviour.h"

namespace PelkBiz {

// The hidden version overlay of the title screen.
class VersionDisplayUtil : public Engine::Behaviour {};

} // namespace PelkBiz
