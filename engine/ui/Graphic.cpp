/*
 * Builds and caches the geometry of one canvas element and tests pointer hits against it. Changing
 * the colour only marks the vertices dirty; RebuildIfNeeded later runs Rebuild, which fills a
 * VertexHelper through OnPopulateMesh, lets the enabled mesh effects edit it and stores the result
 * with the rectangle it was built for. Drawing state is separate: the tint never dirties the
 * geometry, and a negative depth makes Raycast miss.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISubsystem.h"
#include "engine/ui/VertexHelper.h"

#include <cmath>

namespace Engine::UI {

void Graphic::Awake() {
    RectTransform::Of(GetGameObject());
}

void Graphic::OnEnable() {
    SetAllDirty();
}

void Graphic::OnDisable() {
    // A depth of -1 makes Raycast fail at once, so the graphic cannot be hit from the depth of an
    // earlier draw.
    m_Depth = -1;
    m_DrawCanvas = nullptr;
}

void Graphic::SetColor(const Color& color) {
    if (color == m_Color) return;
    // The colour is baked into the vertices, so a change needs a rebuild, unlike the renderer
    // tint.
    m_Color = color;
    SetVerticesDirty();
}

Asset<Material> Graphic::GetMaterial() const {
    return m_Material ? m_Material : UISubsystem::Current().DefaultMaterial();
}

void Graphic::SetMaterial(Asset<Material> material) {
    m_Material = std::move(material);
}

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject()->GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    // The walk starts at the object itself and skips disabled canvases, so a graphic under a
    // disabled nested canvas belongs to the next enabled one above.
    for (Transform* t = GetTransform(); t; t = t->Parent())
        for (Canvas* canvas : t->GetGameObject()->GetComponents<Canvas>())
            if (canvas->IsActiveAndEnabled()) return canvas;
    return nullptr;
}

void Graphic::SetVerticesDirty() {
    m_VerticesDirty = true;
}

void Graphic::SetLayoutDirty() {
    m_LayoutDirty = true;
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::Rebuild() {
    RectTransform* rect = RectTransform::Of(GetGameObject());
    VertexHelper vh;
    OnPopulateMesh(vh);
    for (BaseMeshEffect* effect : GetComponents<BaseMeshEffect>())
        if (effect->IsActiveAndEnabled()) effect->ModifyMesh(vh);
    m_Vertices = vh.Vertices();
    m_Indices = vh.Indices();
    m_BuiltRect = rect->GetRect();
    // Cleared last, so a dirty mark set by OnPopulateMesh or an effect during this build is
    // dropped too.
    m_VerticesDirty = false;
    m_LayoutDirty = false;
}

void Graphic::RebuildIfNeeded() {
    const RectTransform* rect = GetRectTransform();
    // The layout flag alone does not cause a rebuild. The null test must come before GetRect.
    if (m_VerticesDirty || !rect || rect->GetRect() != m_BuiltRect || GeometryStale()) Rebuild();
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect r = GetPixelAdjustedRect();
    const Color32 color(m_Color);
    // Corners run bottom left, top left, top right, bottom right; the two triangles share the
    // diagonal 0-2.
    vh.AddVert(Vector3(r.XMin(), r.YMin(), 0.0f), color, Vector2(0.0f, 0.0f));
    vh.AddVert(Vector3(r.XMin(), r.YMax(), 0.0f), color, Vector2(0.0f, 1.0f));
    vh.AddVert(Vector3(r.XMax(), r.YMax(), 0.0f), color, Vector2(1.0f, 1.0f));
    vh.AddVert(Vector3(r.XMax(), r.YMin(), 0.0f), color, Vector2(1.0f, 0.0f));
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

Rect Graphic::GetPixelAdjustedRect() const {
    const RectTransform* rect = GetRectTransform();
    if (!rect) return {};
    const Rect r = rect->GetRect();
    const Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->PixelPerfect() || canvas->EffectiveRenderMode() == CanvasRenderMode::WorldSpace) return r;
    // Edges are rounded, not position and size: x from 10.4 to 20.6 becomes 10 to 21, so the width
    // goes from 10.2 to 11.
    return Rect::MinMaxRect(std::round(r.XMin()), std::round(r.YMin()), std::round(r.XMax()), std::round(r.YMax()));
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    (void)duration;
    (void)ignoreTimeScale;
    Color tint = target;
    // With a current alpha of 0.5, a target of (1, 0, 0, 0) without useAlpha gives (1, 0, 0, 0.5).
    if (!useAlpha) tint.a = m_RendererColor.a;
    m_RendererColor = tint;
}

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) const {
    if (!IsActiveAndEnabled() || !m_RaycastTarget || m_Depth < 0) return false;
    if (!CanvasGroup::BlocksRaycastsFor(GetGameObject())) return false;
    RectTransform* rect = GetRectTransform();
    return rect && RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera);
}

} // namespace Engine::UI

ENGINE_TYPE(Engine::UI::Graphic, "Engine.UI.Graphic") {
    type.Base<Engine::Behaviour>()
        .Abstract()
        .Field("m_Color", &Self::m_Color)
        .Field("m_Material", &Self::m_Material)
        .Field("m_RaycastTarget", &Self::m_RaycastTarget);
}

ENGINE_TYPE(Engine::UI::MaskableGraphic, "Engine.UI.MaskableGraphic") {
    type.Base<Engine::UI::Graphic>().Abstract().Field("m_Maskable", &Self::m_Maskable);
}
