#pragma once

#include "engine/core/RuntimePlatform.h"

#include <string>

namespace Engine {

// The running application: frame-rate target, play and quit state, pause, platform identity and the
// persistent data folder. The build behaves as the phone build (Android) unless a test switches it.
class Application {
public:
    // The engine's own name and version, as the app shows them ("built with Engine 1.0").
    static constexpr const char* EngineName = "Engine";
    static constexpr const char* EngineVersion = "1.0";

    // -1 means unset (the host's own pace).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool IsPlaying();
    static bool IsQuitting();
    // Asks the host to stop after this frame: every behaviour gets OnApplicationQuit once.
    static void Quit();
    static bool IsPaused();
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsMobilePlatform();
    // The app as the build declares it: its product name, its identifier (the package name) and its version text.
    static std::string ProductName();
    static std::string Identifier();
    static std::string Version();
    // What the desktop build declares; the desktop's native stand-ins answer the same.
    static constexpr const char* DesktopProductName = "Aerivo";
    static constexpr const char* DesktopIdentifier = "com.tovrel.aerivo";
    static constexpr const char* DesktopVersion = "1.0";
    static bool IsEditor();
    // Where stored settings and files live: $AERIVO_DATA_DIR, else $XDG_DATA_HOME/aerivo, else
    // ~/.local/share/aerivo. Tests point it at a temporary folder.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
};

} // namespace Engine
