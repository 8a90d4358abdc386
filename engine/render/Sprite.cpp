/*
 * Builds sprites from a texture and a pixel rectangle, and converts that rectangle to texture
 * coordinates. Create checks its arguments before it makes the object, so a refused call leaves no
 * half-filled sprite.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Exceptions.h"
#include "engine/render/Texture.h"

namespace Engine {

Asset<Sprite> Sprite::Create(Asset<Texture> texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit,
                             const Vector4& border) {
    if (!texture) throw ArgumentNullException("Sprite::Create needs a texture.", "texture");
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // Touching the edge is allowed: in a texture 64 wide, x 32 with width 32 passes and width 33
    // throws.
    if (rect.x < 0.0f || rect.y < 0.0f || rect.width <= 0.0f || rect.height <= 0.0f || rect.x + rect.width > w ||
        rect.y + rect.height > h)
        throw ArgumentException("Sprite::Create: the rectangle " + rect.ToString() + " is not inside the " +
                                std::to_string(texture->Width()) + " x " + std::to_string(texture->Height()) +
                                " texture.");
    // Written as a negated comparison so that NaN is refused too.
    if (!(pixelsPerUnit > 0.0f)) throw ArgumentException("Sprite::Create: pixelsPerUnit must be above 0.");
    if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 || border.x + border.z > rect.width ||
        border.y + border.w > rect.height)
        throw ArgumentException("Sprite::Create: the border does not fit the rectangle.");
    auto sprite = std::make_shared<Sprite>();
    sprite->m_Texture = std::move(texture);
    sprite->m_Rect = rect;
    sprite->m_Pivot = pivot;
    sprite->m_PixelsPerUnit = pixelsPerUnit;
    sprite->m_Border = border;
    return sprite;
}

// For a 64 x 64 texture, the rectangle (16, 0, 32, 64) gives (0.25, 0, 0.5, 1).
Rect Sprite::UvRect() const {
    const float w = static_cast<float>(m_Texture->Width()), h = static_cast<float>(m_Texture->Height());
    return {m_Rect.x / w, m_Rect.y / h, m_Rect.width / w, m_Rect.height / h};
}

} // namespace Engine
