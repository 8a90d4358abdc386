/*
 * Judges the device by two tests in order: an exact match of the renderer name, then an operating
 * system level below the minimum. The second test runs when the first finds nothing.
 */
#include "src/game/DeviceUtil.h"

#include "src/biz/Controller.h"
#include "src/biz/Native.h"

#include "engine/data/Reflect.h"
#include "engine/native/SystemInfo.h"

#include <charconv>
#include <string>

ENGINE_TYPE(Aerivo::DeviceUtilAntiAliasLevel, "Aerivo.DeviceUtilAntiAliasLevel") {
    type.Value("None", Self::None).Value("Low", Self::Low).Value("Medium", Self::Medium).Value("High", Self::High);
}

ENGINE_TYPE(Aerivo::DeviceUtil, "Aerivo.DeviceUtil") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo {

namespace {

// The whole text as a decimal integer.
bool ParseApiLevel(const std::string& text, int& level) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, level);
    // Parsing stops at the first character that is no digit, so the end test turns down a text
    // such as "4.4", where 4 is read and the dot remains.
    return error == std::errc() && stop == end && !text.empty();
}

} // namespace

bool DeviceUtil::IsSlowDevice() {
    // The GL renderer string.
    const std::string renderer = Engine::SystemInfo::GraphicsDeviceName();
    for (const char* slow : SlowRenderers)
        if (renderer == slow) return true;
    PelkBiz::Controller* controller = PelkBiz::Controller::Instance();
    PelkBiz::Native* native = controller ? controller->Native() : nullptr;
    // Without a controller or its native side the level is unknown, and the device counts as not
    // slow.
    if (!native) return false;
    int level = 0;
    return ParseApiLevel(native->OperatingSystemVersion(), level) && level < MinimumFastApiLevel;
}

} // namespace Aerivo
