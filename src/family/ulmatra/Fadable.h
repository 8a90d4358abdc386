#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"

#include <optional>

namespace Branding::Ulmatra {

// The opacity of the first mesh renderer on this object or its active descendants, set through the
// renderer's property block ("_Color" keeps the material's red, green and blue).
class Fadable : public Engine::Behaviour {
public:
    Fadable() = default;
    // A copy finds its own renderer and makes its own block.
    Fadable(const Fadable& other);

    // Never raised: the target is a plain value for the apps' own code.
    Engine::EventSink<Fadable*, float> OnTargetOpacityReached() { return m_OnTargetOpacityReached; }
    float Progress = 0.0f;
    float Target = 0.0f;

    float Response() const { return m_Response; }
    void SetResponse(float response) { m_Response = response; }

    // Nothing without a mesh renderer (logged once).
    void SetOpacity(float opacity);
    void UpdateFadable() {}

    Engine::MeshRenderer* MeshRenderer();
    Engine::MaterialPropertyBlock& MaterialPropertyBlock();

private:
    Engine::Event<Fadable*, float> m_OnTargetOpacityReached;

    ENGINE_TYPE_ACCESS(Fadable);

    float m_Response = 0.0f;
    Engine::Ref<Engine::MeshRenderer> m_MeshRenderer;
    std::optional<Engine::MaterialPropertyBlock> m_MaterialPropertyBlock;
    bool m_WarnedNoRenderer = false;
};

} // namespace Branding::Ulmatra
