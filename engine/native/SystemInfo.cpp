/*
 * Collects the machine's facts from the renderer, uname, sysinfo and the thread library. Get reads
 * them once and keeps them in g_Values, the same slot Set writes, so later changes of the machine
 * or render device show only after a reset.
 */
#include "engine/native/SystemInfo.h"

#include "engine/core/StaticResets.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSubsystem.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <optional>
#include <thread>

namespace Engine {

namespace {

std::optional<SystemInfo::Values> g_Values;

void ResetValues() {
    g_Values.reset();
}
ENGINE_STATIC_RESET(ResetValues);

} // namespace

// A source that fails leaves its fields at their defaults, without affecting the others.
SystemInfo::Values SystemInfo::Machine() {
    Values values;
    if (RenderDevice* device = RenderSubsystem::Current().Device()) values.graphicsDeviceName = device->Name();
    utsname name{};
    if (uname(&name) == 0) {
        values.deviceModel = std::string("Desktop ") + name.machine;
        values.deviceName = name.nodename;
        values.operatingSystem = std::string(name.sysname) + " " + name.release;
    }
    struct sysinfo info {};
    // totalram counts units of mem_unit bytes, and is widened before multiplying to avoid
    // overflow: 4194304 units of 4096 bytes give 16384 MiB.
    if (sysinfo(&info) == 0)
        values.systemMemorySize =
            static_cast<int>(static_cast<unsigned long long>(info.totalram) * info.mem_unit / (1024 * 1024));
    values.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    return values;
}

SystemInfo::Values SystemInfo::Get() {
    if (!g_Values) g_Values = Machine();
    return *g_Values;
}

void SystemInfo::Set(const Values& values) {
    g_Values = values;
}

void SystemInfo::Reset() {
    g_Values.reset();
}

} // namespace Engine
