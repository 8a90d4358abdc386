/*
 * Applies a material to the whole photograph by way of a temporary texture. The preset's size
 * serves just for the size check; the work follows the texture's real size. Without a texture
 * nothing happens, and without a material the error is logged and the picture stays as it was.
 */
#include "src/photo/presets/MaterialPreset.h"

#include "src/photo/presets/PhotoPresetResolutionExtensions.h"

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace PelkPhoto::Presets {

MaterialPreset::MaterialPreset() : MaterialPreset(PhotoPresetResolution::High) {}

MaterialPreset::MaterialPreset(PhotoPresetResolution resolution)
    : m_PhotoWidth(PhotoPresetResolutionExtensions::GetWidth(resolution)),
      m_PhotoHeight(PhotoPresetResolutionExtensions::GetHeight(resolution)) {}

void MaterialPreset::OnPostRender(Engine::RenderTexture* texture, Engine::Transform* cameraTransform) {
    (void)cameraTransform;
    if (!texture) return;
    CheckSize(*texture, PhotoWidth(), PhotoHeight());
    if (!Material) {
        Engine::Log::Error(MissingMaterialError);
        return;
    }
    // The previous target comes back afterwards: inside a camera's post-render that is the camera's own.
    Engine::RenderTexture::PushActive(Engine::RenderTexture::Active());
    // A texture cannot reliably be read and written in the same draw, so the material's result
    // goes into this one first and is then copied back plainly. The material is therefore applied
    // once.
    const Engine::Asset<Engine::RenderTexture> pass =
        Engine::RenderTexture::GetTemporary(texture->Width(), texture->Height());
    Engine::Graphics::Blit(texture, pass.get(), Material.get());
    Engine::Graphics::Blit(pass.get(), texture);
    Engine::RenderTexture::ReleaseTemporary(pass);
    Engine::RenderTexture::PopActive();
}

} // namespace PelkPhoto::Presets
