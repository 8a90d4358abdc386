#pragma once

#include "engine/core/Object.h"
#include "engine/render/FilterMode.h"
#include "engine/render/TextureWrapMode.h"

#include <cstdint>

namespace Engine {

// Base of the images the renderer can sample. Pixel rows run bottom to top: (0, 0) is the bottom left,
// and uv (0, 0) samples it. Uv outside 0..1 is clamped whatever the wrap mode says.
class Texture : public Object {
public:
    Texture(const Texture& other);
    ~Texture() override;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    FilterMode GetFilterMode() const { return m_FilterMode; }
    void SetFilterMode(FilterMode mode) { m_FilterMode = mode; }
    TextureWrapMode GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(TextureWrapMode mode) { m_WrapMode = mode; }
    int AnisoLevel() const { return m_AnisoLevel; }
    void SetAnisoLevel(int level) { m_AnisoLevel = level; }

    // Changes whenever the pixels the renderer should show change (the renderer re-uploads then).
    uint64_t ContentVersion() const { return m_ContentVersion; }

protected:
    Texture() = default;
    // Frees what the renderer holds for this texture.
    void ReleaseDeviceCopy() const;

    int m_Width = 0;
    int m_Height = 0;
    FilterMode m_FilterMode = FilterMode::Bilinear;
    TextureWrapMode m_WrapMode = TextureWrapMode::Repeat;
    int m_AnisoLevel = 1;
    uint64_t m_ContentVersion = 1;
};

} // namespace Engine
