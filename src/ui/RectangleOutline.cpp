#include "src/ui/RectangleOutline.h"

#include "src/ui/GraphicUtil.h"
#include "src/ui/ListPool.h"
#include "src/ui/RectangleGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>

ENGINE_TYPE(PelkUI::RectangleOutline, "PelkUI.RectangleOutline") {
    type.Base<Engine::UI::BaseMeshEffect>()
        .Field("m_Color", &Self::m_Color, Engine::Color(0.0f, 0.0f, 0.0f, 0.0f))
        .Field("m_Graphic", &Self::m_Graphic)
        .Field("m_Size", &Self::m_Size, 0)
        .Field("m_Type", &Self::m_Type, PelkUI::OutlineType::None);
}

namespace PelkUI {

Engine::UI::Graphic* RectangleOutline::Graphic() const {
    if (!m_Graphic) m_Graphic = GetGameObject()->GetComponent<Engine::UI::Graphic>();
    return m_Graphic.Get();
}

void RectangleOutline::MarkGraphicDirty() {
    if (auto* graphic = Graphic()) graphic->SetVerticesDirty();
}

void RectangleOutline::SetColor(const Engine::Color& color) {
    if (color == m_Color) return;
    m_Color = color;
    MarkGraphicDirty();
}

void RectangleOutline::SetSize(int size) {
    if (size < 0) {
        Engine::Log::Error("RectangleOutline: the outline size must be 0 or more", this);
        return;
    }
    if (size == m_Size) return;
    m_Size = size;
    MarkGraphicDirty();
}

void RectangleOutline::SetType(OutlineType type) {
    if (type == m_Type) return;
    m_Type = type;
    MarkGraphicDirty();
}

void RectangleOutline::ModifyMesh(Engine::UI::VertexHelper& vh) {
    const auto* fill = dynamic_cast<RectangleGraphic*>(Graphic());
    if (!fill || m_Type == OutlineType::None || !fill->GetRectTransform()) return;
    const Engine::Rect r = fill->GetRectTransform()->GetRect();
    if (GraphicUtil::IsEmpty(r)) return;
    const float a = std::max(0.0f, std::min({fill->Radius(), r.width * 0.5f, r.height * 0.5f}));
    const float d = 2.0f * a;
    const float size = static_cast<float>(m_Size);
    auto list = ListPool<Engine::UI::UIVertex>::Get();
    vh.GetUIVertexStream(*list);
    GraphicUtil::AddEllipseOutline(*list, {r.XMin(), r.YMin(), d, d}, m_Color, size, m_Type, 180, 90);
    GraphicUtil::AddEllipseOutline(*list, {r.XMin(), r.YMax() - d, d, d}, m_Color, size, m_Type, 90, 90);
    GraphicUtil::AddEllipseOutline(*list, {r.XMax() - d, r.YMax() - d, d, d}, m_Color, size, m_Type, 0, 90);
    GraphicUtil::AddEllipseOutline(*list, {r.XMax() - d, r.YMin(), d, d}, m_Color, size, m_Type, 270, 90);
    const Engine::Rect sides(r.XMin(), r.YMin() + a, r.width, r.height - d);
    GraphicUtil::AddRectOutline(*list, sides, m_Color, size, m_Type, EdgeType::Left);
    GraphicUtil::AddRectOutline(*list, sides, m_Color, size, m_Type, EdgeType::Right);
    const Engine::Rect ends(r.XMin() + a, r.YMin(), r.width - d, r.height);
    GraphicUtil::AddRectOutline(*list, ends, m_Color, size, m_Type, EdgeType::Top);
    GraphicUtil::AddRectOutline(*list, ends, m_Color, size, m_Type, EdgeType::Bottom);
    vh.Clear();
    vh.AddUIVertexTriangleStream(*list);
    ListPool<Engine::UI::UIVertex>::Put(std::move(list));
}

} // namespace PelkUI
