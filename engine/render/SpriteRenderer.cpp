/*
 * Turns a sprite into a four-corner mesh that is built on demand and cached. The setters only mark
 * the quad dirty, and RenderMesh rebuilds it when next asked. The texture travels separately
 * through RenderTextureOverride.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/data/Reflect.h"
#include "engine/render/Texture.h"

ENGINE_TYPE(Engine::SpriteRenderer, "Engine.SpriteRenderer") {
    type.Base<Engine::Renderer>()
        .Field("m_Sprite", &Self::m_Sprite)
        .Field("m_Color", &Self::m_Color)
        .Field("m_FlipX", &Self::m_FlipX)
        .Field("m_FlipY", &Self::m_FlipY);
}

namespace Engine {

// The cached quad is left out, so the copy starts dirty and builds its own mesh instead of sharing
// one that either renderer would overwrite.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Renderer(other), m_Sprite(other.m_Sprite), m_Color(other.m_Color), m_FlipX(other.m_FlipX),
      m_FlipY(other.m_FlipY) {}

void SpriteRenderer::SetSprite(Asset<Sprite> sprite) {
    m_Sprite = std::move(sprite);
    m_QuadDirty = true;
}

void SpriteRenderer::SetColor(const Color& color) {
    m_Color = color;
    m_QuadDirty = true;
}

void SpriteRenderer::SetFlipX(bool flip) {
    m_FlipX = flip;
    m_QuadDirty = true;
}

void SpriteRenderer::SetFlipY(bool flip) {
    m_FlipY = flip;
    m_QuadDirty = true;
}

const Mesh* SpriteRenderer::RenderMesh() const {
    const Sprite* sprite = m_Sprite.get();
    if (!sprite || !sprite->GetTexture()) return nullptr;
    // Fields loaded from a file bypass the setters: a different sprite object also rebuilds.
    if (m_QuadDirty || m_QuadSprite != sprite) {
        const Rect rect = sprite->GetRect();
        const Rect uv = sprite->UvRect();
        const float width = rect.width / sprite->PixelsPerUnit(), height = rect.height / sprite->PixelsPerUnit();
        // A 200 x 100 pixel rectangle at 100 pixels per unit with pivot (0.5, 0.5) has width 2 and
        // height 1, so left is -1 and bottom is -0.5.
        const float left = -sprite->Pivot().x * width, bottom = -sprite->Pivot().y * height;
        const float sx = m_FlipX ? -1.0f : 1.0f, sy = m_FlipY ? -1.0f : 1.0f;
        auto corner = [&](float x, float y) { return Vector3(sx * x, sy * y, 0.0f); };
        if (!m_Quad) m_Quad = std::make_shared<Mesh>();
        m_Quad->Clear(false);
        m_Quad->SetVertices({corner(left, bottom), corner(left, bottom + height), corner(left + width, bottom + height),
                             corner(left + width, bottom)});
        m_Quad->SetUV(
            {{uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}});
        m_Quad->SetColors(std::vector<Color>(4, m_Color));
        // Corners run bottom left, top left, top right, bottom right, and the uvs follow the same
        // order; both triangles share the diagonal from 0 to 2.
        m_Quad->SetTriangles({0, 1, 2, 0, 2, 3});
        m_QuadSprite = sprite;
        m_QuadDirty = false;
    }
    return m_Quad.get();
}

const Texture* SpriteRenderer::RenderTextureOverride() const {
    return m_Sprite ? m_Sprite->GetTexture().get() : nullptr;
}

} // namespace Engine
