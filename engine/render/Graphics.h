#pragma once

#include "engine/core/Asset.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace Engine {

class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderTexture;
class Texture;

class Graphics {
public:
    // Queues the mesh for this frame: every camera that renders until the frame ends (or only `camera`)
    // and whose culling mask holds `layer` draws it in its back-to-front order (by the depth of its box
    // centre, as for renderers), with the material (null: the default one) and the block's values as they
    // are at this call. The engine keeps the mesh and material alive until the frame ends, then forgets the
    // draw. A null mesh is ignored.
    static void DrawMesh(const Asset<Mesh>& mesh, const Matrix4x4& matrix, const Asset<Material>& material, int layer,
                         Camera* camera = nullptr, const MaterialPropertyBlock* properties = nullptr);
    // Draws the mesh now into the active target through the immediate matrices, with the SetPass material.
    static void DrawMeshNow(const Mesh* mesh, const Matrix4x4& matrix, int subMesh = 0);
    static void DrawMeshNow(const Mesh* mesh, const Vector3& position, const Quaternion& rotation);
    // Copies source over all of destination (null: the screen), which becomes the active target. With a
    // material, its colour tints the copy and its blending applies.
    static void Blit(const Texture* source, RenderTexture* destination);
    static void Blit(const Texture* source, RenderTexture* destination, const Material* material, int pass = -1);
};

} // namespace Engine
