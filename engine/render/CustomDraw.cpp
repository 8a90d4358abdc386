/*
 * Turns caller-supplied vertex spans or a mesh into one indexed triangle draw on the render
 * subsystem. The three draw methods share the stored camera matrices and pass projection * view *
 * model, so a position goes through model, view and projection in that order. The span versions
 * validate their input first and submit nothing if it is bad, while the mesh version leaves out an
 * optional stream of the wrong length.
 */
#include "engine/render/CustomDraw.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSubsystem.h"

namespace Engine {

bool CustomDraw::Check(size_t positions, size_t colors, size_t uvs) const {
    // Zero means the stream is absent, so 4 positions accept 0 or 4 colours, but not 3. The camera
    // goes to the log as the context of the error.
    if ((colors == 0 || colors == positions) && (uvs == 0 || uvs == positions)) return true;
    Log::Error("A custom draw needs as many colours and uvs as positions (or none); nothing is drawn.", &m_Camera);
    return false;
}

void CustomDraw::DrawTriangleStrip(std::span<const Vector3> positions, std::span<const Color> colors,
                                   std::span<const Vector2> uvs, const Material* material,
                                   const MaterialPropertyBlock* properties, const Matrix4x4& model) const {
    if (positions.size() < 3 || !Check(positions.size(), colors.size(), uvs.size())) return;
    RenderSubsystem& render = RenderSubsystem::Current();
    // Four positions make two triangles, 0 1 2 and 1 2 3. The index list belongs to the subsystem,
    // so it is held by reference and used straight away.
    const std::vector<int>& indices = render.StripIndices(positions.size());
    render.DrawCustom(positions.data(), positions.size(), colors.empty() ? nullptr : colors.data(),
                      uvs.empty() ? nullptr : uvs.data(), indices.data(), indices.size(), m_Projection * m_View * model,
                      material, properties);
}

void CustomDraw::DrawTriangles(std::span<const Vector3> positions, std::span<const Color> colors,
                               std::span<const Vector2> uvs, std::span<const int> indices, const Material* material,
                               const MaterialPropertyBlock* properties, const Matrix4x4& model) const {
    if (!Check(positions.size(), colors.size(), uvs.size())) return;
    // All indices are tested before anything is submitted, so a bad one near the end cannot leave
    // half a draw behind. With 4 positions the valid range is 0 to 3.
    for (int index : indices)
        if (index < 0 || static_cast<size_t>(index) >= positions.size()) {
            Log::Error("A custom draw's triangle index is outside its positions; nothing is drawn.", &m_Camera);
            return;
        }
    // An incomplete last triangle is dropped: 8 indices become 8 - 2 = 6, which is two triangles.
    // The dropped indices have still been range-checked above.
    RenderSubsystem::Current().DrawCustom(positions.data(), positions.size(), colors.empty() ? nullptr : colors.data(),
                                          uvs.empty() ? nullptr : uvs.data(), indices.data(),
                                          indices.size() - indices.size() % 3, m_Projection * m_View * model, material,
                                          properties);
}

void CustomDraw::DrawMesh(const Mesh& mesh, const Matrix4x4& model, const Material* material,
                          const MaterialPropertyBlock* properties) const {
    const auto& vertices = mesh.RenderVertices();
    const auto& colors = mesh.RenderColors();
    const auto& uv = mesh.RenderUV();
    const auto& triangles = mesh.RenderTriangles();
    // A colour or uv array whose length differs from the vertex count is passed as null, because
    // the draw is given only the vertex count to size them by.
    RenderSubsystem::Current().DrawCustom(vertices.data(), vertices.size(),
                                          colors.size() == vertices.size() ? colors.data() : nullptr,
                                          uv.size() == vertices.size() ? uv.data() : nullptr, triangles.data(),
                                          triangles.size(), m_Projection * m_View * model, material, properties);
}

} // namespace Engine
