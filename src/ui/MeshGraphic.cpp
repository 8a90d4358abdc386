/*
 * Turns a mesh asset into UI vertices for a rectangle and keeps the result between populations.
 * OnPopulateMesh is the centre: when the two cached lists are empty it asks ScaleFor for a scale,
 * applies it to the mesh bounds, asks OffsetFor for a position and lets FillCache write both
 * lists; otherwise it hands out what is there. The setters empty the lists through RebuildMesh and
 * then mark the vertices dirty. The lists are borrowed from ListPool at construction and go back
 * in OnDestroy or the destructor, after which the graphic draws nothing.
 */
#include "src/ui/MeshGraphic.h"

#include "src/ui/ListPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color32.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>

// The cached lists are not registered, since they are derived from the mesh and the settings.
// RebuildMesh and ResizeRectTransformToBounds are registered as methods, so they can also be
// reached by name.
ENGINE_TYPE(PelkUI::MeshGraphic, "PelkUI.MeshGraphic") {
    type.Base<Engine::UI::MaskableGraphic>()
        .Field("m_Mesh", &Self::m_Mesh)
        .Field("m_PixelsPerUnit", &Self::m_PixelsPerUnit)
        .Field("m_ColorMode", &Self::m_ColorMode)
        .Field("m_AlignMode", &Self::m_AlignMode)
        .Field("m_ScaleMode", &Self::m_ScaleMode)
        .Field("m_FlexibleHeight", &Self::m_FlexibleHeight)
        .Alias("flexibleHeight")
        .Field("m_FlexibleWidth", &Self::m_FlexibleWidth)
        .Alias("flexibleWidth")
        .Field("m_LayoutPriority", &Self::m_LayoutPriority)
        .Alias("layoutPriority")
        .Field("m_MinHeight", &Self::m_MinHeight)
        .Alias("minHeight")
        .Field("m_MinWidth", &Self::m_MinWidth)
        .Alias("minWidth")
        .Field("m_PreferredHeight", &Self::m_PreferredHeight)
        .Alias("preferredHeight")
        .Field("m_PreferredWidth", &Self::m_PreferredWidth)
        .Alias("preferredWidth")
        .Method("RebuildMesh", &Self::RebuildMesh)
        .Method("ResizeRectTransformToBounds", &Self::ResizeRectTransformToBounds);
}

