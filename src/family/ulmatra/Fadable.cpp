/*
 * Sets a renderer's opacity by overriding its colour in a property block, so the shared material
 * keeps its own alpha. The renderer and the block are obtained on first use and then kept.
 */
#include "src/family/ulmatra/Fadable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/render/Material.h"

ENGINE_TYPE(Branding::Ulmatra::Fadable, "Branding.Ulmatra.Fadable") {
    type.Base<Engine::Behaviour>()
        .Field("m_Response", &Self::m_Response)
        .Field("Progress", &Self::Progress)
        .Field("Target", &Self::Target);
}

namespace Branding::Ulmatra {

// The cached renderer, block, event and warning flag are left at their defaults. A new field that
// copies must carry has to be listed here.
Fadable::Fadable(const Fadable& other)
    : Engine::Behaviour(other), Progress(other.Progress), Target(other.Target), m_Response(other.m_Response) {}

Engine::MeshRenderer* Fadable::MeshRenderer() {
    // A failed search is repeated on the next call, so a renderer added later is still found.
    if (!m_MeshRenderer) m_MeshRenderer = GetComponentInChildren<Engine::MeshRenderer>();
    return m_MeshRenderer.Get();
}

Engine::MaterialPropertyBlock& Fadable::MaterialPropertyBlock() {
    if (!m_MaterialPropertyBlock) m_MaterialPropertyBlock.emplace();
    return *m_MaterialPropertyBlock;
}

void Fadable::SetOpacity(float opacity) {
    Engine::MeshRenderer* renderer = MeshRenderer();
    if (!renderer) {
        if (!m_WarnedNoRenderer) Engine::Log::Warning(ToString() + ": no mesh renderer to fade", this);
        m_WarnedNoRenderer = true;
        return;
    }
    // The colour is read again on each call, so later material changes carry through; without a
    // material it is white.
    const Engine::Asset<Engine::Material>& material = renderer->SharedMaterial();
    Engine::Color color = material ? material->GetColor() : Engine::Color::White();
    color.a = opacity;
    MaterialPropertyBlock().SetColor(Engine::Material::ColorId(), color);
    renderer->SetPropertyBlock(MaterialPropertyBlock());
}

} // namespace Branding::Ulmatra
