#include "src/game/flying/PlaneController.h"

#include "src/game/utility/SceneCurrent.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::PlaneController, "Aerivo.Flying.PlaneController") {
    type.Base<Engine::Behaviour>().Field("m_PlaneType", &Self::m_PlaneType);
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

void PlaneController::OnEnable() {
    Current_::Enable(this);
}

void PlaneController::OnDisable() {
    Current_::Disable(this);
}

} // namespace Aerivo::Flying
