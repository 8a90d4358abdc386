/*
 * Runs a list of photo presets one after another on the same render texture, so a later preset
 * works on what the earlier ones left there. The target is checked once against this object's
 * size, and that size is then pushed into each non-null preset just before it runs, overwriting
 * whatever size it had.
 */
#include "src/photo/presets/MultiPreset.h"

#include "src/photo/presets/PhotoPresetResolutionExtensions.h"

#include "engine/render/RenderTexture.h"

namespace PelkPhoto::Presets {

MultiPreset::MultiPreset() : MultiPreset(PhotoPresetResolution::High) {}

MultiPreset::MultiPreset(PhotoPresetResolution resolution)
    : m_PhotoWidth(PhotoPresetResolutionExtensions::GetWidth(resolution)),
      m_PhotoHeight(PhotoPresetResolutionExtensions::GetHeight(resolution)) {}

std::vector<std::shared_ptr<IPhotoPreset>>& MultiPreset::Presets() {
    if (!m_Presets) m_Presets.emplace();
    return *m_Presets;
}

void MultiPreset::OnPostRender(Engine::RenderTexture* texture, Engine::Transform* cameraTransform) {
    if (!texture) return;
    CheckSize(*texture, PhotoWidth(), PhotoHeight());
    for (const std::shared_ptr<IPhotoPreset>& preset : Presets()) {
        // Empty slots in the list are allowed and skipped.
        if (!preset) continue;
        preset->SetPhotoWidth(PhotoWidth());
        preset->SetPhotoHeight(PhotoHeight());
        preset->OnPostRender(texture, cameraTransform);
    }
}

} // namespace PelkPhoto::Presets
