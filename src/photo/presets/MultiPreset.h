#pragma once

#include "src/photo/presets/IPhotoPreset.h"
#include "src/photo/presets/PhotoPresetResolution.h"

#include <memory>
#include <optional>
#include <vector>

namespace PelkPhoto::Presets {

// Several presets applied in order, each given the multi preset's size first.
class MultiPreset : public IPhotoPreset {
public:
    MultiPreset();
    explicit MultiPreset(PhotoPresetResolution resolution);

    void OnPostRender(Engine::RenderTexture* texture, Engine::Transform* cameraTransform) override;
    int PhotoHeight() const override { return m_PhotoHeight; }
    void SetPhotoHeight(int height) override { m_PhotoHeight = height; }
    int PhotoWidth() const override { return m_PhotoWidth; }
    void SetPhotoWidth(int width) override { m_PhotoWidth = width; }

    // The inner presets, created empty on first read.
    std::vector<std::shared_ptr<IPhotoPreset>>& Presets();

private:
    int m_PhotoWidth;
    int m_PhotoHeight;
    std::optional<std::vector<std::shared_ptr<IPhotoPreset>>> m_Presets;
};

} // namespace PelkPhoto::Presets
