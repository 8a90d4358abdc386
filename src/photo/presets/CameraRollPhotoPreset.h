#pragma once

#include "src/photo/presets/IPhotoPreset.h"
#include "src/photo/presets/PhotoPresetResolution.h"

#include "engine/core/Asset.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/TextAnchor.h"

namespace PelkPhoto::Presets {

// Draws the app's logo (the resources "LogoMesh" and "LogoMaterial") in a corner of the photograph.
class CameraRollPhotoPreset : public IPhotoPreset {
public:
    static constexpr const char* MissingLogoError = "Mesh or material couldn't be found.";

    CameraRollPhotoPreset();
    explicit CameraRollPhotoPreset(PhotoPresetResolution resolution);

    void OnPostRender(Engine::RenderTexture* texture, Engine::Transform* cameraTransform) override;
    int PhotoHeight() const override { return m_PhotoHeight; }
    void SetPhotoHeight(int height) override { m_PhotoHeight = height; }
    int PhotoWidth() const override { return m_PhotoWidth; }
    void SetPhotoWidth(int width) override { m_PhotoWidth = width; }

    // Read from the resources at every use.
    Engine::Asset<Engine::Mesh> LogoMesh() const;
    Engine::Asset<Engine::Material> LogoMaterial() const;
    float LogoSizeToPhotoRatio() const;
    // The logo's centre in pixels, before the camera transform.
    Engine::Vector3 GetLogoPosition(float scale) const;

    Engine::UI::TextAnchor LogoAlignment = Engine::UI::TextAnchor::LowerRight;
    // The logo's width as a fraction of the photograph's.
    float LogoScale = 0.29f;
    // Distance from the edges as fractions of the width and the height.
    Engine::Vector2 LogoPadding{0.05f, 0.05f};

private:
    int m_PhotoWidth;
    int m_PhotoHeight;
};

} // namespace PelkPhoto::Presets
