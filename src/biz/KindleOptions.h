#pragma once

#include "engine/core/Behaviour.h"

namespace PelkBiz {

// The marker of a Kindle variant's business settings; it holds nothing.
class KindleOptions : public Engine::Behaviour {};

} // namespace PelkBiz
