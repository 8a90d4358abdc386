#pragma once

#include "engine/core/Behaviour.h"

namespace PelkBiz {

// The host of the HTTP analytics client's send routines, on an object of its own kept across scene loads.
class MixpanelCoroutineRunner : public Engine::Behaviour {};

} // namespace PelkBiz
