/*
 * Captures the current screen through the render subsystem, encodes it as PNG and writes it to a
 * path; a failure is logged and returned as false.
 */
#include "engine/host/Screenshot.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/Texture2D.h"

#include <filesystem>
#include <fstream>

namespace Engine {

bool Screenshot::Save(const std::string& path) {
    Asset<Texture2D> image = RenderSubsystem::Current().CaptureScreen();
    if (!image) {
        Log::Error(Format("No screenshot for '{0}': there is no rendering device.", path));
        return false;
    }
    const std::vector<uint8_t> png = image->EncodeToPNG();
    std::error_code error;
    const std::filesystem::path file(path);
    // The error code is not read here: if the folders cannot be made, the stream does not open and
    // the write below fails.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary);
    // An empty encoding is tested first, since writing zero bytes would count as success.
    if (png.empty() ||
        !out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()))) {
        Log::Error(Format("Cannot write the screenshot '{0}'.", path));
        return false;
    }
    return true;
}

} // namespace Engine
