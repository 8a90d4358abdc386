/*
 * Turns a sprite, or its absence, into the mesh of a UI rectangle and reports the size the sprite
 * would like to have. The setters store a value and mark what it affects as dirty; the mesh is
 * built later in OnPopulateMesh, which picks a plain quad, a single sprite quad or the nine-slice
 * path. PixelsPerUnit is the shared scale: the preferred sizes, SetNativeSize and the slice
 * borders divide sprite pixels by it, so they stay in step.
 */
#include "engine/ui/Image.h"

#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>

namespace Engine::UI {

// A new sprite can change the preferred size and the texture as well as the mesh, so everything is
// marked; the other setters mark vertices only. Setting the same value again costs no rebuild.
void Image::SetSprite(Asset<Sprite> sprite) {
    if (sprite == m_Sprite) return;
    m_Sprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(ImageType type) {
    if (type == m_Type) return;
    m_Type = type;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool value) {
    if (value == m_FillCenter) return;
    m_FillCenter = value;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value) {
    if (value == m_PreserveAspect) return;
    m_PreserveAspect = value;
    SetVerticesDirty();
}

const Texture* Image::MainTexture() const {
    return m_Sprite ? m_Sprite->GetTexture().get() : nullptr;
}

// With a sprite at 200 and a canvas reference of 100 the result is 2, so a sprite 64 pixels wide
// prefers 32 units. Without a sprite or a canvas, 100 stands in for that side of the ratio.
float Image::PixelsPerUnit() const {
    const float sprite = m_Sprite ? m_Sprite->PixelsPerUnit() : 100.0f;
    const Canvas* canvas = GetCanvas();
    const float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
    return sprite / reference;
}

float Image::PreferredWidth() const {
    return m_Sprite ? m_Sprite->GetRect().width / PixelsPerUnit() : 0.0f;
}

float Image::PreferredHeight() const {
    return m_Sprite ? m_Sprite->GetRect().height / PixelsPerUnit() : 0.0f;
}

void Image::SetNativeSize() {
    if (!m_Sprite) return;
    RectTransform* rect = RectTransform::Of(GetGameObject());
    // With both anchors at one point the anchors span no area, so the size delta set next is the
    // whole size and not an addition to a stretched one.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(Vector2(PreferredWidth(), PreferredHeight()));
    SetAllDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    if (!m_Sprite) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    vh.Clear();
    Rect r = GetPixelAdjustedRect();
    // A sliced image whose sprite has no border falls through to the single quad. One with a
    // border returns here, so preserving the aspect has no effect on it.
    if (m_Type == ImageType::Sliced && m_Sprite->Border() != Vector4()) {
        PopulateSliced(vh, r);
        return;
    }
    if (m_PreserveAspect) {
        const Rect s = m_Sprite->GetRect();
        const float aspect = s.width / s.height;
        const RectTransform* rect = GetRectTransform();
        const Vector2 pivot = rect ? rect->Pivot() : Vector2(0.5f, 0.5f);
        // The side that is too long shrinks, and the pivot shares out the gap. A square sprite in
        // a 200 by 100 rectangle gives 2 > 1, so the width becomes 100 and, with pivot.x 0.5, x
        // moves by 50.
        if (r.width / r.height > aspect) {
            const float width = r.height * aspect;
            r.x += (r.width - width) * pivot.x;
            r.width = width;
        } else {
            const float height = r.width / aspect;
            r.y += (r.height - height) * pivot.y;
            r.height = height;
        }
    }
    const Rect uv = m_Sprite->UvRect();
    const Color32 color(m_Color);
    // Corners run bottom left, top left, top right, bottom right; both triangles index them in
    // this order and share the diagonal from 0 to 2.
    vh.AddVert(Vector3(r.XMin(), r.YMin(), 0.0f), color, Vector2(uv.XMin(), uv.YMin()));
    vh.AddVert(Vector3(r.XMin(), r.YMax(), 0.0f), color, Vector2(uv.XMin(), uv.YMax()));
    vh.AddVert(Vector3(r.XMax(), r.YMax(), 0.0f), color, Vector2(uv.XMax(), uv.YMax()));
    vh.AddVert(Vector3(r.XMax(), r.YMin(), 0.0f), color, Vector2(uv.XMax(), uv.YMin()));
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void Image::PopulateSliced(VertexHelper& vh, const Rect& r) {
    const Vector4 border = m_Sprite->Border(); // left, bottom, right, top in sprite pixels
    const float ppu = PixelsPerUnit();
    float left = border.x / ppu, bottom = border.y / ppu, right = border.z / ppu, top = border.w / ppu;
    // Borders larger than the rectangle shrink together so they still meet.
    if (left + right > r.width && left + right > 0.0f) {
        // Borders of 30 and 30 in a width of 40 give k = 2/3, so each becomes 20 and the middle
        // column vanishes. The test for a sum above zero keeps this division from dividing by
        // zero.
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0.0f) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const Rect uv = m_Sprite->UvRect();
    const Rect px = m_Sprite->GetRect();
    const float x[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
    const float y[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
    // Texture coordinates use the unscaled border, so corners that were shrunk still show their
    // whole art. A border of 16 in a sprite 64 pixels wide takes a quarter of the uv width.
    const float u[4] = {uv.XMin(), uv.XMin() + uv.width * border.x / px.width,
                        uv.XMax() - uv.width * border.z / px.width, uv.XMax()};
    const float v[4] = {uv.YMin(), uv.YMin() + uv.height * border.y / px.height,
                        uv.YMax() - uv.height * border.w / px.height, uv.YMax()};
    const Color32 color(m_Color);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !m_FillCenter) continue;
            // Columns or rows without extent, from a zero border or borders that meet, add no
            // quad.
            if (x[i + 1] <= x[i] || y[j + 1] <= y[j]) continue;
            UIVertex quad[4];
            const int corners[4][2] = {{i, j}, {i, j + 1}, {i + 1, j + 1}, {i + 1, j}};
            for (int k = 0; k < 4; ++k) {
                quad[k].position = Vector3(x[corners[k][0]], y[corners[k][1]], 0.0f);
                quad[k].uv0 = Vector2(u[corners[k][0]], v[corners[k][1]]);
                quad[k].color = color;
            }
            vh.AddUIVertexQuad(quad);
        }
}

} // namespace Engine::UI

ENGINE_TYPE(Engine::UI::ImageType, "Engine.UI.Image.Type") {
    type.Value("Simple", Self::Simple).Value("Sliced", Self::Sliced);
}

// The strings are independent of the C++ member names, so renaming a member does not change the
// name it is registered under.
ENGINE_TYPE(Engine::UI::Image, "Engine.UI.Image") {
    type.Base<Engine::UI::MaskableGraphic>()
        .Field("m_Sprite", &Self::m_Sprite)
        .Field("m_Type", &Self::m_Type)
        .Field("m_PreserveAspect", &Self::m_PreserveAspect)
        .Field("m_FillCenter", &Self::m_FillCenter);
}
