#pragma once

#include "src/ui/MeshGraphicAlignMode.h"
#include "src/ui/MeshGraphicColorMode.h"
#include "src/ui/MeshGraphicScaleMode.h"

#include "engine/core/Asset.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Mesh.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/UIVertex.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace PelkUI {

// Draws a mesh inside its rectangle: the scale mode maps mesh units to rectangle units, the align mode
// places the scaled mesh, the colour mode picks the graphic's colour or the mesh's vertex colours. The mesh's
// z is dropped. The computed vertex stream is kept (in lists from the shared pools) and handed out again at
// every repopulation until one of the five setters or RebuildMesh drops it; a resized or recoloured graphic
// keeps drawing the old stream until its owner calls RebuildMesh. As a layout element it
// prefers the mesh bounds × PixelsPerUnit; in scale mode None that is also its minimum.
//
// A mesh bounds side of zero cannot be stretched: the filling modes keep a scale of 1 on that axis, and the
// aspect modes take the other axis's ratio (1 when both are zero). In VertexColor mode, vertices past the
// mesh's colours take the graphic's colour.
class MeshGraphic : public Engine::UI::MaskableGraphic, public Engine::UI::ILayoutElement {
public:
    MeshGraphic();
    MeshGraphic(const MeshGraphic& other);
    MeshGraphic& operator=(const MeshGraphic&) = delete;
    ~MeshGraphic() override;

    const Engine::Asset<Engine::Mesh>& Mesh() const { return m_Mesh; }
    void SetMesh(Engine::Asset<Engine::Mesh> mesh);
    int PixelsPerUnit() const { return m_PixelsPerUnit; }
    void SetPixelsPerUnit(int pixelsPerUnit);
    MeshGraphicColorMode ColorMode() const { return m_ColorMode; }
    void SetColorMode(MeshGraphicColorMode mode);
    MeshGraphicAlignMode AlignMode() const { return m_AlignMode; }
    void SetAlignMode(MeshGraphicAlignMode mode);
    MeshGraphicScaleMode ScaleMode() const { return m_ScaleMode; }
    void SetScaleMode(MeshGraphicScaleMode mode);

    // Drops the kept vertex stream: the next population computes it again.
    void RebuildMesh();
    // Sizes the rectangle to the mesh bounds × PixelsPerUnit. Without a mesh it logs an error.
    void ResizeRectTransformToBounds();
    // The kept stream (empty until the first population after a change).
    const std::vector<Engine::UI::UIVertex>& CachedVertices() const;
    const std::vector<int>& CachedIndices() const;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float MinWidth() const override { return m_MinWidth; }
    void SetMinWidth(float value) { m_MinWidth = value; }
    float PreferredWidth() const override { return m_PreferredWidth; }
    void SetPreferredWidth(float value) { m_PreferredWidth = value; }
    float FlexibleWidth() const override { return m_FlexibleWidth; }
    void SetFlexibleWidth(float value) { m_FlexibleWidth = value; }
    float MinHeight() const override { return m_MinHeight; }
    void SetMinHeight(float value) { m_MinHeight = value; }
    float PreferredHeight() const override { return m_PreferredHeight; }
    void SetPreferredHeight(float value) { m_PreferredHeight = value; }
    float FlexibleHeight() const override { return m_FlexibleHeight; }
    void SetFlexibleHeight(float value) { m_FlexibleHeight = value; }
    int LayoutPriority() const override { return m_LayoutPriority; }
    void SetLayoutPriority(int value) { m_LayoutPriority = value; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override;

private:
    ENGINE_TYPE_ACCESS(MeshGraphic);

    bool CacheValid() const;
    Engine::Vector2 ScaleFor(const Engine::Bounds& bounds, const Engine::Rect& rect) const;
    Engine::Vector2 OffsetFor(const Engine::Bounds& scaled, const Engine::Rect& rect) const;
    void FillCache(const Engine::Vector2& scale, const Engine::Vector2& offset);
    void ReturnLists();

    Engine::Asset<Engine::Mesh> m_Mesh;
    int m_PixelsPerUnit = 0;
    MeshGraphicColorMode m_ColorMode = MeshGraphicColorMode::Color;
    MeshGraphicAlignMode m_AlignMode = MeshGraphicAlignMode::None;
    MeshGraphicScaleMode m_ScaleMode = MeshGraphicScaleMode::None;
    std::unique_ptr<std::vector<int>> m_CachedIndices;
    std::unique_ptr<std::vector<Engine::UI::UIVertex>> m_CachedVertices;
    float m_FlexibleHeight = 0.0f;
    float m_FlexibleWidth = 0.0f;
    int m_LayoutPriority = 0;
    float m_MinHeight = 0.0f;
    float m_MinWidth = 0.0f;
    float m_PreferredHeight = 0.0f;
    float m_PreferredWidth = 0.0f;
};

} // namespace PelkUI
