/*
 * Owns the render texture that strokes are drawn into and shows it through the renderer on the
 * same object. Starting up can scale the object to the camera's view and create the texture,
 * depending on the start mode. Drawing, clearing and reading back all go through Invoke, which
 * makes the texture the active target for the length of one block. Pausing copies the picture to
 * an ordinary texture, and resuming copies it back and drops the copy.
 */
#include "src/drawing/DrawingSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/input/Screen.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(PelkDrawing::DrawingSurface::StartMode, "PelkDrawing.DrawingSurface.StartMode") {
    type.Value("InitializeSurfaceAndRenderTexture", Self::InitializeSurfaceAndRenderTexture)
        .Value("InitializeSurface", Self::InitializeSurface)
        .Value("None", Self::None);
}

ENGINE_TYPE(PelkDrawing::DrawingSurface, "PelkDrawing.DrawingSurface") {
    type.Base<Engine::Behaviour>()
        .Field("m_Camera", &Self::m_Camera)
        .Field("m_Color", &Self::m_Color)
        .Field("m_StartMode", &Self::m_StartMode)
        .Method("Clear", &Self::Clear)
        .Method("InitializeSurface", &Self::InitializeSurface)
        .Method("CreateRenderTexture", &Self::CreateRenderTexture)
        .Method("DestroyRenderTexture", &Self::DestroyRenderTexture);
}

namespace PelkDrawing {

Engine::Renderer* DrawingSurface::GetRenderer() {
    if (!m_Renderer) m_Renderer = GetComponent<Engine::Renderer>();
    return m_Renderer.Get();
}

Engine::Transform* DrawingSurface::CachedTransform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

bool DrawingSurface::Invoke(const std::function<void()>& block) {
    if (!m_RenderTexture) return false;
    Engine::RenderTexture::PushActive(m_RenderTexture.get());
    try {
        // An empty block is allowed and still answers true when there is a picture.
        if (block) block();
    } catch (...) {
        // The push must be undone when the block throws too, or later drawing would keep landing
        // in this picture.
        Engine::RenderTexture::PopActive();
        throw;
    }
    Engine::RenderTexture::PopActive();
    return true;
}

void DrawingSurface::Clear() {
    Invoke([this] { Engine::GL::Clear(true, true, m_Color); });
}

Engine::Asset<Engine::Texture2D> DrawingSurface::SaveToTexture2D() {
    if (!m_RenderTexture) return nullptr;
    // The size comes from the picture, not the screen, which may have changed since the picture
    // was made.
    const int width = m_RenderTexture->Width(), height = m_RenderTexture->Height();
    auto texture = Engine::Texture2D::Create(width, height, Engine::TextureFormat::RGB24);
    Invoke([&] {
        // ReadPixels names no source and reads the active target, so it has to run inside Invoke.
        texture->ReadPixels(Engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
        texture->Apply();
    });
    return texture;
}

void DrawingSurface::InitializeSurface() {
    const Engine::Camera* camera = m_Camera.Get();
    if (!camera) {
        Engine::Log::Warning("Cannot initialize DrawingSurface without a camera", this);
        return;
    }
    // The orthographic size is half the view's height: size 5 with aspect 1.5 gives a height of 10
    // and a width of 15. The result is a local scale, so a scaled parent would change what the
    // quad covers.
    const float height = 2.0f * camera->OrthographicSize();
    CachedTransform()->SetLocalScale({height * camera->Aspect(), height, 1.0f});
}

void DrawingSurface::InitializeSurfaceAndRenderTexture() {
    InitializeSurface();
    CreateRenderTexture();
}

void DrawingSurface::CreateRenderTexture() {
    DestroyRenderTexture();
    m_RenderTexture = Engine::RenderTexture::Create(Engine::Screen::Width(), Engine::Screen::Height(), 0,
                                                    Engine::RenderTextureFormat::ARGB32);
    m_RenderTexture->SetAntiAliasing(1);
    m_RenderTexture->Create();
    if (Engine::Renderer* renderer = GetRenderer()) {
        Engine::MaterialPropertyBlock block;
        // The block is read before it is written back, so other properties set on the renderer
        // survive and only the main texture changes.
        renderer->GetPropertyBlock(block);
        block.SetTexture(Engine::Material::MainTexId(), m_RenderTexture);
        renderer->SetPropertyBlock(block);
    }
    // A new render texture has no defined contents, so it is filled before anything shows or draws
    // on it.
    Clear();
}

void DrawingSurface::DestroyRenderTexture() {
    if (!m_RenderTexture) return;
    m_RenderTexture->DiscardContents();
    m_RenderTexture->Release();
    // The renderer would otherwise keep showing (and holding) the freed picture.
    if (Engine::Renderer* renderer = GetRenderer()) {
        Engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        // Only this picture is taken off the renderer; a texture that someone else has set since
        // stays.
        if (block.GetTexture(Engine::Material::MainTexId()) == m_RenderTexture) {
            block.SetTexture(Engine::Material::MainTexId(), nullptr);
            renderer->SetPropertyBlock(block);
        }
    }
    // The handle is dropped last, because the comparison above still needs it.
    m_RenderTexture.reset();
}

void DrawingSurface::SaveToTemporaryTexture() {
    if (!m_RenderTexture) return;
    const int width = m_RenderTexture->Width(), height = m_RenderTexture->Height();
    // ARGB32 keeps the alpha channel, which the RGB24 copy from SaveToTexture2D lacks, so the
    // restored picture has its transparency back.
    auto texture = Engine::Texture2D::Create(width, height, Engine::TextureFormat::ARGB32);
    Invoke([&] {
        texture->ReadPixels(Engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
        texture->Apply();
    });
    m_TemporaryTexture = std::move(texture);
}

void DrawingSurface::RestoreFromTemporaryTexture() {
    if (!m_TemporaryTexture) return;
    if (m_RenderTexture) Invoke([this] { Engine::Graphics::Blit(m_TemporaryTexture.get(), m_RenderTexture.get()); });
    // The copy goes even when there is no picture to restore into. HandlePause saves only while no
    // copy is held, so a leftover would block the next save.
    m_TemporaryTexture.reset();
}

void DrawingSurface::Start() {
    switch (m_StartMode) {
        case StartMode::InitializeSurface:
            InitializeSurface();
            break;
        case StartMode::InitializeSurfaceAndRenderTexture:
            // Without a camera this mode does nothing at all: no warning, and no render texture
            // either.
            if (m_Camera) InitializeSurfaceAndRenderTexture();
            break;
        case StartMode::None:
            break;
    }
}

void DrawingSurface::OnDestroy() {
    DestroyRenderTexture();
}

void DrawingSurface::OnApplicationPause(bool paused) {
    // Both directions share one routine name, so a new pause cancels a restore still waiting for
    // its frame, and the copy stays for the next resume.
    StopRoutine("pause");
    StartRoutine(HandlePause(paused), "pause");
}

Engine::Routine DrawingSurface::HandlePause(bool paused) {
    if (paused) {
        // Paused again before the copy went back: the picture may already be lost, the copy is not.
        if (!m_TemporaryTexture) SaveToTemporaryTexture();
        co_return;
    }
    co_await Engine::NextFrame();
    RestoreFromTemporaryTexture();
}

} // namespace PelkDrawing
