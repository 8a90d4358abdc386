#pragma once

#include "engine/core/Asset.h"

#include <vector>

namespace Engine {
class Component;
class Mesh;
} // namespace Engine

namespace Aerivo::Terrain {

// A component that bakes a tile's meshes or colliders from its curves.
class IGeneratedMesh {
public:
    virtual ~IGeneratedMesh() = default;
    // The component itself.
    virtual Engine::Component* Component() = 0;
    // The meshes to store, up to maxVerts vertices each (none for a component that bakes no mesh).
    virtual std::vector<Engine::Asset<Engine::Mesh>> GenerateMeshes(int maxVerts) = 0;
    // Rebuilds what the component shows or collides with.
    virtual std::vector<Engine::Asset<Engine::Mesh>> RegenerateMeshes() = 0;
    virtual bool MakeReadableMeshes() const = 0;
    virtual bool IgnoreMeshGeneration() const = 0;
};

} // namespace Aerivo::Terrain
