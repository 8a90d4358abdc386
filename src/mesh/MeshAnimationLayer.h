#pragma once

#include "engine/core/Asset.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace PelkMesh {

// The same content seen per layer: its mesh in each frame. Playback reads only how many layers there are.
class MeshAnimationLayer {
public:
    const std::vector<Engine::Asset<Engine::Mesh>>& Meshes() const { return m_Meshes; }
    void SetMeshes(std::vector<Engine::Asset<Engine::Mesh>> meshes) { m_Meshes = std::move(meshes); }

    // Null for an index outside the meshes.
    Engine::Asset<Engine::Mesh> GetMesh(int frameIndex) const;

    bool operator==(const MeshAnimationLayer&) const = default;

private:
    ENGINE_TYPE_ACCESS(MeshAnimationLayer);

    std::vector<Engine::Asset<Engine::Mesh>> m_Meshes;
};

} // namespace PelkMesh
