/*
 * Seeds the shared trip record from a scene's preset as the object wakes, judging plane and
 * passengers separately.
 */
#include "src/game/StoryHelper.h"

#include "src/game/StoryManager.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::StoryHelper, "Aerivo.StoryHelper") {
    type.Base<Engine::Behaviour>().Field("m_Plane", &Self::m_Plane).Field("m_Passengers", &Self::m_Passengers);
}

namespace Aerivo {

void StoryHelper::Awake() {
    StoryManager* record = StoryManager::Instance();
    if (!record) return;
    // After NewGame the record holds Unknown and an empty list, so both presets apply.
    if (record->Plane() == PlaneType::Unknown) record->SetPlane(m_Plane);
    const PassengerList passengers = record->Passengers();
    if (!passengers || passengers->empty()) record->SetPassengers(m_Passengers);
}

} // namespace Aerivo
