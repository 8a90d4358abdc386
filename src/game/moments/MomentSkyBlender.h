#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"

#include <vector>

namespace PelkUtils {
class Gradient;
}

namespace Aerivo::Moments {

// The root of a photo set's sky: its gradient quads are the sky bands from the lowest altitude to the highest.
class MomentSkyBlender : public Engine::Behaviour {
public:
    Engine::Transform* Transform();
    // The gradients on active objects of the hierarchy, in hierarchy order, gathered on first read.
    const std::vector<Engine::Ref<PelkUtils::Gradient>>& Gradients();

    // Keeps the one band for the altitude against the world's ceiling (100 without a world) and destroys the
    // others; the band index is truncated toward zero, so an altitude above the ceiling keeps none.
    void ConfigAltitude(float altitude);
    // Starts every band from the colour.
    void ApplyAltituteColorTint(const Engine::Color& color);

private:
    Engine::Ref<Engine::Transform> m_Transform;
    std::vector<Engine::Ref<PelkUtils::Gradient>> m_Gradients;
    bool m_GradientsGathered = false;
};

} // namespace Aerivo::Moments
