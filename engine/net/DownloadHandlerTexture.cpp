#include "engine/net/DownloadHandlerTexture.h"

#include <cstdint>
#include <span>

namespace Engine {

std::string DownloadHandlerTexture::Finish() {
    const std::string& bytes = Data();
    if (bytes.empty()) return "Could not decode the downloaded image: the body is empty";
    m_Texture = Texture2D::FromImageBytes(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "WebTexture");
    return m_Texture ? std::string() : "Could not decode the downloaded image";
}

} // namespace Engine
