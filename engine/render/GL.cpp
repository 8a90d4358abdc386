/*
 * Collects vertices one call at a time and sends them to the render subsystem as lines or indexed
 * triangles. The matrices, current colour and uv, open mode and vertex buffers all live in the
 * subsystem's immediate state, so they are shared by every caller. Begin opens a primitive,
 * Vertex3 appends to it, and End builds the index list and draws. A negative mode means that no
 * primitive is open.
 */
#include "engine/render/GL.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSubsystem.h"

namespace Engine {

namespace {
RenderSubsystem::ImmediateState& State() {
    return RenderSubsystem::Current().Immediate();
}
} // namespace

void GL::PushMatrix() {
    auto& s = State();
    // Projection goes first in the pair and modelview second; PopMatrix reads them back in that
    // order.
    s.stack.emplace_back(s.projection, s.modelview);
}

void GL::PopMatrix() {
    auto& s = State();
    if (s.stack.empty()) {
        Log::Error("GL.PopMatrix without a matching PushMatrix; the matrices stay as they are.");
        return;
    }
    s.projection = s.stack.back().first;
    s.modelview = s.stack.back().second;
    s.stack.pop_back();
}

void GL::LoadIdentity() {
    State().modelview = Matrix4x4::Identity();
}

void GL::LoadOrtho() {
    State().projection = Matrix4x4::Ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    State().modelview = Matrix4x4::Identity();
}

void GL::LoadPixelMatrix() {
    int width = 0, height = 0;
    // The size is asked for on each call, since the active target can change. An 800 by 600 target
    // maps x 0..800 and y 0..600.
    RenderSubsystem::Current().ActiveTargetSize(width, height);
    LoadPixelMatrix(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
}

void GL::LoadPixelMatrix(float left, float right, float bottom, float top) {
    State().projection = Matrix4x4::Ortho(left, right, bottom, top, -1.0f, 1.0f);
    State().modelview = Matrix4x4::Identity();
}

void GL::LoadProjectionMatrix(const Matrix4x4& matrix) {
    State().projection = matrix;
}

Matrix4x4 GL::GetProjectionMatrix() {
    return State().projection;
}

Matrix4x4 GL::Modelview() {
    return State().modelview;
}

void GL::SetModelview(const Matrix4x4& matrix) {
    State().modelview = matrix;
}

void GL::MultMatrix(const Matrix4x4& matrix) {
    // The new matrix multiplies on the right, so it acts on a vertex before the modelview that was
    // already there.
    State().modelview = State().modelview * matrix;
}

void GL::Begin(int mode) {
    auto& s = State();
    if (s.mode >= 0) {
        Log::Error("GL.Begin inside another Begin; call End first.");
        return;
    }
    // A refused mode leaves the state closed, so the Vertex3 calls that follow are ignored and the
    // matching End logs an error too.
    if (mode != LINES && mode != LINE_STRIP && mode != TRIANGLES && mode != TRIANGLE_STRIP && mode != QUADS) {
        Log::Error("GL.Begin with an unknown mode; nothing will be drawn.");
        return;
    }
    // Only the vertex buffers are emptied. The current colour and uv carry over, so values given
    // before Begin apply to its first vertex.
    s.mode = mode;
    s.positions.clear();
    s.colors.clear();
    s.uvs.clear();
}

void GL::Color(const Engine::Color& color) {
    State().color = color;
}

void GL::TexCoord2(float u, float v) {
    State().uv = Vector2(u, v);
}

void GL::Vertex3(float x, float y, float z) {
    auto& s = State();
    if (s.mode < 0) return;
    // The three buffers grow together, one entry each per vertex, which lets End index them all
    // with the same number.
    s.positions.emplace_back(x, y, z);
    s.colors.push_back(s.color);
    s.uvs.push_back(s.uv);
}

void GL::End() {
    RenderSubsystem& render = RenderSubsystem::Current();
    auto& s = render.Immediate();
    if (s.mode < 0) {
        Log::Error("GL.End without a Begin.");
        return;
    }
    const int mode = s.mode;
    // Closed before any drawing, so each return below leaves the state ready for the next Begin.
    s.mode = -1;
    const int n = static_cast<int>(s.positions.size());
    if (mode == LINES || mode == LINE_STRIP) {
        if (mode == LINE_STRIP) {
            std::vector<Vector3> positions;
            std::vector<Engine::Color> colors;
            // Each neighbouring pair becomes a separate segment: points 0 1 2 3 give 0-1, 1-2 and
            // 2-3, six positions in all. Fewer than two points give none.
            for (int i = 0; i + 1 < n; ++i) {
                positions.insert(positions.end(), {s.positions[i], s.positions[i + 1]});
                colors.insert(colors.end(), {s.colors[i], s.colors[i + 1]});
            }
            render.DrawImmediateLines(positions.data(), colors.data(), positions.size());
        } else {
            render.DrawImmediateLines(s.positions.data(), s.colors.data(), static_cast<size_t>(n));
        }
        return;
    }
    std::vector<int> indices;
    if (mode == TRIANGLES) {
        // Leftover vertices that do not fill a triangle are dropped, so 7 vertices draw two
        // triangles.
        for (int i = 0; i + 2 < n; i += 3)
            indices.insert(indices.end(), {i, i + 1, i + 2});
    } else if (mode == TRIANGLE_STRIP) {
        for (int i = 0; i + 2 < n; ++i)
            indices.insert(indices.end(), {i, i + 1, i + 2});
    } else {
        // Each quad is split along the diagonal from its first to its third corner: 0 1 2 3
        // becomes 0 1 2 and 0 2 3. One to three leftover vertices are dropped.
        for (int i = 0; i + 3 < n; i += 4)
            indices.insert(indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    }
    // These vertices have no model matrix of their own, hence the identity.
    render.DrawImmediate(s.positions.data(), s.positions.size(), s.colors.data(), s.uvs.data(), indices.data(),
                         indices.size(), Matrix4x4::Identity());
}

void GL::Clear(bool clearDepth, bool clearColor, const Engine::Color& backgroundColor, float depth) {
    (void)clearDepth;
    (void)depth;
    if (clearColor) RenderSubsystem::Current().ClearActive(backgroundColor);
}

} // namespace Engine
