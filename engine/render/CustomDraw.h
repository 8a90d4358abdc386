#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <span>

namespace Engine {

class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;

// What a CustomDrawRenderer is handed when a camera reaches it in its back-to-front draw: the camera, its
// matrices, and drawing into the camera's image at that place of the order (what is drawn here covers the
// renderers behind it and is covered by those in front). Positions are in world space unless a model matrix
// is given. Colours and uvs are empty or one per position; a null material is the default one; a property
// block overrides the material's "_Color", "_TintColor" and "_MainTex" for this draw only. GL immediate
// drawing works here too: the GL matrices are the camera's.
class CustomDraw {
public:
    CustomDraw(Camera& camera, const Matrix4x4& view, const Matrix4x4& projection)
        : m_Camera(camera), m_View(view), m_Projection(projection) {}

    Camera& GetCamera() const { return m_Camera; }
    // World to camera space (Camera::WorldToCameraMatrix).
    const Matrix4x4& ViewMatrix() const { return m_View; }
    const Matrix4x4& ProjectionMatrix() const { return m_Projection; }

    // Triangle k is made of vertices k, k + 1 and k + 2. Fewer than three positions draw nothing.
    void DrawTriangleStrip(std::span<const Vector3> positions, std::span<const Color> colors,
                           std::span<const Vector2> uvs, const Material* material,
                           const MaterialPropertyBlock* properties = nullptr,
                           const Matrix4x4& model = Matrix4x4::Identity()) const;
    // Three indices per triangle. An index outside the positions refuses the whole draw (logged).
    void DrawTriangles(std::span<const Vector3> positions, std::span<const Color> colors, std::span<const Vector2> uvs,
                       std::span<const int> indices, const Material* material,
                       const MaterialPropertyBlock* properties = nullptr,
                       const Matrix4x4& model = Matrix4x4::Identity()) const;
    // The mesh's triangles through the model matrix.
    void DrawMesh(const Mesh& mesh, const Matrix4x4& model, const Material* material,
                  const MaterialPropertyBlock* properties = nullptr) const;

private:
    bool Check(size_t positions, size_t colors, size_t uvs) const;

    Camera& m_Camera;
    Matrix4x4 m_View;
    Matrix4x4 m_Projection;
};

} // namespace Engine
