#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace PelkMesh {

// One frame of a layered animation: a mesh per layer (an empty entry shows nothing) and the clips heard
// when playback reaches it.
class MeshAnimationFrame {
public:
    const std::vector<Engine::Asset<Engine::AudioClip>>& AudioClips() const { return m_AudioClips; }
    void SetAudioClips(std::vector<Engine::Asset<Engine::AudioClip>> clips) { m_AudioClips = std::move(clips); }
    const std::vector<Engine::Asset<Engine::Mesh>>& Meshes() const { return m_Meshes; }
    void SetMeshes(std::vector<Engine::Asset<Engine::Mesh>> meshes) { m_Meshes = std::move(meshes); }

    // Null for an index outside the meshes.
    Engine::Asset<Engine::Mesh> GetMesh(int layerIndex) const;

    bool operator==(const MeshAnimationFrame&) const = default;

private:
    ENGINE_TYPE_ACCESS(MeshAnimationFrame);

    std::vector<Engine::Asset<Engine::AudioClip>> m_AudioClips;
    std::vector<Engine::Asset<Engine::Mesh>> m_Meshes;
};

} // namespace PelkMesh
