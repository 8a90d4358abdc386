/*
 * Declares a preset that filters a photograph through one material, which the owner assigns before
 * the picture is taken.
 */
#pragma once

#include "src/photo/presets/IPhotoPreset.h"
#include "src/photo/presets/PhotoPresetResolution.h"

#include "engine/core/Asset.h"
#include "engine/render/Material.h"

namespace PelkPhoto::Presets {

// Runs the whole photograph once through a material.
class MaterialPreset : public IPhotoPreset {
public:
    static constexpr const char* MissingMaterialError = "Material hasn't been set on the MaterialPreset!";

    MaterialPreset();
    explicit MaterialPreset(PhotoPresetResolution resolution);

    void OnPostRender(Engine::RenderTexture* texture, Engine::Transform* cameraTransform) override;
    int PhotoHeight() const override { return m_PhotoHeight; }
    void SetPhotoHeight(int height) override { m_PhotoHeight = height; }
    int PhotoWidth() const override { return m_PhotoWidth; }
    void SetPhotoWidth(int width) override { m_PhotoWidth = width; }

    // Starts out null; OnPostRender then logs the error above and changes nothing.
    Engine::Asset<Engine::Material> Material;

private:
    // The expected size, taken from the resolution and replaceable through the setters. It is
    // compared with the texture but does not resize it.
    int m_PhotoWidth;
    int m_PhotoHeight;
};

} // namespace PelkPhoto::Presets
