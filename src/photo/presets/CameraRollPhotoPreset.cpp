/*
 * Draws the logo mesh over a finished render, sized and placed relative to the photograph. The
 * constructors turn a resolution into a stored width and height, and the ratio and position are
 * worked out from these at each call, so a size set later takes effect at the next photograph.
 * OnPostRender gathers mesh, material, position and scale and leaves the drawing to PhotoOverlay.
 */
#include "src/photo/presets/CameraRollPhotoPreset.h"

#include "src/photo/presets/PhotoOverlay.h"
#include "src/photo/presets/PhotoPresetResolutionExtensions.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/RenderTexture.h"

namespace PelkPhoto::Presets {

CameraRollPhotoPreset::CameraRollPhotoPreset() : CameraRollPhotoPreset(PhotoPresetResolution::High) {}

CameraRollPhotoPreset::CameraRollPhotoPreset(PhotoPresetResolution resolution)
    : m_PhotoWidth(PhotoPresetResolutionExtensions::GetWidth(resolution)),
      m_PhotoHeight(PhotoPresetResolutionExtensions::GetHeight(resolution)) {}

Engine::Asset<Engine::Mesh> CameraRollPhotoPreset::LogoMesh() const {
    return Engine::Resources::Load<Engine::Mesh>("LogoMesh");
}

Engine::Asset<Engine::Material> CameraRollPhotoPreset::LogoMaterial() const {
    return Engine::Resources::Load<Engine::Material>("LogoMaterial");
}

float CameraRollPhotoPreset::LogoSizeToPhotoRatio() const {
    const Engine::Asset<Engine::Mesh> mesh = LogoMesh();
    // Without a mesh there is no width to compare with, and the result is 0.
    return mesh ? PhotoOverlay::Ratio(PhotoWidth(), mesh->GetBounds().Size().x) : 0.0f;
}

Engine::Vector3 CameraRollPhotoPreset::GetLogoPosition(float scale) const {
    const Engine::Asset<Engine::Mesh> mesh = LogoMesh();
    const Engine::Vector3 size = mesh ? mesh->GetBounds().Size() : Engine::Vector3();
    return PhotoOverlay::Position(
        LogoAlignment, PhotoWidth(), PhotoHeight(), size.x, size.y, PhotoOverlay::Ratio(PhotoWidth(), size.x), scale,
        LogoPadding.x * static_cast<float>(PhotoWidth()), LogoPadding.y * static_cast<float>(PhotoHeight()));
}

void CameraRollPhotoPreset::OnPostRender(Engine::RenderTexture* texture, Engine::Transform* cameraTransform) {
    if (!texture) return;
    // A different size only causes a warning; the logo is still placed by the preset's size, not
    // the texture's.
    CheckSize(*texture, PhotoWidth(), PhotoHeight());
    const Engine::Asset<Engine::Mesh> mesh = LogoMesh();
    const Engine::Asset<Engine::Material> material = LogoMaterial();
    if (!mesh || !material) {
        Engine::Log::Error(MissingLogoError);
        // The photograph itself is left as rendered, just without a logo.
        return;
    }
    PhotoOverlay::Draw(texture, cameraTransform, *mesh, *material, GetLogoPosition(LogoScale),
                       LogoScale * LogoSizeToPhotoRatio());
}

} // namespace PelkPhoto::Presets
