/*
 * Collects clipped quads in parallel vertex arrays and draws them as a few batches. AddQuad cuts
 * the quad and its uv to the clip, then extends the last run or opens a new one when the texture
 * changes. Flush draws the runs in the order they were added, so later quads cover earlier ones,
 * and then empties the list.
 */
#include "engine/gui/GUIDrawList.h"

#include "engine/core/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSubsystem.h"

#include <algorithm>

namespace Engine {

void GUIDrawList::AddQuad(const Rect& screenRect, Vector2 uvMin, Vector2 uvMax, const Color& color,
                          const Texture* texture, const Rect& clip) {
    // Empty rectangles must leave here, because the uv functions below divide by width and height.
    if (color.a <= 0.0f || screenRect.width <= 0.0f || screenRect.height <= 0.0f) return;
    const float x0 = std::max(screenRect.x, clip.XMin()), x1 = std::min(screenRect.XMax(), clip.XMax());
    const float y0 = std::max(screenRect.y, clip.YMin()), y1 = std::min(screenRect.YMax(), clip.YMax());
    if (x1 <= x0 || y1 <= y0) return;
    // Cut the uv with the rectangle, so a clipped image shows the part that stays.
    auto u = [&](float x) { return uvMin.x + (uvMax.x - uvMin.x) * (x - screenRect.x) / screenRect.width; };
    // With y 10, height 20, uv 0 to 1 and a clip from 15, the top edge gets v = 0.25.
    auto v = [&](float y) { return uvMin.y + (uvMax.y - uvMin.y) * (y - screenRect.y) / screenRect.height; };
    // Only the last run is compared: textures A, B, A make three runs, since merging both A runs
    // would change what covers what.
    if (m_Runs.empty() || m_Runs.back().texture != texture)
        m_Runs.push_back(Run{texture, m_Positions.size(), m_Indices.size(), 0});
    // Indices count from the run's first vertex, because Flush passes pointers already moved
    // there: a run's second quad has base 4.
    const int base = static_cast<int>(m_Positions.size() - m_Runs.back().firstVertex);
    m_Positions.insert(m_Positions.end(),
                       {Vector3(x0, y0, 0.0f), Vector3(x1, y0, 0.0f), Vector3(x1, y1, 0.0f), Vector3(x0, y1, 0.0f)});
    m_Uvs.insert(m_Uvs.end(),
                 {Vector2(u(x0), v(y0)), Vector2(u(x1), v(y0)), Vector2(u(x1), v(y1)), Vector2(u(x0), v(y1))});
    m_Colors.insert(m_Colors.end(), 4, color);
    m_Indices.insert(m_Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    m_Runs.back().indexCount += 6;
}

void GUIDrawList::Clear() {
    m_Positions.clear();
    m_Colors.clear();
    m_Uvs.clear();
    m_Indices.clear();
    m_Runs.clear();
}

void GUIDrawList::Flush() {
    if (m_Runs.empty()) return;
    RenderSubsystem& render = RenderSubsystem::Current();
    render.PushActiveTarget(nullptr);
    int width = 0, height = 0;
    render.ActiveTargetSize(width, height);
    // Screen pixels from the top left onto the whole target.
    const Matrix4x4 mvp =
        Matrix4x4::Ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f);
    const Material& material = *Material::DefaultVertexColor();
    for (size_t r = 0; r < m_Runs.size(); ++r) {
        const Run& run = m_Runs[r];
        // A run stores no vertex count; it ends where the next one begins, the last at the array's
        // end.
        const size_t end = r + 1 < m_Runs.size() ? m_Runs[r + 1].firstVertex : m_Positions.size();
        render.DrawTriangles(m_Positions.data() + run.firstVertex, end - run.firstVertex,
                             m_Colors.data() + run.firstVertex, m_Uvs.data() + run.firstVertex,
                             m_Indices.data() + run.firstIndex, run.indexCount, mvp, material, run.texture);
    }
    render.PopActiveTarget();
    Clear();
}

} // namespace Engine
