#pragma once

namespace Engine {
class RenderTexture;
class Transform;
} // namespace Engine

namespace PelkPhoto::Presets {

// Finishes a photograph inside the photo camera's post-render step (its OnPostRender has the step's shape).
class IPhotoPreset {
public:
    virtual ~IPhotoPreset() = default;
    virtual void OnPostRender(Engine::RenderTexture* texture, Engine::Transform* cameraTransform) = 0;
    virtual int PhotoHeight() const = 0;
    virtual void SetPhotoHeight(int height) = 0;
    virtual int PhotoWidth() const = 0;
    virtual void SetPhotoWidth(int width) = 0;

    static constexpr const char* SizeMismatchWarning = "Render textures width or height does not match the preset.";
    // Warns when the photograph is not the size the preset expects; the preset goes on.
    static void CheckSize(const Engine::RenderTexture& texture, int width, int height);
};

} // namespace PelkPhoto::Presets
