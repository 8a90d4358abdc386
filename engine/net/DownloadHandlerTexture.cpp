/*
 * Turns the buffered body into a texture when the request finishes. Finish returns an empty string
 * on success and the error text otherwise. An image over the side limit also sets a flag, so
 * callers can tell it from a broken one.
 */
#include "engine/net/DownloadHandlerTexture.h"

#include "engine/core/Format.h"
#include "engine/render/ImageHeader.h"

#include <cstdint>
#include <span>

namespace Engine {

std::string DownloadHandlerTexture::Finish() {
    const std::string& bytes = Data();
    if (bytes.empty()) return "Could not decode the downloaded image: the body is empty";
    const std::span<const uint8_t> image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (m_MaxSide > 0) {
        std::string problem;
        const std::optional<ImageHeader> header = ImageHeader::Read(image, problem);
        if (!header) return "Could not decode the downloaded image: " + problem;
        // A side equal to the limit passes: with 1024, 1024 is accepted and 1025 refused.
        if (header->width > m_MaxSide || header->height > m_MaxSide) {
            m_TooLarge = true;
            return Format("the image is larger than {0} pixels a side", m_MaxSide);
        }
    }
    m_Texture = Texture2D::FromImageBytes(image, "WebTexture");
    return m_Texture ? std::string() : "Could not decode the downloaded image";
}

} // namespace Engine
