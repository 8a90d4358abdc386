#include "src/ui/CapsuleOutline.h"

#include "src/ui/GraphicUtil.h"
#include "src/ui/ListPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

ENGINE_TYPE(PelkUI::CapsuleOutline, "PelkUI.CapsuleOutline") {
    type.Base<Engine::UI::BaseMeshEffect>()
        .Field("m_Color", &Self::m_Color, Engine::Color(0.0f, 0.0f, 0.0f, 0.0f))
        .Field("m_Graphic", &Self::m_Graphic)
        .Field("m_Size", &Self::m_Size, 0)
        .Field("m_Type", &Self::m_Type, PelkUI::OutlineType::None);
}

namespace PelkUI {

CapsuleGraphic* CapsuleOutline::Graphic() const {
    if (!m_Graphic) m_Graphic = GetGameObject()->GetComponent<CapsuleGraphic>();
    return m_Graphic.Get();
}

void CapsuleOutline::MarkGraphicDirty() {
    if (auto* graphic = Graphic()) graphic->SetVerticesDirty();
}

void CapsuleOutline::SetColor(const Engine::Color& color) {
    if (color == m_Color) return;
    m_Color = color;
    MarkGraphicDirty();
}

void CapsuleOutline::SetSize(int size) {
    if (size < 0) {
        Engine::Log::Error("CapsuleOutline: the outline size must be 0 or more", this);
        return;
    }
    if (size == m_Size) return;
    m_Size = size;
    MarkGraphicDirty();
}

void CapsuleOutline::SetType(OutlineType type) {
    if (type == m_Type) return;
    m_Type = type;
    MarkGraphicDirty();
}

void CapsuleOutline::ModifyMesh(Engine::UI::VertexHelper& vh) {
    const CapsuleGraphic* fill = Graphic();
    if (!fill || m_Type == OutlineType::None || !fill->GetRectTransform()) return;
    const Engine::Rect r = fill->GetRectTransform()->GetRect();
    if (GraphicUtil::IsEmpty(r)) return;
    const float w = r.width;
    const float h = r.height;
    const float size = static_cast<float>(m_Size);
    auto list = ListPool<Engine::UI::UIVertex>::Get();
    vh.GetUIVertexStream(*list);
    if (h > w) {
        const Engine::Rect middle(r.XMin(), r.YMin() + w * 0.5f, w, h - w);
        GraphicUtil::AddEllipseOutline(*list, {r.XMin(), r.YMax() - w, w, w}, m_Color, size, m_Type, 0, 180);
        GraphicUtil::AddRectOutline(*list, middle, m_Color, size, m_Type, EdgeType::Left);
        GraphicUtil::AddEllipseOutline(*list, {r.XMin(), r.YMin(), w, w}, m_Color, size, m_Type, 180, 180);
        GraphicUtil::AddRectOutline(*list, middle, m_Color, size, m_Type, EdgeType::Right);
    } else {
        const Engine::Rect middle(r.XMin() + h * 0.5f, r.YMin(), w - h, h);
        GraphicUtil::AddRectOutline(*list, middle, m_Color, size, m_Type, EdgeType::Top);
        GraphicUtil::AddEllipseOutline(*list, {r.XMin(), r.YMin(), h, h}, m_Color, size, m_Type, 90, 180);
        GraphicUtil::AddRectOutline(*list, middle, m_Color, size, m_Type, EdgeType::Bottom);
        GraphicUtil::AddEllipseOutline(*list, {r.XMax() - h, r.YMin(), h, h}, m_Color, size, m_Type, 270, 180);
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(*list);
    ListPool<Engine::UI::UIVertex>::Put(std::move(list));
}

} // namespace PelkUI
