/*
 * Copies the background colour of the current sky controller's camera into the gradient on the
 * same object at each update, as long as all of them exist.
 */
#include "src/game/terrain/SkyBlender.h"

#include "src/game/terrain/SkyController.h"
#include "src/utils/Gradient.h"

#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"

ENGINE_TYPE(Aerivo::Terrain::SkyBlender, "Aerivo.Terrain.SkyBlender") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Terrain {

void SkyBlender::Update() {
    if (!m_GradientLookedUp) {
        // Set even if no gradient is found, so the search runs only once.
        m_GradientLookedUp = true;
        m_Gradient = GetComponent<PelkUtils::Gradient>();
    }
    SkyController* sky = SkyController::Current();
    if (!sky || !m_Gradient) return;
    if (Engine::Camera* camera = sky->Camera()) m_Gradient->From = camera->BackgroundColor();
}

} // namespace Aerivo::Terrain
