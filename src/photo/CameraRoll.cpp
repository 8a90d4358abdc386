/*
 * Saves a photograph in two stages: a PNG file in the persistent data folder, then a plug-in call
 * that receives the file's name and path. Both Save overloads end in SaveScreenshot, which checks
 * its arguments, fetches the plug-in object, encodes, writes and finally calls. A failure on the
 * way ends the save before the plug-in is asked to take the file. The two static objects are
 * shared by all saves and cleared by the registered reset.
 */
#include "src/photo/CameraRoll.h"

#include "engine/bundles/BundleNames.h"
#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/native/NativePlugins.h"
#include "engine/text/DateTime.h"

#include <fstream>

namespace PelkPhoto {

namespace {

void ResetCameraRoll() {
    CameraRoll::i.reset();
    CameraRoll::currentActivity.reset();
}

} // namespace

ENGINE_STATIC_RESET(ResetCameraRoll);

void CameraRoll::Save(const Engine::Texture2D* texture) {
    SaveScreenshot(texture, DefaultFilename());
}

void CameraRoll::Save(const Engine::Texture2D* texture, const std::string& filename) {
    SaveScreenshot(texture, filename);
}

std::string CameraRoll::DefaultFilename() {
    // The clock is read once, so all parts of the name belong to the same instant even if a second
    // or a day ends meanwhile.
    const Engine::DateTime now = Engine::DateTime::LocalNow();
    return Engine::Format(FilenameFormat, now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second(),
                          now.Millisecond());
}

void CameraRoll::SaveScreenshot(const Engine::Texture2D* texture, const std::string& filename) {
    if (!texture) throw Engine::ArgumentNullException("texture");
    // The name becomes part of a path: a separator or ".." would write outside the data folder.
    if (!Engine::BundleNames::IsSafeName(filename)) {
        Engine::Log::Error("CameraRoll: '" + filename + "' is not a file name; the photograph is not saved.");
        return;
    }
    const std::string path = Engine::Format("{0}/{1}", Engine::Application::PersistentDataPath(), filename);

    Engine::NativePlugins& plugins = Engine::NativePlugins::Get();
    // Fetched before encoding and writing, so a failing bridge leaves no file behind.
    Engine::NativeCallResult instance = plugins.CallStatic(PluginClass, "instance");
    if (!instance.Ok()) return; // the bridge has logged why
    i = instance.value.AsObject();

    const std::vector<uint8_t> png = texture->EncodeToPNG();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // An empty encoding counts as a failure of its own: writing zero bytes would succeed and pass
    // for a saved photograph.
    if (png.empty() ||
        !file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()))) {
        Engine::Log::Error("CameraRoll: could not write the photograph to " + path + ".");
        return;
    }
    // Closing flushes the buffered bytes, which can still fail, for example on a full disk, so the
    // stream is tested again. It must also come before the plug-in call, which is given the path
    // of the finished file.
    file.close();
    if (!file) {
        Engine::Log::Error("CameraRoll: could not write the photograph to " + path + ".");
        return;
    }

    currentActivity = plugins.CurrentActivity();
    plugins.Call(i, "SaveImage", {filename, path, currentActivity});
}

} // namespace PelkPhoto
