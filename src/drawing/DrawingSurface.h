#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <functional>

namespace Engine {
class Renderer;
class Transform;
} // namespace Engine

namespace PelkDrawing {

// The picture: a screen-sized render texture shown on the quad this component sits on, scaled to fill the
// view of an orthographic camera. Tools draw into it through Invoke. A copy of the picture is kept while the
// application is paused and put back one frame after it resumes, since a platform may lose render-texture
// contents in the background.
class DrawingSurface : public Engine::Behaviour {
public:
    enum class StartMode : int32_t { InitializeSurfaceAndRenderTexture = 0, InitializeSurface = 1, None = 2 };

    Engine::Camera* Camera() const { return m_Camera.Get(); }
    void SetCamera(Engine::Camera* camera) { m_Camera = camera; }
    Engine::Color Color() const { return m_Color; }
    void SetColor(const Engine::Color& color) { m_Color = color; }
    StartMode StartupMode() const { return m_StartMode; }
    void SetStartupMode(StartMode mode) { m_StartMode = mode; }
    // The renderer on this object, found once.
    Engine::Renderer* GetRenderer();
    Engine::Transform* CachedTransform();

    const Engine::Asset<Engine::RenderTexture>& GetRenderTexture() const { return m_RenderTexture; }
    void SetRenderTexture(Engine::Asset<Engine::RenderTexture> texture) { m_RenderTexture = std::move(texture); }
    const Engine::Asset<Engine::Texture2D>& TemporaryTexture() const { return m_TemporaryTexture; }
    void SetTemporaryTexture(Engine::Asset<Engine::Texture2D> texture) { m_TemporaryTexture = std::move(texture); }

    // Runs the block with the picture as the active render target, then makes the previous target active
    // again. Without a render texture the block does not run (it would draw on the screen) and the answer is
    // false.
    bool Invoke(const std::function<void()>& block = {});
    // Fills the picture with Color(); nothing without a render texture.
    void Clear();
    // A new RGB24 copy of the picture for the caller to keep; null without a render texture.
    Engine::Asset<Engine::Texture2D> SaveToTexture2D();

    // Scales the surface so that a unit quad fills the camera's view; a warning without a camera.
    void InitializeSurface();
    void InitializeSurfaceAndRenderTexture();
    // A new screen-sized picture (the old one goes), shown through the renderer's property block, cleared.
    void CreateRenderTexture();
    void DestroyRenderTexture();
    // The pause copy; nothing to save without a render texture.
    void SaveToTemporaryTexture();
    void RestoreFromTemporaryTexture();

protected:
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    ENGINE_TYPE_ACCESS(DrawingSurface);

    Engine::Routine HandlePause(bool paused);

    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Color m_Color = Engine::Color::White();
    StartMode m_StartMode = StartMode::InitializeSurfaceAndRenderTexture;
    Engine::Ref<Engine::Renderer> m_Renderer;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Asset<Engine::RenderTexture> m_RenderTexture;
    Engine::Asset<Engine::Texture2D> m_TemporaryTexture;
};

} // namespace PelkDrawing
