#pragma once

#include "engine/core/Asset.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Mesh.h"

namespace PelkEngine {

// One whole frame of a single-mesh animation: the mesh and where its artwork sits around the anchor.
class MeshAsset : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(MeshAsset);

public:
    Engine::Vector2 AnchorPoint() const { return m_AnchorPoint; }
    void SetAnchorPoint(Engine::Vector2 anchorPoint) { m_AnchorPoint = anchorPoint; }
    Engine::Vector2 ContentSize() const { return m_ContentSize; }
    void SetContentSize(Engine::Vector2 contentSize) { m_ContentSize = contentSize; }
    bool IsOpaque() const { return m_IsOpaque; }
    void SetIsOpaque(bool isOpaque) { m_IsOpaque = isOpaque; }
    const Engine::Asset<Engine::Mesh>& Mesh() const { return m_Mesh; }
    void SetMesh(Engine::Asset<Engine::Mesh> mesh) { m_Mesh = std::move(mesh); }

    // The mesh's bounds; all zero without a mesh.
    Engine::Bounds Bounds() const;
    // The content rectangle placed so that the anchor sits at the origin (z = 0).
    Engine::Bounds Crop() const;

    // The mesh when both the asset and its mesh exist.
    static Engine::Asset<Engine::Mesh> ToMesh(const MeshAsset* asset) { return asset ? asset->m_Mesh : nullptr; }

private:
    Engine::Vector2 m_AnchorPoint;
    Engine::Vector2 m_ContentSize;
    bool m_IsOpaque = false;
    Engine::Asset<Engine::Mesh> m_Mesh;
};

} // namespace PelkEngine
