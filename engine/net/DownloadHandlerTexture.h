#pragma once

#include "engine/core/Asset.h"
#include "engine/net/DownloadHandlerBuffer.h"
#include "engine/render/Texture2D.h"

namespace Engine {

// Decodes the body (PNG or JPEG) into a texture once it has arrived; a body that is not an image makes the
// request a data processing error.
class DownloadHandlerTexture : public DownloadHandlerBuffer {
public:
    std::string Finish() override;
    // Null until a successful download decoded.
    const Asset<Texture2D>& Texture() const { return m_Texture; }

private:
    Asset<Texture2D> m_Texture;
};

} // namespace Engine
