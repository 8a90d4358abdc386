/*
 * Holds the size check shared by the presets; one differing side is enough for the warning.
 */
#include "src/photo/presets/IPhotoPreset.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"

namespace PelkPhoto::Presets {

void IPhotoPreset::CheckSize(const Engine::RenderTexture& texture, int width, int height) {
    if (texture.Width() != width || texture.Height() != height) Engine::Log::Warning(SizeMismatchWarning);
}

} // namespace PelkPhoto::Presets
