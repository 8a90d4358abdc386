#include "src/game/flying/PassengerManager.h"

#include "src/game/utility/SceneCurrent.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::PassengerManager, "Aerivo.Flying.PassengerManager") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Flying {

using Current_ = Utility::SceneCurrent<PassengerManager>;

PassengerManager* PassengerManager::Current() {
    return Current_::Get();
}

void PassengerManager::OnEnable() {
    Current_::Enable(this);
}

void PassengerManager::OnDisable() {
    Current_::Disable(this);
}

} // namespace Aerivo::Flying
