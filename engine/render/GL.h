#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"

namespace Engine {

// Immediate drawing into the active render target (or the screen), through the current projection and
// modelview matrices. While a camera renders they are the camera's; otherwise both start as identity.
// The material of the last Material::SetPass colours and textures what is drawn.
class GL {
public:
    static constexpr int LINES = 1;
    static constexpr int LINE_STRIP = 2;
    static constexpr int TRIANGLES = 4;
    static constexpr int TRIANGLE_STRIP = 5;
    static constexpr int QUADS = 7;

    // Saves both matrices; PopMatrix without a push is refused (logged).
    static void PushMatrix();
    static void PopMatrix();
    static void LoadIdentity();
    // Projection mapping 0..1 on x and y to the whole target; modelview identity.
    static void LoadOrtho();
    // Projection in pixels of the target (origin bottom left); modelview identity.
    static void LoadPixelMatrix();
    static void LoadPixelMatrix(float left, float right, float bottom, float top);
    static void LoadProjectionMatrix(const Matrix4x4& matrix);
    static Matrix4x4 GetProjectionMatrix();
    static Matrix4x4 Modelview();
    static void SetModelview(const Matrix4x4& matrix);
    static void MultMatrix(const Matrix4x4& matrix);

    // Vertices between Begin and End, with the colour and uv given last. A Begin inside another is refused
    // (logged); End draws.
    static void Begin(int mode);
    static void Color(const Engine::Color& color);
    static void TexCoord2(float u, float v);
    static void Vertex3(float x, float y, float z);
    static void Vertex(const Vector3& v) { Vertex3(v.x, v.y, v.z); }
    static void End();

    // Fills the active target (the camera's viewport while one renders) with the colour.
    static void Clear(bool clearDepth, bool clearColor, const Engine::Color& backgroundColor, float depth = 1.0f);
};

} // namespace Engine
