#pragma once

#include "engine/core/Asset.h"
#include "engine/net/DownloadHandlerBuffer.h"
#include "engine/render/Texture2D.h"

namespace Engine {

// Decodes the body (PNG or JPEG) into a texture once it has arrived; a body that is not an image, or whose header
// names a side longer than MaxSide, makes the request a data processing error (the header is read before
// anything is decoded).
class DownloadHandlerTexture : public DownloadHandlerBuffer {
public:
    std::string Finish() override;
    // Null until a successful download decoded.
    const Asset<Texture2D>& Texture() const { return m_Texture; }
    // The longest side accepted; 0 (the default) leaves only Texture2D's pixel limit.
    void SetMaxSide(int pixels) { m_MaxSide = pixels; }
    // True when the image was refused for a side longer than MaxSide.
    bool IsTooLarge() const { return m_TooLarge; }

private:
    Asset<Texture2D> m_Texture;
    int m_MaxSide = 0;
    bool m_TooLarge = false;
};

} // namespace Engine
