#pragma once

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace Engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;

class Graphics {
public:
    // Draws the mesh now into the active target through the immediate matrices, with the SetPass material.
    static void DrawMeshNow(const Mesh* mesh, const Matrix4x4& matrix, int subMesh = 0);
    static void DrawMeshNow(const Mesh* mesh, const Vector3& position, const Quaternion& rotation);
    // Copies source over all of destination (null: the screen), which becomes the active target. With a
    // material, its colour tints the copy and its blending applies.
    static void Blit(const Texture* source, RenderTexture* destination);
    static void Blit(const Texture* source, RenderTexture* destination, const Material* material, int pass = -1);
};

} // namespace Engine
