#pragma once

#include "engine/native/NativeObject.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace PelkPhoto {

// Keeps a photograph: writes it as a PNG file to the persistent data folder and hands that file to the
// gallery plug-in, which copies it into the device's pictures.
class CameraRoll {
public:
    static constexpr const char* PluginClass = "com.tovrel.savescreenshot.SaveScreenshot";
    static constexpr const char* FilenameFormat = "{0:D4}-{1:D2}-{2:D2}-{3:D2}{4:D2}{5:D2}.{6:D3}.png";

    static void Save(const Engine::Texture2D* texture);
    static void Save(const Engine::Texture2D* texture, const std::string& filename);
    // The local date and time to the millisecond, e.g. "2024-03-05-142233.007.png".
    static std::string DefaultFilename();
    // The name must be a bare file name: an empty one, "." or "..", or one with a separator is refused
    // (logged) before anything is written or called.
    static void SaveScreenshot(const Engine::Texture2D* texture, const std::string& filename);

    // The plug-in's object and the host activity, kept after the first save.
    static inline std::shared_ptr<Engine::NativeObject> i;
    static inline std::shared_ptr<Engine::NativeObject> currentActivity;
};

} // namespace PelkPhoto
