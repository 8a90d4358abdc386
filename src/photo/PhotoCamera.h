#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/Routine.h"

#include <functional>

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace PelkPhoto {

// Renders its camera on demand into an off-screen target and hands the picture over as a readable texture in
// the next frame. The camera itself stays switched off, so it draws only when a photograph is asked for.
class PhotoCamera : public Engine::Behaviour {
public:
    using CompleteAction = std::function<void(Engine::Asset<Engine::Texture2D>)>;
    using PostRenderAction = std::function<void(Engine::RenderTexture*, Engine::Transform*)>;

    static constexpr int DefaultAntiAliasing = 8;

    virtual Engine::Camera* Camera();
    virtual Engine::Transform* Transform();

    const CompleteAction& OnCompleteAction() const { return m_OnCompleteAction; }
    void SetOnCompleteAction(CompleteAction action) { m_OnCompleteAction = std::move(action); }
    const PostRenderAction& OnPostRenderAction() const { return m_OnPostRenderAction; }
    void SetOnPostRenderAction(PostRenderAction action) { m_OnPostRenderAction = std::move(action); }
    const Engine::Asset<Engine::RenderTexture>& RenderTarget() const { return m_RenderTarget; }
    void SetRenderTarget(Engine::Asset<Engine::RenderTexture> target) { m_RenderTarget = std::move(target); }

    void TakePhoto(int width, int height, PostRenderAction postRender, CompleteAction complete);
    // A square photograph without a post-render step.
    void TakePhoto(int size, CompleteAction complete);
    void TakePhoto(int width, int height, int antiAliasing, PostRenderAction postRender, CompleteAction complete);

    virtual void Render();
    virtual Engine::Asset<Engine::RenderTexture> GetRenderTexture(int width, int height, int antiAliasing);

protected:
    void Awake() override;
    void OnPostRender() override;
    virtual Engine::Routine CallbackDelayed(CompleteAction callback, Engine::Asset<Engine::Texture2D> photo);

private:
    ENGINE_TYPE_ACCESS(PhotoCamera);
    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<Engine::Transform> m_Transform;
    CompleteAction m_OnCompleteAction;
    PostRenderAction m_OnPostRenderAction;
    Engine::Asset<Engine::RenderTexture> m_RenderTarget;
    // Set while a render started by Render() is under way, so that other renders of the camera are ignored.
    bool m_Rendering = false;
};

} // namespace PelkPhoto
