#pragma once

#include "src/mesh/legacy/MeshAsset.h"
#include "src/mesh/legacy/MeshAudioAsset.h"

#include "engine/core/Asset.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <string>
#include <vector>

namespace PelkEngine {

// A plain sequence of whole meshes, one per frame, played over Duration seconds per pass.
class MeshAnimationAsset : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(MeshAnimationAsset);

public:
    Engine::Vector2 AnchorPoint() const { return m_AnchorPoint; }
    void SetAnchorPoint(Engine::Vector2 anchorPoint) { m_AnchorPoint = anchorPoint; }
    const Engine::Asset<MeshAudioAsset>& Audio() const { return m_Audio; }
    void SetAudio(Engine::Asset<MeshAudioAsset> audio) { m_Audio = std::move(audio); }
    Engine::Vector2 ContentSize() const { return m_ContentSize; }
    void SetContentSize(Engine::Vector2 contentSize) { m_ContentSize = contentSize; }
    float Duration() const { return m_Duration; }
    void SetDuration(float duration) { m_Duration = duration; }
    const std::vector<Engine::Asset<MeshAsset>>& Meshes() const { return m_Meshes; }
    void SetMeshes(std::vector<Engine::Asset<MeshAsset>> meshes) { m_Meshes = std::move(meshes); }
    const std::string& Path() const { return m_Path; }
    void SetPath(std::string path) { m_Path = std::move(path); }

    const Engine::Bounds& Bounds() const { return m_Bounds; }
    const Engine::Bounds& Crop() const { return m_Crop; }

    int FrameCount() const { return static_cast<int>(m_Meshes.size()); }
    // The time one frame is shown; 0 without meshes.
    float Interval() const;

    // Unions from an all-zero box at the origin, so the origin is always inside.
    void RecalculateBounds();
    void RecalculateCrop();

private:
    Engine::Vector2 m_AnchorPoint;
    Engine::Asset<MeshAudioAsset> m_Audio;
    Engine::Bounds m_Bounds;
    Engine::Vector2 m_ContentSize;
    Engine::Bounds m_Crop;
    float m_Duration = 0.0f;
    std::vector<Engine::Asset<MeshAsset>> m_Meshes;
    std::string m_Path;
};

} // namespace PelkEngine
