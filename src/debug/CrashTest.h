#pragma once

#include "engine/core/Behaviour.h"

namespace PelkDebug {

// The target of the developer menu's crash tests; lives on the object "CrashTest" for the whole run.
class CrashTest : public Engine::Behaviour {};

} // namespace PelkDebug
