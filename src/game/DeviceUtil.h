#pragma once

#include "src/game/DeviceUtilAntiAliasLevel.h"

#include "engine/core/Behaviour.h"

namespace Aerivo {

// The device rules that slow the game down on weak hardware. A slow device runs at 30 frames per second with a
// 1/30 s physics step, without anti-aliasing in the flying scene, with capped trails and without the tiles marked
// for slow devices. The component of this name does nothing of its own.
class DeviceUtil : public Engine::Behaviour {
public:
    // GL renderer names of the slow devices, compared exactly.
    static constexpr const char* SlowRenderers[] = {"PowerVR SGX 540"};
    // Android API levels below this one are slow.
    static constexpr int MinimumFastApiLevel = 16;

    // Asks the platform afresh on every read: the GL renderer first, then (with the business overlay) the API
    // level; an API level that is not a decimal integer counts as not slow.
    static bool IsSlowDevice();
    static bool IsLowMemoryDevice() { return false; }
    static DeviceUtilAntiAliasLevel AntiAliasLevel() { return DeviceUtilAntiAliasLevel::High; }

    void ApplyAntiAliasingLevel() {}
};

} // namespace Aerivo
