/*
 * Takes a photograph within one call and delivers it one frame later. TakePhoto stores the two
 * actions and a temporary target, and Render points the camera at that target and renders. The
 * camera's post-render event then brings control to OnPostRender, which lets the first action
 * draw, copies the pixels into a texture and starts CallbackDelayed for the second. The member
 * fields carry the request between these steps, so they describe one photograph at a time.
 */
#include "src/photo/PhotoCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Rect.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(PelkPhoto::PhotoCamera, "PelkPhoto.PhotoCamera") {
    type.Base<Engine::Behaviour>().Field("m_Camera", &Self::m_Camera).Field("m_Transform", &Self::m_Transform);
}

namespace PelkPhoto {

// Looks the component up on first use and keeps it. While none is found the search is repeated at
// each call, so a camera added later is still picked up.
Engine::Camera* PhotoCamera::Camera() {
    if (!m_Camera) m_Camera = GetComponent<Engine::Camera>();
    return m_Camera.Get();
}

Engine::Transform* PhotoCamera::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void PhotoCamera::Awake() {
    // A missing camera is passed over quietly here; Render reports it when a photograph is asked
    // for.
    if (Engine::Camera* camera = Camera()) camera->SetEnabled(false);
}

void PhotoCamera::TakePhoto(int width, int height, PostRenderAction postRender, CompleteAction complete) {
    TakePhoto(width, height, DefaultAntiAliasing, std::move(postRender), std::move(complete));
}

void PhotoCamera::TakePhoto(int size, CompleteAction complete) {
    // TakePhoto(512, done) gives a 512 by 512 picture with the default 8 samples.
    TakePhoto(size, size, DefaultAntiAliasing, nullptr, std::move(complete));
}

// The other overloads end here. The fields must be filled before Render, because OnPostRender
// reads them while the camera is still rendering. Actions set earlier through the setters are
// replaced, also by null ones.
void PhotoCamera::TakePhoto(int width, int height, int antiAliasing, PostRenderAction postRender,
                            CompleteAction complete) {
    m_OnPostRenderAction = std::move(postRender);
    m_OnCompleteAction = std::move(complete);
    m_RenderTarget = GetRenderTexture(width, height, antiAliasing);
    Render();
}

Engine::Asset<Engine::RenderTexture> PhotoCamera::GetRenderTexture(int width, int height, int antiAliasing) {
    return Engine::RenderTexture::GetTemporary(width, height, 24, Engine::RenderTextureFormat::ARGB32, antiAliasing);
}

void PhotoCamera::Render() {
    Engine::Camera* camera = Camera();
    if (!camera) {
        Engine::Log::Error("PhotoCamera: no camera on " + GetGameObject()->Name() + ", no photograph taken.", this);
        return;
    }
    // GetRenderTexture is virtual and SetRenderTarget is public, so the target may be null; no
    // picture is taken then.
    if (!m_RenderTarget) return;
    m_RenderTarget->DiscardContents();
    camera->SetTargetTexture(m_RenderTarget);
    // The flag brackets the render call because OnPostRender does its work inside it. Setting it
    // later, or clearing it earlier, would make OnPostRender ignore this photograph.
    m_Rendering = true;
    camera->Render();
    m_Rendering = false;
}

void PhotoCamera::OnPostRender() {
    if (!m_Rendering || !m_RenderTarget) return;
    // A second owner for the rest of the method: the target stays valid after the field is reset
    // below, or if the action replaces the field.
    Engine::Asset<Engine::RenderTexture> target = m_RenderTarget;
    // Runs before the pixels are copied, so whatever the action draws into the target becomes part
    // of the photograph.
    if (m_OnPostRenderAction) m_OnPostRenderAction(target.get(), Camera()->GetTransform());
    if (!m_OnCompleteAction) return;

    const int width = target->Width();
    const int height = target->Height();
    Engine::Asset<Engine::Texture2D> photo =
        std::make_shared<Engine::Texture2D>(width, height, Engine::TextureFormat::ARGB32, false);
    photo->SetAnisoLevel(0);
    photo->SetFilterMode(Engine::FilterMode::Trilinear);

    // Copying into a target without multisampling resolves it before the read-back. The camera's target is
    // active during its post-render: it is made active again afterwards, so later post-render listeners draw
    // where they expect.
    Engine::Asset<Engine::RenderTexture> resolved = Engine::RenderTexture::GetTemporary(width, height);
    Engine::RenderTexture::PushActive(Engine::RenderTexture::Active());
    Engine::Graphics::Blit(target.get(), resolved.get());
    // ReadPixels takes its pixels from the active target, so the resolved copy has to be active
    // before the call.
    Engine::RenderTexture::SetActive(resolved.get());
    photo->ReadPixels(Engine::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    photo->Apply();
    Engine::RenderTexture::PopActive();

    Engine::RenderTexture::ReleaseTemporary(target);
    Engine::RenderTexture::ReleaseTemporary(resolved);
    m_RenderTarget.reset();
    Camera()->SetTargetTexture(nullptr);

    // The action moves into the routine together with its own photo, so another TakePhoto in the
    // same frame does not disturb this delivery.
    StartRoutine(CallbackDelayed(std::move(m_OnCompleteAction), photo), "CallbackDelayed");
    // A moved-from function has an unspecified state; the explicit null makes sure that a later
    // render without an action finds none.
    m_OnCompleteAction = nullptr;
}

// Both parameters are taken by value, so the suspended routine owns them while it waits.
// References could be dangling by the next frame.
Engine::Routine PhotoCamera::CallbackDelayed(CompleteAction callback, Engine::Asset<Engine::Texture2D> photo) {
    co_await Engine::NextFrame();
    if (callback) callback(photo);
}

} // namespace PelkPhoto
