/*
 * Copies a texture's size and sampling settings, and has the render subsystem forget a texture
 * that is being destroyed.
 */
#include "engine/render/Texture.h"
#include "engine/data/Reflect.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderSubsystem.h"

namespace Engine {

// The content version is not copied; the new texture starts at 1.
Texture::Texture(const Texture& other)
    : Object(other), m_Width(other.m_Width), m_Height(other.m_Height), m_FilterMode(other.m_FilterMode),
      m_WrapMode(other.m_WrapMode), m_AnisoLevel(other.m_AnisoLevel) {}

Texture::~Texture() {
    ReleaseDeviceCopy();
}

void Texture::ReleaseDeviceCopy() const {
    // Without a runtime or render subsystem there is nothing to release.
    if (Runtime* runtime = Runtime::CurrentOrNull())
        if (RenderSubsystem* render = runtime->FindSubsystem<RenderSubsystem>()) render->ForgetTexture(*this);
}

} // namespace Engine

ENGINE_TYPE(Engine::Texture, "Engine.Texture") {
    type.Base<Engine::Object>().Abstract();
}
