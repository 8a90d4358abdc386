/*
 * Declares a graphic whose picture is a texture it holds and whose mesh maps a chosen part of that
 * texture onto the rectangle.
 */
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/math/Rect.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/MaskableGraphic.h"

namespace Engine::UI {

// Any texture (a render texture included) over the rectangle, through uvRect.
class RawImage : public MaskableGraphic {
    ENGINE_TYPE_ACCESS(RawImage);

public:
    const Asset<Texture>& GetTexture() const { return m_Texture; }
    void SetTexture(Asset<Texture> texture);
    Rect UvRect() const { return m_UvRect; }
    void SetUvRect(const Rect& rect);
    // A plain pointer that gives the caller no ownership; null while no texture is set.
    const Texture* MainTexture() const override { return m_Texture.get(); }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Asset<Texture> m_Texture;
    // In fractions of the texture; the default covers all of it.
    Rect m_UvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace Engine::UI
