#pragma once

#include "src/game/terrain/ISkyTintableObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <optional>
#include <string>

namespace Engine {
class Renderer;
}

namespace Aerivo::Terrain {

// A prop whose material colour follows the sky tint, by TintEffectPercentage. The colour goes through the
// renderer's property block, so the shared material is never copied or changed.
class SkyTintableObject : public Engine::Behaviour, public ISkyTintableObject {
    ENGINE_TYPE_ACCESS(SkyTintableObject);

public:
    // white + (tint - white) x the percentage (clamped to [0, 1]), into the block under TintPropertyId.
    void ApplyTint(Engine::Color tintColor) override;
    virtual void Reset();
    virtual int TintPropertyId() const { return m_TintPropertyId; }
    virtual void SetTintPropertyId(int id) { m_TintPropertyId = id; }
    // Created on first use.
    virtual Engine::MaterialPropertyBlock& MatBlock();
    // The first renderer on the object or its children, looked up once.
    virtual Engine::Renderer* Renderer();
    virtual const std::string& ShaderTintPropertyName() const { return m_ShaderTintPropertyName; }
    virtual float TintEffectPercentage() const { return m_TintEffectPercentage; }

    void SetShaderTintPropertyName(std::string name) { m_ShaderTintPropertyName = std::move(name); }
    void SetTintEffectPercentage(float percentage) { m_TintEffectPercentage = percentage; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::string m_ShaderTintPropertyName = "_Color";
    float m_TintEffectPercentage = 0.8f;
    std::optional<Engine::MaterialPropertyBlock> m_MatBlock;
    Engine::Ref<Engine::Renderer> m_Renderer;
    bool m_RendererLookedUp = false;
    int m_TintPropertyId = 0;
};

} // namespace Aerivo::Terrain
