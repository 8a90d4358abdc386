#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector4.h"

namespace Engine {

class Texture;

// A part of a texture to draw: its rectangle in texture pixels (origin bottom left), a pivot (normalised
// in the rectangle), pixels per world unit and a nine-slice border in pixels (left, bottom, right, top).
class Sprite : public Object {
public:
    // Throws ArgumentException for a null texture, a rectangle outside it, pixelsPerUnit not above 0 or
    // borders wider than the rectangle.
    static Asset<Sprite> Create(Asset<Texture> texture, const Rect& rect, const Vector2& pivot,
                                float pixelsPerUnit = 100.0f, const Vector4& border = Vector4());

    const Asset<Texture>& GetTexture() const { return m_Texture; }
    Rect GetRect() const { return m_Rect; }
    Vector2 Pivot() const { return m_Pivot; }
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    Vector4 Border() const { return m_Border; }
    // The rectangle in texture coordinates, 0..1.
    Rect UvRect() const;

private:
    Asset<Texture> m_Texture;
    Rect m_Rect;
    Vector2 m_Pivot;
    float m_PixelsPerUnit = 100.0f;
    Vector4 m_Border;
};

} // namespace Engine
