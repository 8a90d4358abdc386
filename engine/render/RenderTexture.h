#pragma once

#include "engine/core/Asset.h"
#include "engine/render/RenderTextureFormat.h"
#include "engine/render/Texture.h"

namespace Engine {

// An image the renderer draws into: a camera's target, or the target of immediate drawing while it is
// active. It lives on the rendering device: Create makes it there (cleared to clear black), Release frees
// it, and drawing into one that is not created creates it first.
class RenderTexture : public Texture {
public:
    // Sides below 1 throw ArgumentOutOfRangeException.
    RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    RenderTexture(const RenderTexture& other);
    ~RenderTexture() override;

    static Asset<RenderTexture> Create(int width, int height, int depth = 0,
                                       RenderTextureFormat format = RenderTextureFormat::ARGB32);

    int Depth() const { return m_Depth; }
    RenderTextureFormat Format() const { return m_Format; }
    int AntiAliasing() const { return m_AntiAliasing; }
    // Values below 1 count as 1. Multisampling is kept as a request; the contents are always resolved.
    void SetAntiAliasing(int samples) { m_AntiAliasing = samples < 1 ? 1 : samples; }

    bool Create();
    bool IsCreated() const;
    void Release();
    // The contents may be thrown away; nothing to do on this renderer.
    void DiscardContents() {}
    void MarkRestoreExpected() {}

    // The pool of temporaries: a released one of the same size and format is handed out again; those
    // unused for a few frames are freed.
    static Asset<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                             RenderTextureFormat format = RenderTextureFormat::ARGB32,
                                             int antiAliasing = 1);
    static void ReleaseTemporary(const Asset<RenderTexture>& texture);

    // The target of immediate drawing and of Texture2D::ReadPixels; null is the screen.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* texture);
    // SetActive, remembering the previous target for PopActive.
    static void PushActive(RenderTexture* texture);
    static void PopActive();

    // Called by the device when it made or freed this texture's storage.
    void MarkCreated(bool created) { m_Created = created; }

private:
    int m_Depth;
    RenderTextureFormat m_Format;
    int m_AntiAliasing = 1;
    bool m_Created = false;
};

} // namespace Engine
