#pragma once

#include "src/photo/presets/IPhotoPreset.h"
#include "src/photo/presets/PhotoPresetResolution.h"

#include "engine/core/Asset.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/TextAnchor.h"

namespace PelkPhoto::Presets {

// Draws a mesh over the photograph, placed by a nine-way anchor.
class MeshOverlayPreset : public IPhotoPreset {
public:
    static constexpr const char* MissingMeshError = "Mesh or material hasn't been set.";

    MeshOverlayPreset();
    explicit MeshOverlayPreset(PhotoPresetResolution resolution);

    void OnPostRender(Engine::RenderTexture* texture, Engine::Transform* cameraTransform) override;
    // With CropToMesh, the mesh's proportions at MeshScale of the stored width; otherwise the stored size.
    int PhotoHeight() const override;
    void SetPhotoHeight(int height) override { m_PhotoHeight = height; }
    int PhotoWidth() const override;
    void SetPhotoWidth(int width) override { m_PhotoWidth = width; }

    float MeshSizeToPhotoRatio() const;
    // The mesh's centre in pixels, before the camera transform.
    Engine::Vector3 GetMeshPosition(float scale) const;

    Engine::UI::TextAnchor MeshAlignment = Engine::UI::TextAnchor::MiddleCenter;
    // The mesh's width as a fraction of the photograph's.
    float MeshScale = 1.0f;
    // Distance from the edges as a fraction of the photograph's width, on both axes.
    float Padding = 0.05f;
    Engine::Asset<Engine::Material> Material;
    Engine::Asset<Engine::Mesh> Mesh;
    bool CropToMesh = false;

private:
    Engine::Vector3 MeshSize() const;

    int m_PhotoWidth;
    int m_PhotoHeight;
};

} // namespace PelkPhoto::Presets
