/*
 * Registers with the tint object manager in Start and from then on receives one tint colour per
 * ApplyTint call, which it weakens by its percentage and sets on its renderer through a property
 * block. The property id is resolved before registering, so the first tint already has it.
 */
#include "src/game/terrain/SkyTintableObject.h"

#include "src/game/terrain/SkyTintObjectManager.h"

#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

ENGINE_TYPE(Aerivo::Terrain::SkyTintableObject, "Aerivo.Terrain.SkyTintableObject") {
    type.Base<Engine::Behaviour>()
        .Field("m_ShaderTintPropertyName", &Self::m_ShaderTintPropertyName)
        .Field("m_TintEffectPercentage", &Self::m_TintEffectPercentage)
        .Method("Reset", &Self::Reset);
}

namespace Aerivo::Terrain {

void SkyTintableObject::Reset() {
    // A default-constructed instance supplies the member initialisers, so the default values are
    // written in one place only.
    const SkyTintableObject initial;
    m_ShaderTintPropertyName = initial.m_ShaderTintPropertyName;
    m_TintEffectPercentage = initial.m_TintEffectPercentage;
}

void SkyTintableObject::Start() {
    // Resolved once: a later change of the name has no effect on the id, which then needs
    // SetTintPropertyId.
    m_TintPropertyId = Engine::Shader::PropertyToID(m_ShaderTintPropertyName);
    if (SkyTintObjectManager* manager = SkyTintObjectManager::Current()) manager->RegisterSkyTintableObject(this);
}

void SkyTintableObject::OnDestroy() {
    if (SkyTintObjectManager* manager = SkyTintObjectManager::Current()) manager->UnregisterSkyTintableObject(this);
}

Engine::MaterialPropertyBlock& SkyTintableObject::MatBlock() {
    if (!m_MatBlock) m_MatBlock.emplace();
    return *m_MatBlock;
}

Engine::Renderer* SkyTintableObject::Renderer() {
    if (!m_RendererLookedUp) {
        // Set before the search, so that an object without a renderer does not search its children
        // again at every tint.
        m_RendererLookedUp = true;
        m_Renderer = GetComponentInChildren<Engine::Renderer>();
    }
    return m_Renderer.Get();
}

void SkyTintableObject::ApplyTint(Engine::Color tintColor) {
    Engine::Renderer* renderer = Renderer();
    if (!renderer) return;
    const Engine::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    const float p = Engine::Mathf::Clamp01(m_TintEffectPercentage);
    // At 0.8, a tint channel of 0.5 becomes 1 + (0.5 - 1) x 0.8 = 0.6; at 0 the result is white
    // whatever the tint. Alpha is mixed in the same way.
    MatBlock().SetColor(m_TintPropertyId, white + (tintColor - white) * p);
    renderer->SetPropertyBlock(MatBlock());
}

} // namespace Aerivo::Terrain
