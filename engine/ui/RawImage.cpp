/*
 * Draws one texture as a single quad over the element's rectangle. The setters store a changed
 * value and mark the vertices dirty, and OnPopulateMesh later builds the mesh from the fields as
 * they stand then; setting an equal value costs no rebuild.
 */
#include "engine/ui/RawImage.h"

#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/ui/VertexHelper.h"

namespace Engine::UI {

void RawImage::SetTexture(Asset<Texture> texture) {
    if (texture == m_Texture) return;
    m_Texture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& rect) {
    if (rect == m_UvRect) return;
    m_UvRect = rect;
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect r = GetPixelAdjustedRect();
    const Rect& uv = m_UvRect;
    const Color32 color(m_Color);
    // Corners run bottom left, top left, top right, bottom right, each with the matching corner of
    // m_UvRect. With m_UvRect (0.5, 0, 0.5, 1), u runs from 0.5 to 1, so the right half of the
    // texture fills the rectangle.
    vh.AddVert(Vector3(r.XMin(), r.YMin(), 0.0f), color, Vector2(uv.x, uv.y));
    vh.AddVert(Vector3(r.XMin(), r.YMax(), 0.0f), color, Vector2(uv.x, uv.y + uv.height));
    vh.AddVert(Vector3(r.XMax(), r.YMax(), 0.0f), color, Vector2(uv.x + uv.width, uv.y + uv.height));
    vh.AddVert(Vector3(r.XMax(), r.YMin(), 0.0f), color, Vector2(uv.x + uv.width, uv.y));
    // Both triangles share the diagonal 0-2 and turn the same way, so they face the same side.
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

} // namespace Engine::UI

ENGINE_TYPE(Engine::UI::RawImage, "Engine.UI.RawImage") {
    type.Base<Engine::UI::MaskableGraphic>().Field("m_Texture", &Self::m_Texture).Field("m_UvRect", &Self::m_UvRect);
}
