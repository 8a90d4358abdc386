#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class MeshRenderer;
}

namespace Aerivo::Terrain {

// A star high over a tile: hands its renderer to the star fader while it is enabled (in play only).
class Star : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(Star);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::MeshRenderer* MeshRenderer();

    Engine::Ref<Engine::MeshRenderer> m_MeshRenderer;
    bool m_MeshRendererLookedUp = false;
};

} // namespace Aerivo::Terrain
