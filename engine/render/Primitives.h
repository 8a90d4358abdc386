#pragma once

#include "engine/core/Asset.h"
#include "engine/render/PrimitiveType.h"

namespace Engine {

class GameObject;
class Mesh;

// Ready-made shapes: an object with a MeshFilter holding the shape's mesh, a MeshRenderer with the default
// material and a MeshCollider over the same triangles.
class Primitives {
public:
    // A new object named after the shape ("Quad") in the active scene.
    static GameObject* CreatePrimitive(PrimitiveType type);
    // The shape's mesh, shared by every primitive of the running engine (GetMesh on a filter copies it).
    static const Asset<Mesh>& SharedMesh(PrimitiveType type);
};

} // namespace Engine