namespace PelkUI {

namespace {

using Engine::UI::UIVertex;

// Stand in for the lists once they are back in the pool, so that the accessors can still return a
// reference.
const std::vector<int> NoIndices;
const std::vector<UIVertex> NoVertices;

// Rectangle units per mesh unit along one axis; NaN when the mesh has no extent there.
float Ratio(float rectSide, float meshSide) {
    // NaN marks a missing ratio and keeps the division by zero out; callers must test the result
    // with isfinite before using it.
    return meshSide > 0.0f ? rectSide / meshSide : std::nanf("");
}

// Turns a missing ratio into a neutral scale, so a flat axis keeps its mesh coordinates instead of
// spreading NaN into every vertex.
float OrOne(float ratio) {
    return std::isfinite(ratio) ? ratio : 1.0f;
}

} // namespace

// Both lists are held from the start, because OnPopulateMesh draws nothing while either is null.
MeshGraphic::MeshGraphic() : m_CachedIndices(ListPool<int>::Get()), m_CachedVertices(ListPool<UIVertex>::Get()) {}

// The copy borrows its own lists instead of sharing the other's, which are uniquely owned. They
// start empty, so its first population computes a stream for its own rectangle.
MeshGraphic::MeshGraphic(const MeshGraphic& other)
    : MaskableGraphic(other), m_Mesh(other.m_Mesh), m_PixelsPerUnit(other.m_PixelsPerUnit),
      m_ColorMode(other.m_ColorMode), m_AlignMode(other.m_AlignMode), m_ScaleMode(other.m_ScaleMode),
      m_CachedIndices(ListPool<int>::Get()), m_CachedVertices(ListPool<UIVertex>::Get()),
      m_FlexibleHeight(other.m_FlexibleHeight), m_FlexibleWidth(other.m_FlexibleWidth),
      m_LayoutPriority(other.m_LayoutPriority), m_MinHeight(other.m_MinHeight), m_MinWidth(other.m_MinWidth),
      m_PreferredHeight(other.m_PreferredHeight), m_PreferredWidth(other.m_PreferredWidth) {}

// Covers an object destroyed without OnDestroy having run; after OnDestroy both pointers are null
// and this does nothing.
MeshGraphic::~MeshGraphic() {
    ReturnLists();
}

void MeshGraphic::Awake() {
    MaskableGraphic::Awake();
    RebuildMesh();
}

void MeshGraphic::OnDestroy() {
    MaskableGraphic::OnDestroy();
    ReturnLists();
}

// Moving a pointer into Put leaves the member null, so a second call cannot return the same list
// twice. The pool empties each list as it takes it.
void MeshGraphic::ReturnLists() {
    if (m_CachedIndices) ListPool<int>::Put(std::move(m_CachedIndices));
    if (m_CachedVertices) ListPool<UIVertex>::Put(std::move(m_CachedVertices));
}

// RebuildMesh is needed besides SetVerticesDirty: with the dirty mark alone, the next population
// would find a valid cache and draw the old mesh again. The other setters follow the same pattern.
void MeshGraphic::SetMesh(Engine::Asset<Engine::Mesh> mesh) {
    if (mesh == m_Mesh) return;
    m_Mesh = std::move(mesh);
    RebuildMesh();
    SetVerticesDirty();
}

void MeshGraphic::SetPixelsPerUnit(int pixelsPerUnit) {
    if (pixelsPerUnit == m_PixelsPerUnit) return;
    m_PixelsPerUnit = pixelsPerUnit;
    RebuildMesh();
    SetVerticesDirty();
}

void MeshGraphic::SetColorMode(MeshGraphicColorMode mode) {
    if (mode == m_ColorMode) return;
    m_ColorMode = mode;
    RebuildMesh();
    SetVerticesDirty();
}

void MeshGraphic::SetAlignMode(MeshGraphicAlignMode mode) {
    if (mode == m_AlignMode) return;
    m_AlignMode = mode;
    RebuildMesh();
    SetVerticesDirty();
}

void MeshGraphic::SetScaleMode(MeshGraphicScaleMode mode) {
    if (mode == m_ScaleMode) return;
    m_ScaleMode = mode;
    RebuildMesh();
    SetVerticesDirty();
}

// Only empties the lists; the work waits for the next OnPopulateMesh. It does not mark the
// vertices dirty, so a direct caller that wants a redraw must see to that itself.
void MeshGraphic::RebuildMesh() {
    if (m_CachedIndices) m_CachedIndices->clear();
    if (m_CachedVertices) m_CachedVertices->clear();
}

const std::vector<UIVertex>& MeshGraphic::CachedVertices() const {
    return m_CachedVertices ? *m_CachedVertices : NoVertices;
}

const std::vector<int>& MeshGraphic::CachedIndices() const {
    return m_CachedIndices ? *m_CachedIndices : NoIndices;
}

// Empty lists count as not computed. A mesh without vertices or triangles therefore never becomes
// valid and is processed again at each population.
bool MeshGraphic::CacheValid() const {
    return m_CachedIndices && m_CachedVertices && !m_CachedIndices->empty() && !m_CachedVertices->empty();
}

void MeshGraphic::OnPopulateMesh(Engine::UI::VertexHelper& vh) {
    vh.Clear();
    // The helper is already cleared here, so a missing or unreadable mesh leaves an empty graphic
    // rather than the previous one.
    if (!m_Mesh || !m_Mesh->IsReadable() || !m_CachedIndices || !m_CachedVertices) return;
    const Engine::UI::RectTransform* transform = GetRectTransform();
    const Engine::Rect r = transform ? transform->GetRect() : Engine::Rect();
    // The kept stream is handed out again until RebuildMesh drops it: whoever resizes or recolours the graphic, or
    // edits its mesh, calls RebuildMesh.
    if (!CacheValid()) {
        const Engine::Bounds bounds = m_Mesh->GetBounds();
        const Engine::Vector2 scale = ScaleFor(bounds, r);
        const Engine::Vector3 a(bounds.Min().x * scale.x, bounds.Min().y * scale.y, 0.0f);
        const Engine::Vector3 b(bounds.Max().x * scale.x, bounds.Max().y * scale.y, 0.0f);
        Engine::Bounds scaled;
        // A negative PixelsPerUnit mirrors the mesh and swaps the scaled corners, so the smaller
        // and larger value are picked per axis to keep the bounds' size positive for OffsetFor.
        scaled.SetMinMax(Engine::Vector3::Min(a, b), Engine::Vector3::Max(a, b));
        FillCache(scale, OffsetFor(scaled, r));
    }
    vh.AddUIVertexStream(*m_CachedVertices, *m_CachedIndices);
}

// Works out both stretch ratios first and lets the scale mode choose. For a 200 × 100 rectangle
// and a 2 × 2 mesh the ratios are 100 and 50: AspectFill takes 100 on both axes and overflows
// vertically, AspectFit takes 50 and leaves room at the sides, Fill uses 100 and 50.
Engine::Vector2 MeshGraphic::ScaleFor(const Engine::Bounds& bounds, const Engine::Rect& rect) const {
    const float ppu = static_cast<float>(m_PixelsPerUnit);
    const float x = Ratio(rect.width, bounds.Size().x);
    const float y = Ratio(rect.height, bounds.Size().y);
    // The aspect modes use the one ratio there is when an axis has no extent.
    auto pick = [x, y](bool larger) {
        // If x is missing, OrOne also covers the case where y is missing too; past this line x is
        // known to be finite.
        if (!std::isfinite(x)) return OrOne(y);
        if (!std::isfinite(y)) return x;
        return larger ? std::max(x, y) : std::min(x, y);
    };
    switch (m_ScaleMode) {
        case MeshGraphicScaleMode::None:
            return {ppu, ppu};
        case MeshGraphicScaleMode::AspectFill: {
            const float k = pick(true);
            return {k, k};
        }
        case MeshGraphicScaleMode::AspectFit: {
            const float k = pick(false);
            return {k, k};
        }
        case MeshGraphicScaleMode::Fill:
            return {OrOne(x), OrOne(y)};
        case MeshGraphicScaleMode::FillHorizontal:
            return {OrOne(x), ppu};
        case MeshGraphicScaleMode::FillVertical:
            return {ppu, OrOne(y)};
    }
    // Reached only when the stored mode is none of the enum's values.
    return {1.0f, 1.0f};
}

// Expects bounds that are already scaled, because the offset is added after scaling in FillCache.
Engine::Vector2 MeshGraphic::OffsetFor(const Engine::Bounds& scaled, const Engine::Rect& rect) const {
    const Engine::Vector2 centre = rect.Center();
    if (m_AlignMode == MeshGraphicAlignMode::None) return centre;
    // Brings the centre of the bounds onto the rectangle's centre: scaled bounds from 0 to 40 have
    // their centre at 20, so with a rectangle centred on 0 the offset is -20.
    const Engine::Vector2 o(centre.x - scaled.center.x, centre.y - scaled.center.y);
    // How far the mesh moves to touch one side instead of sitting in the middle.
    const float dx = (scaled.Size().x - rect.width) * 0.5f;
    // Negative when the mesh is smaller than the rectangle. With widths 40 and 100, dx is -30:
    // adding it moves a centred mesh from -20..20 to -50..-10, flush left, and subtracting it
    // moves it flush right. A larger mesh gives a positive value, and the same formulas still
    // align the chosen edge.
    const float dy = (scaled.Size().y - rect.height) * 0.5f;
    switch (m_AlignMode) {
        case MeshGraphicAlignMode::UpperLeft:
            return {o.x + dx, o.y - dy};
        case MeshGraphicAlignMode::UpperCenter:
            return {o.x, o.y - dy};
        case MeshGraphicAlignMode::UpperRight:
            return {o.x - dx, o.y - dy};
        case MeshGraphicAlignMode::MiddleLeft:
            return {o.x + dx, o.y};
        case MeshGraphicAlignMode::MiddleRight:
            return {o.x - dx, o.y};
        case MeshGraphicAlignMode::LowerLeft:
            return {o.x + dx, o.y + dy};
        case MeshGraphicAlignMode::LowerCenter:
            return {o.x, o.y + dy};
        case MeshGraphicAlignMode::LowerRight:
            return {o.x - dx, o.y + dy};
        // MiddleCenter lands here, as does a value outside the enum; None has already returned.
        default:
            return o;
    }
}

// Writes one UI vertex for each mesh vertex in the same order, which is what lets the triangle
// indices be copied unchanged. Both lists must be non-null; OnPopulateMesh checks that.
void MeshGraphic::FillCache(const Engine::Vector2& scale, const Engine::Vector2& offset) {
    m_CachedVertices->clear();
    const std::vector<Engine::Vector3>& vertices = m_Mesh->Vertices();
    const std::vector<Engine::Color>& colors = m_Mesh->Colors();
    const std::vector<Engine::Vector2>& uv = m_Mesh->UV();
    // The graphic's colour is baked into the vertices here, so a later colour change does not
    // reach a stream that is already kept.
    const Engine::Color32 own(m_Color);
    for (size_t i = 0; i < vertices.size(); ++i) {
        UIVertex vertex = UIVertex::Simple();
        vertex.position = {vertices[i].x * scale.x + offset.x, vertices[i].y * scale.y + offset.y, 0.0f};
        const bool vertexColor = m_ColorMode == MeshGraphicColorMode::VertexColor && i < colors.size();
        vertex.color = vertexColor ? Engine::Color32(colors[i]) : own;
        // A mesh without UVs keeps the default of UIVertex::Simple; one with too few gets a
        // default Vector2 for the rest.
        if (!uv.empty()) vertex.uv0 = i < uv.size() ? uv[i] : Engine::Vector2();
        m_CachedVertices->push_back(vertex);
    }
    *m_CachedIndices = m_Mesh->Triangles();
}

// Overwrites whatever the width setters or stored fields held. Bounds 2 units wide at 100 pixels
// per unit give a preferred width of 200; without a mesh or a horizontal extent it stays -1, and
// so does the minimum.
void MeshGraphic::CalculateLayoutInputHorizontal() {
    m_MinWidth = -1.0f;
    m_FlexibleWidth = 1.0f;
    m_PreferredWidth = -1.0f;
    if (m_Mesh && m_Mesh->GetBounds().Size().x > 0.0f)
        m_PreferredWidth = m_Mesh->GetBounds().Size().x * static_cast<float>(m_PixelsPerUnit);
    if (m_ScaleMode == MeshGraphicScaleMode::None) m_MinWidth = m_PreferredWidth;
}

// Same rules as the horizontal pass, applied to the height.
void MeshGraphic::CalculateLayoutInputVertical() {
    m_MinHeight = -1.0f;
    m_FlexibleHeight = 1.0f;
    m_PreferredHeight = -1.0f;
    if (m_Mesh && m_Mesh->GetBounds().Size().y > 0.0f)
        m_PreferredHeight = m_Mesh->GetBounds().Size().y * static_cast<float>(m_PixelsPerUnit);
    if (m_ScaleMode == MeshGraphicScaleMode::None) m_MinHeight = m_PreferredHeight;
}

void MeshGraphic::ResizeRectTransformToBounds() {
    Engine::Log::Info("Resizing RectTransform to Bounds for " + GetGameObject()->Name(), this);
    if (!m_Mesh) {
        Engine::Log::Error("MeshGraphic: cannot resize to the bounds without a mesh", this);
        return;
    }
    // Uses PixelsPerUnit whatever the scale mode is: bounds of 1.5 × 2 at 100 give 150 × 200. The
    // kept stream is not dropped here.
    if (Engine::UI::RectTransform* transform = GetRectTransform()) {
        const Engine::Vector3 size = m_Mesh->GetBounds().Size();
        const float ppu = static_cast<float>(m_PixelsPerUnit);
        transform->SetSizeDelta({size.x * ppu, size.y * ppu});
    }
}

} // namespace PelkUI
