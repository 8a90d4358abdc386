#include "src/ui/EllipseOutline.h"

#include "src/ui/EllipseGraphic.h"
#include "src/ui/GraphicUtil.h"
#include "src/ui/ListPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

ENGINE_TYPE(PelkUI::EllipseOutline, "PelkUI.EllipseOutline") {
    type.Base<Engine::UI::BaseMeshEffect>()
        .Field("m_Color", &Self::m_Color, Engine::Color(0.0f, 0.0f, 0.0f, 0.0f))
        .Field("m_Graphic", &Self::m_Graphic)
        .Field("m_Size", &Self::m_Size, 0)
        .Field("m_Type", &Self::m_Type, PelkUI::OutlineType::None);
}

namespace PelkUI {

Engine::UI::Graphic* EllipseOutline::Graphic() const {
    if (!m_Graphic) m_Graphic = GetGameObject()->GetComponent<Engine::UI::Graphic>();
    return m_Graphic.Get();
}

void EllipseOutline::MarkGraphicDirty() {
    if (auto* graphic = Graphic()) graphic->SetVerticesDirty();
}

void EllipseOutline::SetColor(const Engine::Color& color) {
    if (color == m_Color) return;
    m_Color = color;
    MarkGraphicDirty();
}

void EllipseOutline::SetSize(int size) {
    if (size < 0) {
        Engine::Log::Error("EllipseOutline: the outline size must be 0 or more", this);
        return;
    }
    if (size == m_Size) return;
    m_Size = size;
    MarkGraphicDirty();
}

void EllipseOutline::SetType(OutlineType type) {
    if (type == m_Type) return;
    m_Type = type;
    MarkGraphicDirty();
}

void EllipseOutline::ModifyMesh(Engine::UI::VertexHelper& vh) {
    const auto* fill = dynamic_cast<EllipseGraphic*>(Graphic());
    if (!fill || m_Type == OutlineType::None || !fill->GetRectTransform()) return;
    const Engine::Rect r = fill->GetRectTransform()->GetRect();
    if (GraphicUtil::IsEmpty(r)) return;
    auto list = ListPool<Engine::UI::UIVertex>::Get();
    vh.GetUIVertexStream(*list);
    GraphicUtil::AddEllipseOutline(*list, r, m_Color, static_cast<float>(m_Size), m_Type, 0, 360);
    vh.Clear();
    vh.AddUIVertexTriangleStream(*list);
    ListPool<Engine::UI::UIVertex>::Put(std::move(list));
}

} // namespace PelkUI
