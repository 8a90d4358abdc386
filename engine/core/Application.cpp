/*
 * Forwards static calls to the current Runtime, which holds the state, so most of them need a
 * running one. The product name, identifier and version are constants and can be read without it.
 * The mobile and editor tests go through Platform(), so SetPlatform changes their answers as well.
 */
#include "engine/core/Application.h"

#include "engine/core/Runtime.h"

namespace Engine {

int Application::TargetFrameRate() {
    return Runtime::Current().App().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    // Zero and negative rates become -1, so there is a single value for unset: 0 and -30 both read
    // back as -1.
    Runtime::Current().App().targetFrameRate = framesPerSecond <= 0 ? -1 : framesPerSecond;
}
bool Application::IsPlaying() {
    // Uses CurrentOrNull so that the question can be asked when no runtime exists.
    return Runtime::CurrentOrNull() != nullptr;
}
bool Application::IsQuitting() {
    return Runtime::Current().QuitRequested();
}
void Application::Quit() {
    Runtime::Current().Quit();
}
bool Application::IsPaused() {
    return Runtime::Current().IsPaused();
}
RuntimePlatform Application::Platform() {
    return Runtime::Current().App().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    Runtime::Current().App().platform = platform;
}
bool Application::IsMobilePlatform() {
    RuntimePlatform p = Platform();
    // WebGLPlayer and the desktop players count as neither mobile nor editor.
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
std::string Application::ProductName() {
    return DesktopProductName;
}
std::string Application::Identifier() {
    return DesktopIdentifier;
}
std::string Application::Version() {
    return DesktopVersion;
}
bool Application::IsEditor() {
    RuntimePlatform p = Platform();
    return p == RuntimePlatform::LinuxEditor || p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor;
}
const std::string& Application::PersistentDataPath() {
    // The reference is to the runtime's own string, so copy it before changing the path or ending
    // the runtime.
    return Runtime::Current().App().persistentDataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    // The default bundle cache folder is derived from this path on each use and moves with it;
    // files already stored stay where they are.
    Runtime::Current().App().persistentDataPath = std::move(path);
}

const char* ToString(RuntimePlatform platform) {
    // Without a default case, compilers can warn about an enumerator that has no name here; the
    // return after the switch covers values outside the enumeration.
    switch (platform) {
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::WebGLPlayer:
            return "WebGLPlayer";
        case RuntimePlatform::LinuxEditor:
            return "LinuxEditor";
        case RuntimePlatform::WindowsEditor:
            return "WindowsEditor";
        case RuntimePlatform::OSXEditor:
            return "OSXEditor";
    }
    return "Unknown";
}

} // namespace Engine
