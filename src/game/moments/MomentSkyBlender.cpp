#include "src/game/moments/MomentSkyBlender.h"

#include "src/game/terrain/WorldController.h"
#include "src/utils/Gradient.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Moments::MomentSkyBlender, "Aerivo.Moments.MomentSkyBlender") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Moments {

Engine::Transform* MomentSkyBlender::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

const std::vector<Engine::Ref<PelkUtils::Gradient>>& MomentSkyBlender::Gradients() {
    if (!m_GradientsGathered) {
        m_GradientsGathered = true;
        for (PelkUtils::Gradient* gradient : GetComponentsInChildren<PelkUtils::Gradient>())
            m_Gradients.emplace_back(gradient);
    }
    return m_Gradients;
}

void MomentSkyBlender::ConfigAltitude(float altitude) {
    const Terrain::WorldController* world = Terrain::WorldController::Current();
    const float max = world ? world->MaxAltitude() : 100.0f;
    const auto& gradients = Gradients();
    const float band = static_cast<float>(static_cast<int>(gradients.size()) - 1) * altitude / max;
    // Truncated toward zero, as an integer conversion does; a band out of int's reach (or NaN from a zero
    // ceiling) keeps none rather than being undefined.
    const bool valid = band > -2147483648.0f && band < 2147483647.0f;
    const long keep = valid ? static_cast<long>(band) : -1;
    for (size_t i = 0; i < gradients.size(); ++i)
        if (static_cast<long>(i) != keep)
            if (PelkUtils::Gradient* gradient = gradients[i].Get()) Engine::Object::Destroy(gradient->GetGameObject());
}

void MomentSkyBlender::ApplyAltituteColorTint(const Engine::Color& color) {
    // A gradient refreshes its quad's colours from From on its next update.
    for (const auto& gradient : Gradients())
        if (gradient) gradient->From = color;
}

} // namespace Aerivo::Moments
