/*
 * Builds a rounded rectangle from seven pieces in a pooled scratch list and passes it to the
 * vertex helper as one triangle stream. Nothing is kept between populations, so the setters only
 * need to mark the vertices dirty when a value really changes.
 */
#include "src/ui/RectangleGraphic.h"

#include "src/ui/GraphicUtil.h"
#include "src/ui/ListPool.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(PelkUI::RectangleGraphic, "PelkUI.RectangleGraphic") {
    type.Base<Engine::UI::MaskableGraphic>().Field("m_Radius", &Self::m_Radius).Field("m_Type", &Self::m_Type);
}

namespace PelkUI {

void RectangleGraphic::SetRadius(float radius) {
    // The isfinite test also stops NaN, which would pass the comparison with 0.
    if (!std::isfinite(radius) || radius < 0.0f) {
        Engine::Log::Error("RectangleGraphic: the corner radius must be 0 or more", this);
        return;
    }
    if (radius == m_Radius) return;
    m_Radius = radius;
    SetVerticesDirty();
}

void RectangleGraphic::SetType(FillType type) {
    if (type == m_Type) return;
    m_Type = type;
    SetVerticesDirty();
}

void RectangleGraphic::OnPopulateMesh(Engine::UI::VertexHelper& vh) {
    vh.Clear();
    const Engine::UI::RectTransform* transform = GetRectTransform();
    const Engine::Rect r = transform ? transform->GetRect() : Engine::Rect();
    if (GraphicUtil::IsEmpty(r) || m_Type == FillType::None) return;
    // Authored data may hold a negative radius; it draws square corners.
    const float a = std::max(0.0f, std::min({m_Radius, r.width * 0.5f, r.height * 0.5f}));
    const float d = 2.0f * a;
    auto list = ListPool<Engine::UI::UIVertex>::Get();
    // Each corner gets a box of side d and the quarter of its ellipse facing outwards. In a 100 ×
    // 40 rectangle a radius of 30 is cut to 20, so d is 40 and the side strips shrink to height 0.
    GraphicUtil::AddEllipseFill(*list, {r.XMin(), r.YMin(), d, d}, m_Color, m_Type, 180, 90);
    GraphicUtil::AddEllipseFill(*list, {r.XMin(), r.YMax() - d, d, d}, m_Color, m_Type, 90, 90);
    GraphicUtil::AddEllipseFill(*list, {r.XMax() - d, r.YMax() - d, d, d}, m_Color, m_Type, 0, 90);
    GraphicUtil::AddEllipseFill(*list, {r.XMax() - d, r.YMin(), d, d}, m_Color, m_Type, 270, 90);
    // The strips fill only the gap between two corners and the middle spans the full height, so no
    // pieces overlap and a translucent colour stays even.
    GraphicUtil::AddRectFill(*list, {r.XMin(), r.YMin() + a, a, r.height - d}, m_Color, m_Type);
    GraphicUtil::AddRectFill(*list, {r.XMin() + a, r.YMin(), r.width - d, r.height}, m_Color, m_Type);
    GraphicUtil::AddRectFill(*list, {r.XMax() - a, r.YMin() + a, a, r.height - d}, m_Color, m_Type);
    vh.AddUIVertexTriangleStream(*list);
    // Must follow the copy into vh, because the pool clears the list.
    ListPool<Engine::UI::UIVertex>::Put(std::move(list));
}

} // namespace PelkUI
