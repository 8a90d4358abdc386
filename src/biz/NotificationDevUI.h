#pragma once

#include "engine/core/Behaviour.h"

namespace PelkBiz {

// A place for a notification developer panel; empty.
class NotificationDevUI : public Engine::Behaviour {};

} // namespace PelkBiz
