/*
 * Adds an outline to the mesh of the graphic on the same object. ModifyMesh copies the current
 * triangles into a pooled list, lets the subclass append to it through AddOutline and writes the
 * list back. The setters mark the graphic dirty, because the outline exists only as part of that
 * graphic's mesh.
 */
#include "src/ui/ShapeOutline.h"

#include "src/ui/GraphicUtil.h"
#include "src/ui/ListPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

ENGINE_TYPE(PelkUI::ShapeOutline, "PelkUI.ShapeOutline") {
    type.Base<Engine::UI::BaseMeshEffect>()
        .Field("m_Color", &Self::m_Color)
        .Field("m_Graphic", &Self::m_Graphic)
        .Field("m_Size", &Self::m_Size)
        .Field("m_Type", &Self::m_Type);
}

namespace PelkUI {

Engine::UI::Graphic* ShapeOutline::Graphic() const {
    // Looked up on first use and again whenever the reference is empty.
    if (!m_Graphic) m_Graphic = GetGameObject()->GetComponent<Engine::UI::Graphic>();
    return m_Graphic.Get();
}

void ShapeOutline::MarkGraphicDirty() {
    if (auto* graphic = Graphic()) graphic->SetVerticesDirty();
}

void ShapeOutline::SetColor(const Engine::Color& color) {
    if (color == m_Color) return;
    m_Color = color;
    MarkGraphicDirty();
}

void ShapeOutline::SetSize(int size) {
    // A refused size keeps the previous one; 0 is accepted.
    if (size < 0) {
        Engine::Log::Error("Outline: the outline size must be 0 or more", this);
        return;
    }
    if (size == m_Size) return;
    m_Size = size;
    MarkGraphicDirty();
}

void ShapeOutline::SetType(OutlineType type) {
    if (type == m_Type) return;
    m_Type = type;
    MarkGraphicDirty();
}

void ShapeOutline::ModifyMesh(Engine::UI::VertexHelper& vh) {
    const auto* graphic = Graphic();
    // Leaving before the list is borrowed keeps the graphic's own mesh unchanged and leaves
    // nothing to return.
    if (!graphic || m_Type == OutlineType::None || !graphic->GetRectTransform()) return;
    const Engine::Rect r = graphic->GetRectTransform()->GetRect();
    if (GraphicUtil::IsEmpty(r)) return;
    auto list = ListPool<Engine::UI::UIVertex>::Get();
    vh.GetUIVertexStream(*list);
    if (AddOutline(*list, *graphic, r)) {
        // The list already holds the original triangles, so the helper is cleared first; otherwise
        // they would be in the mesh twice.
        vh.Clear();
        vh.AddUIVertexTriangleStream(*list);
    }
    // Runs whether or not an outline was added, so the borrowed list goes back either way.
    ListPool<Engine::UI::UIVertex>::Put(std::move(list));
}

} // namespace PelkUI
