/*
 * Measures a message's age on the unscaled clock, which ignores time scaling.
 */
#include "src/debug/ConsoleMessage.h"

#include "engine/core/Time.h"

namespace PelkDebug {

float ConsoleMessage::Age() const {
    return Engine::Time::UnscaledTime() - Time;
}

} // namespace PelkDebug
