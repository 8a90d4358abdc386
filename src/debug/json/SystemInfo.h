#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace PelkDebug::Json {

// The device and its graphics as a bug report carries them (31 fields, written in this order).
struct SystemInfo {
    std::string deviceType;
    std::string deviceName;
    std::string deviceModel;
    std::string deviceUniqueIdentifier;
    std::string operatingSystem;
    std::string deviceSystemVersion;
    std::string deviceGeneration;
    std::string graphicsDeviceName;
    int graphicsDeviceID = 0;
    std::string graphicsDeviceType;
    std::string graphicsDeviceVendor;
    int graphicsDeviceVendorID = 0;
    std::string graphicsDeviceVersion;
    int graphicsMemorySize = 0;
    bool graphicsMultiThreaded = false;
    int graphicsShaderLevel = 0;
    int supportedRenderTargetCount = 0;
    bool supports2DArrayTextures = false;
    bool supports3DTextures = false;
    bool supportsAccelerometer = false;
    bool supportsAudio = false;
    bool supportsComputeShaders = false;
    bool supportsGyroscope = false;
    bool supportsImageEffects = false;
    bool supportsInstancing = false;
    bool supportsLocationService = false;
    bool supportsMotionVectors = false;
    bool supportsRawShadowDepthSampling = false;
    bool supportsRenderToCubemap = false;
    bool supportsSparseTextures = false;
    bool supportsVibration = false;

    // Filled from the engine's device information; the unique identifier is the device plug-in's. What the engine
    // cannot tell stays empty, 0 or false; image effects and cube-map targets always count as supported.
    static SystemInfo Default();
    // "System Info:" and, per field, a line break, "<name>:", a line break, a tab and the value (booleans "True"
    // or "False").
    std::string GetFields() const;
    nlohmann::ordered_json ToJson() const;

    // The device plug-in and its method that answer the unique identifier.
    static constexpr const char* DeviceInfoClass = "com.tovrel.pelkbiz.DeviceInfo";
    static constexpr const char* UniqueIdentifierMethod = "getAndroidID";
};

} // namespace PelkDebug::Json
