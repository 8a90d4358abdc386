#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkUtils {
class Gradient;
}

namespace Aerivo::Terrain {

// Copies the sky colour into the From colour of the two-colour gradient on its object (the horizon), in the same
// frame: it runs after the sky controller and before the gradient redraws.
class SkyBlender : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(SkyBlender);

public:
    int ExecutionOrder() const override { return -100; }

protected:
    void Update() override;

private:
    Engine::Ref<PelkUtils::Gradient> m_Gradient;
    bool m_GradientLookedUp = false;
};

} // namespace Aerivo::Terrain
