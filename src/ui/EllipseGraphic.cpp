/*
 * Fills the ellipse inscribed in the element's rectangle, collecting its triangles in a pooled
 * list before passing them to the vertex helper. Changing the type marks the vertices dirty, which
 * asks for a new mesh.
 */
#include "src/ui/EllipseGraphic.h"

#include "src/ui/GraphicUtil.h"
#include "src/ui/ListPool.h"

#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

ENGINE_TYPE(PelkUI::EllipseGraphic, "PelkUI.EllipseGraphic") {
    type.Base<Engine::UI::MaskableGraphic>().Field("m_Type", &Self::m_Type);
}

namespace PelkUI {

void EllipseGraphic::SetType(FillType type) {
    if (type == m_Type) return;
    m_Type = type;
    SetVerticesDirty();
}

void EllipseGraphic::OnPopulateMesh(Engine::UI::VertexHelper& vh) {
    // Comes before the early return, so switching to None also removes what was drawn.
    vh.Clear();
    const Engine::UI::RectTransform* transform = GetRectTransform();
    const Engine::Rect r = transform ? transform->GetRect() : Engine::Rect();
    if (GraphicUtil::IsEmpty(r) || m_Type == FillType::None) return;
    auto list = ListPool<Engine::UI::UIVertex>::Get();
    GraphicUtil::AddEllipseFill(*list, r, m_Color, m_Type, 0, 360);
    vh.AddUIVertexTriangleStream(*list);
    ListPool<Engine::UI::UIVertex>::Put(std::move(list));
}

} // namespace PelkUI
