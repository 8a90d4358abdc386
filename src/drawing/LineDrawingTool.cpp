/*
 * Keeps a line per touch identifier, feeds it the touch's positions and draws what the lines
 * produce into the surface's picture. The start of a touch finds or creates its line; moves and
 * the end reach only a line that exists. On render the lines append to one shared geometry, which
 * is copied to a dynamic mesh and drawn inside the surface's Invoke. A line stays in the map after
 * its touch ends, so a later touch with the same identifier reuses its arrays.
 */
#include "src/drawing/LineDrawingTool.h"

#include "src/drawing/DrawingSurface.h"
#include "src/touch/Touch.h"

#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"

#include <cmath>

ENGINE_TYPE(PelkDrawing::LineDrawingTool, "PelkDrawing.LineDrawingTool") {
    type.Base<Engine::Behaviour>()
        .Field("m_Color", &Self::m_Color)
        .Field("m_Material", &Self::m_Material)
        .Field("m_Options", &Self::m_Options)
        .Method("Reset", &Self::Reset);
}

namespace PelkDrawing {

// Geometry and mesh stay at their empty defaults here. The mesh is held by a shared pointer, so
// copying it would let two tools clear and refill the same mesh.
LineDrawingTool::LineDrawingTool(const LineDrawingTool& other)
    : Engine::Behaviour(other), m_Color(other.m_Color), m_Lines(other.m_Lines), m_Material(other.m_Material),
      m_Options(other.m_Options) {}

LineGeometry& LineDrawingTool::Geometry() {
    if (!m_Geometry) m_Geometry.emplace();
    return *m_Geometry;
}

const Engine::Asset<Engine::Mesh>& LineDrawingTool::Mesh() {
    if (!m_Mesh) {
        m_Mesh = std::make_shared<Engine::Mesh>();
        m_Mesh->MarkDynamic();
    }
    return m_Mesh;
}

// The colour comes from a default-constructed tool, so its member initialiser stays the single
// source of the default. Material and lines are left as they are.
void LineDrawingTool::Reset() {
    const LineDrawingTool initial;
    m_Color = initial.m_Color;
    m_Options.Reset();
}

bool LineDrawingTool::OnTouchBegan(DrawingSurface& surface, PelkTouch::Touch& touch) {
    FindOrCreateLine(touch.Identifier()).OnTouchBegan(surface, m_Color, touch, m_Options);
    return true;
}

void LineDrawingTool::OnTouchMoved(DrawingSurface& surface, PelkTouch::Touch& touch) {
    if (Line* line = FindLine(touch.Identifier())) line->OnTouchMoved(surface, m_Color, touch, m_Options);
}

void LineDrawingTool::OnTouchEnded(DrawingSurface& surface, PelkTouch::Touch& touch) {
    if (Line* line = FindLine(touch.Identifier())) line->OnTouchEnded(surface, m_Color, touch, m_Options);
}

// A cancelled touch finishes its stroke as a lifted finger does, rather than discarding it.
void LineDrawingTool::OnTouchCancelled(DrawingSurface& surface, PelkTouch::Touch& touch) {
    OnTouchEnded(surface, touch);
}

void LineDrawingTool::OnRender(DrawingSurface& surface) {
    LineGeometry& geometry = Geometry();
    // The counts go back to zero because the picture already holds the earlier triangles; drawing
    // them again would darken the translucent fringe.
    geometry.Reset();
    for (auto& [key, line] : m_Lines)
        line.OnRender(geometry);
    Engine::Mesh& mesh = *Mesh();
    geometry.CopyToMesh(mesh);
    // The mesh has been emptied by now even when no line added anything; only the drawing is
    // skipped.
    if (geometry.TriangleCount() == 0) return;
    surface.Invoke([&] {
        surface.GetRenderTexture()->MarkRestoreExpected();
        (m_Material ? *m_Material : *Engine::Material::DefaultVertexColor()).SetPass(0);
        Engine::GL::PushMatrix();
        Engine::GL::LoadProjectionMatrix(GetProjectionMatrix());
        // Outside a camera's render nothing may be left in the modelview for the projection to cancel.
        if (!Engine::Camera::Current()) Engine::GL::SetModelview(Engine::Matrix4x4::Identity());
        Engine::Graphics::DrawMeshNow(&mesh, GetMeshMatrix(surface), 0);
        Engine::GL::PopMatrix();
    });
}

Line* LineDrawingTool::FindLine(int key) {
    const auto found = m_Lines.find(key);
    return found == m_Lines.end() ? nullptr : &found->second;
}

Line& LineDrawingTool::CreateLine(int key) {
    return m_Lines.insert_or_assign(key, Line()).first->second;
}

Line& LineDrawingTool::FindOrCreateLine(int key) {
    Line* line = FindLine(key);
    return line ? *line : CreateLine(key);
}

void LineDrawingTool::SetLine(int key, const Line* line) {
    if (line)
        m_Lines.insert_or_assign(key, *line);
    else
        m_Lines.erase(key);
}

Engine::Vector2 LineDrawingTool::GetLastRenderedPoint(const PelkTouch::Touch& touch) {
    const Line* line = FindLine(touch.Identifier());
    return line ? line->LastRenderedPoint() : Engine::Vector2::Zero();
}

// With orthographic size 5 and aspect 2 the view is 20 wide and 10 high: x = 10 maps to 10 / 20 +
// 0.5 = 1 and y = -5 to 0. The z scale of 0 flattens the mesh.
Engine::Matrix4x4 LineDrawingTool::GetMeshMatrix(const DrawingSurface& surface) {
    const Engine::Camera* camera = surface.Camera();
    const float size = camera ? camera->OrthographicSize() : 0.0f, aspect = camera ? camera->Aspect() : 0.0f;
    // Without a view to fill everything collapses onto the centre rather than to infinity.
    if (!(size > 0.0f && aspect > 0.0f && std::isfinite(size * aspect)))
        return Engine::Matrix4x4::Translate({0.5f, 0.5f, 0.0f}) * Engine::Matrix4x4::Scale({0.0f, 0.0f, 0.0f});
    return Engine::Matrix4x4::Translate({0.5f, 0.5f, 0.0f}) *
           Engine::Matrix4x4::Scale({1.0f / (2.0f * size * aspect), 1.0f / (2.0f * size), 0.0f});
}

// Camera-to-world is the inverse of the view, so ortho x cameraToWorld x view x mesh matrix
// reduces to ortho x mesh matrix.
Engine::Matrix4x4 LineDrawingTool::GetProjectionMatrix() {
    const Engine::Matrix4x4 ortho = Engine::Matrix4x4::Ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    const Engine::Camera* rendering = Engine::Camera::Current();
    return rendering ? ortho * rendering->CameraToWorldMatrix() : ortho;
}

} // namespace PelkDrawing
