#include "src/game/flying/PlaneController.h"

#include "src/game/utility/SceneCurrent.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::PlaneController, "Aerivo.Flying.PlaneController") {
    type.Base<Engine::Behaviour>()
        .Field("m_PlaneType", &Self::m_PlaneType)
        .Field("m_VisualsTransform", &Self::m_VisualsTransform);
}

namespace Aerivo::Flying {

using Current_ = Utility::SceneCurrent<PlaneController>;

PlaneController* PlaneController::Current() {
    return Current_::Get();
}

Engine::Transform* PlaneController::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

float PlaneController::Altitude() {
    return GetTransform()->Position().y;
}

bool PlaneController::DisableFlight() {
    if (m_FlightDisabled) return false;
    m_FlightDisabled = true;
    return true;
}

void PlaneController::OnEnable() {
    Current_::Enable(this);
}

void PlaneController::OnDisable() {
    Current_::Disable(this);
}

} // namespace Aerivo::Flying
