/*
 * Collects what the engine and a native plug-in tell about the device, and writes it either as
 * readable text or as JSON. Both forms walk the same field list through one visitor template, so
 * they agree on names and order. The visitor gets each value with its own type: the text form
 * turns it into a string by overload, the JSON form stores it as it is.
 */
#include "src/debug/json/SystemInfo.h"

#include "engine/native/NativePlugins.h"
#include "engine/native/SystemInfo.h"

#include <nlohmann/json.hpp>

#include <string>

namespace PelkDebug::Json {

namespace {

// Every field in declaration order, for the dump and the JSON form alike.
template <class Record, class F> void ForEachField(Record& r, F&& visit) {
    // The string serves as both the label in the text and the key in the JSON, so renaming or
    // moving a line here changes both outputs. A new member of the struct appears in neither until
    // it is listed here.
    visit("deviceType", r.deviceType);
    visit("deviceName", r.deviceName);
    visit("deviceModel", r.deviceModel);
    visit("deviceUniqueIdentifier", r.deviceUniqueIdentifier);
    visit("operatingSystem", r.operatingSystem);
    visit("deviceSystemVersion", r.deviceSystemVersion);
    visit("deviceGeneration", r.deviceGeneration);
    visit("graphicsDeviceName", r.graphicsDeviceName);
    visit("graphicsDeviceID", r.graphicsDeviceID);
    visit("graphicsDeviceType", r.graphicsDeviceType);
    visit("graphicsDeviceVendor", r.graphicsDeviceVendor);
    visit("graphicsDeviceVendorID", r.graphicsDeviceVendorID);
    visit("graphicsDeviceVersion", r.graphicsDeviceVersion);
    visit("graphicsMemorySize", r.graphicsMemorySize);
    visit("graphicsMultiThreaded", r.graphicsMultiThreaded);
    visit("graphicsShaderLevel", r.graphicsShaderLevel);
    visit("supportedRenderTargetCount", r.supportedRenderTargetCount);
    visit("supports2DArrayTextures", r.supports2DArrayTextures);
    visit("supports3DTextures", r.supports3DTextures);
    visit("supportsAccelerometer", r.supportsAccelerometer);
    visit("supportsAudio", r.supportsAudio);
    visit("supportsComputeShaders", r.supportsComputeShaders);
    visit("supportsGyroscope", r.supportsGyroscope);
    visit("supportsImageEffects", r.supportsImageEffects);
    visit("supportsInstancing", r.supportsInstancing);
    visit("supportsLocationService", r.supportsLocationService);
    visit("supportsMotionVectors", r.supportsMotionVectors);
    visit("supportsRawShadowDepthSampling", r.supportsRawShadowDepthSampling);
    visit("supportsRenderToCubemap", r.supportsRenderToCubemap);
    visit("supportsSparseTextures", r.supportsSparseTextures);
    visit("supportsVibration", r.supportsVibration);
}

std::string AsText(const std::string& value) {
    return value;
}
std::string AsText(int value) {
    return std::to_string(value);
}
// Without this overload a bool would be promoted to int and print as 1 or 0.
std::string AsText(bool value) {
    return value ? "True" : "False";
}

} // namespace

SystemInfo SystemInfo::Default() {
    const Engine::SystemInfo::Values device = Engine::SystemInfo::Get();
    SystemInfo info;
    info.deviceName = device.deviceName;
    info.deviceModel = device.deviceModel;
    const Engine::NativeCallResult id =
        Engine::NativePlugins::Get().CallStatic(DeviceInfoClass, UniqueIdentifierMethod);
    info.deviceUniqueIdentifier = id.value.AsString();
    info.operatingSystem = device.operatingSystem;
    info.graphicsDeviceName = device.graphicsDeviceName;
    info.graphicsMemorySize = device.graphicsMemorySize;
    info.supportsImageEffects = true;
    info.supportsRenderToCubemap = true;
    return info;
}

std::string SystemInfo::GetFields() const {
    std::string text = "System Info:\n";
    // Each field brings its own leading line break, so a blank line follows the heading and none
    // ends the text. A graphicsMemorySize of 2048 adds "\ngraphicsMemorySize:\n\t2048".
    ForEachField(*this, [&](const char* name, const auto& value) {
        text += '\n';
        text += name;
        text += ":\n\t";
        text += AsText(value);
    });
    return text;
}

nlohmann::ordered_json SystemInfo::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // The values skip AsText, so numbers and booleans stay JSON numbers and booleans.
    ForEachField(*this, [&](const char* name, const auto& value) { json[name] = value; });
    return json;
}

} // namespace PelkDebug::Json
