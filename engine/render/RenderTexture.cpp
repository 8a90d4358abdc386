/*
 * Holds the description of a drawable image and whether its device storage exists, and passes the
 * device work to the current RenderSubsystem. Create asks for storage, while Release gives it back
 * and leaves the object able to be created again. The temporary pool, the active target and its
 * stack live in the subsystem, so the static calls share one state and a push needs a matching
 * pop.
 */
#include "engine/render/RenderTexture.h"
#include "engine/data/Reflect.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/render/RenderSubsystem.h"

namespace Engine {

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : m_Depth(depth), m_Format(format) {
    // Width is tested first, so 0x0 reports "width" and 4x0 reports "height".
    if (width < 1 || height < 1)
        throw ArgumentOutOfRangeException(
            Engine::Format("Render texture size {0}x{1} is out of range: both sides must be at least 1.", width,
                           height),
            width < 1 ? "width" : "height");
    m_Width = width;
    m_Height = height;
}

// m_Created is not copied, so the copy starts uncreated even when the source has storage, and
// needs its own Create.
RenderTexture::RenderTexture(const RenderTexture& other)
    : Texture(other), m_Depth(other.m_Depth), m_Format(other.m_Format), m_AntiAliasing(other.m_AntiAliasing) {}

RenderTexture::~RenderTexture() = default;

Asset<RenderTexture> RenderTexture::Create(int width, int height, int depth, RenderTextureFormat format) {
    return std::make_shared<RenderTexture>(width, height, depth, format);
}

bool RenderTexture::Create() {
    // A repeated call keeps the existing storage and its contents.
    if (m_Created) return true;
    return RenderSubsystem::Current().CreateTarget(*this);
}

bool RenderTexture::IsCreated() const {
    return m_Created;
}

void RenderTexture::Release() {
    if (!m_Created) return;
    ReleaseDeviceCopy();
    m_Created = false;
}

Asset<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format,
                                                 int antiAliasing) {
    return RenderSubsystem::Current().GetTemporary(width, height, depth, format, antiAliasing);
}

void RenderTexture::ReleaseTemporary(const Asset<RenderTexture>& texture) {
    RenderSubsystem::Current().ReleaseTemporary(texture);
}

RenderTexture* RenderTexture::Active() {
    return RenderSubsystem::Current().ActiveTarget();
}

void RenderTexture::SetActive(RenderTexture* texture) {
    RenderSubsystem::Current().SetActiveTarget(texture);
}

void RenderTexture::PushActive(RenderTexture* texture) {
    RenderSubsystem::Current().PushActiveTarget(texture);
}

void RenderTexture::PopActive() {
    RenderSubsystem::Current().PopActiveTarget();
}

} // namespace Engine

ENGINE_TYPE(Engine::RenderTexture, "Engine.RenderTexture") {
    type.Base<Engine::Texture>();
}
