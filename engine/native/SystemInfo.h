#pragma once

#include <string>

namespace Engine {

// What the device is: its graphics device, model, name, system and sizes. On a phone the graphics device name
// is the GL renderer string ("PowerVR SGX 540"); on the desktop it is the name of the SDL renderer the engine
// draws with ("software", "opengl", ...). Tests replace any value with Set; every engine starts with the
// machine's answers again. (The Android API level is the DeviceInfo plug-in's "getOSVersion".)
class SystemInfo {
public:
    struct Values {
        std::string graphicsDeviceName;
        std::string deviceModel;
        std::string deviceName;
        std::string operatingSystem;
        int systemMemorySize = 0;   // MiB; 0 when unknown
        int graphicsMemorySize = 0; // MiB; 0 when unknown
        int processorCount = 0;
        // Whether the device has these; the desktop has none of them.
        bool supportsAccelerometer = false;
        bool supportsGyroscope = false;
        bool supportsLocationService = false;
        bool supportsVibration = false;
    };

    static std::string GraphicsDeviceName() { return Get().graphicsDeviceName; }
    static std::string DeviceModel() { return Get().deviceModel; }
    static std::string DeviceName() { return Get().deviceName; }
    static std::string OperatingSystem() { return Get().operatingSystem; }
    static int SystemMemorySize() { return Get().systemMemorySize; }
    static int GraphicsMemorySize() { return Get().graphicsMemorySize; }
    static int ProcessorCount() { return Get().processorCount; }
    static bool SupportsAccelerometer() { return Get().supportsAccelerometer; }
    static bool SupportsGyroscope() { return Get().supportsGyroscope; }
    static bool SupportsLocationService() { return Get().supportsLocationService; }
    static bool SupportsVibration() { return Get().supportsVibration; }

    // The answers now: the machine's (read on first use), unless Set replaced them.
    static Values Get();
    static void Set(const Values& values);
    // Back to the machine's answers.
    static void Reset();
    // What this machine reports.
    static Values Machine();
};

} // namespace Engine
