/*
 * Builds the capsule's mesh from the element's rectangle each time the mesh is populated. The
 * pieces are gathered in a pooled list and handed to the vertex helper as one triangle stream.
 */
#include "src/ui/CapsuleGraphic.h"

#include "src/ui/GraphicUtil.h"
#include "src/ui/ListPool.h"

#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

ENGINE_TYPE(PelkUI::CapsuleGraphic, "PelkUI.CapsuleGraphic") {
    type.Base<Engine::UI::MaskableGraphic>().Field("m_Type", &Self::m_Type);
}

namespace PelkUI {

void CapsuleGraphic::SetType(FillType type) {
    if (type == m_Type) return;
    m_Type = type;
    SetVerticesDirty();
}

void CapsuleGraphic::OnPopulateMesh(Engine::UI::VertexHelper& vh) {
    // Cleared before the early return, so an empty rectangle or type None leaves no old mesh
    // behind.
    vh.Clear();
    const Engine::UI::RectTransform* transform = GetRectTransform();
    const Engine::Rect r = transform ? transform->GetRect() : Engine::Rect();
    if (GraphicUtil::IsEmpty(r) || m_Type == FillType::None) return;
    const float w = r.width;
    const float h = r.height;
    auto list = ListPool<Engine::UI::UIVertex>::Get();
    if (h > w) {
        // For 40 by 100 the caps are 40 by 40 boxes at the top and bottom, and the rectangle
        // starts 20 up and is 60 high.
        GraphicUtil::AddEllipseFill(*list, {r.XMin(), r.YMax() - w, w, w}, m_Color, m_Type, 0, 180);
        GraphicUtil::AddRectFill(*list, {r.XMin(), r.YMin() + w * 0.5f, w, h - w}, m_Color, m_Type);
        GraphicUtil::AddEllipseFill(*list, {r.XMin(), r.YMin(), w, w}, m_Color, m_Type, 180, 180);
    } else {
        // A square comes here too: the middle has no width and the two halves, 90 to 270 and 270
        // to 450 degrees, form a circle.
        GraphicUtil::AddEllipseFill(*list, {r.XMin(), r.YMin(), h, h}, m_Color, m_Type, 90, 180);
        GraphicUtil::AddRectFill(*list, {r.XMin() + h * 0.5f, r.YMin(), w - h, h}, m_Color, m_Type);
        GraphicUtil::AddEllipseFill(*list, {r.XMax() - h, r.YMin(), h, h}, m_Color, m_Type, 270, 180);
    }
    vh.AddUIVertexTriangleStream(*list);
    ListPool<Engine::UI::UIVertex>::Put(std::move(list));
}

} // namespace PelkUI
