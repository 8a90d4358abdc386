#pragma once

#include "engine/core/Asset.h"
#include "engine/core/math/Color.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

// Draws a sprite as a textured quad in the camera's sorted draw: rect.width / pixelsPerUnit by
// rect.height / pixelsPerUnit world units, placed so the sprite's pivot sits at the object's origin, tinted by
// Color. Flipping mirrors the quad about the pivot. The material (the default one unless set) multiplies as
// for mesh renderers; the sprite's texture replaces its main texture.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other);

    const Asset<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(Asset<Sprite> sprite);
    Color GetColor() const { return m_Color; }
    void SetColor(const Color& color);
    bool FlipX() const { return m_FlipX; }
    void SetFlipX(bool flip);
    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool flip);

    // The quad (null without a sprite).
    const Mesh* RenderMesh() const override;
    const Texture* RenderTextureOverride() const override;

private:
    ENGINE_TYPE_ACCESS(SpriteRenderer);
    Asset<Sprite> m_Sprite;
    Color m_Color = Color::White();
    bool m_FlipX = false;
    bool m_FlipY = false;
    // Rebuilt on the first use after a change.
    mutable Asset<Mesh> m_Quad;
    mutable const Sprite* m_QuadSprite = nullptr;
    mutable bool m_QuadDirty = true;
};

} // namespace Engine
