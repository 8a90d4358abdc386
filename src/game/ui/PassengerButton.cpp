/*
 * Lets a button carry one passenger, placing the character on an authored point or on the button
 * itself whenever one is assigned.
 */
#include "src/game/ui/PassengerButton.h"

#include "src/game/flying/Passenger.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::UI::PassengerButton, "Aerivo.UI.PassengerButton") {
    type.Base<Aerivo::UI::Button>()
        .Field("m_PassengerType", &Self::m_PassengerType)
        .Field("m_PassengerPosition", &Self::m_PassengerPosition);
}

namespace Aerivo::UI {

void PassengerButton::Reset() {
    const PassengerButton initial;
    // The authored standing point and the current passenger survive a reset.
    Button::Reset();
    m_PassengerType = initial.m_PassengerType;
}

Engine::Transform* PassengerButton::PassengerPosition() {
    return m_PassengerPosition ? m_PassengerPosition.Get() : Transform();
}

Flying::Passenger* PassengerButton::Passenger() const {
    return m_Passenger.Get();
}

void PassengerButton::SetPassenger(Flying::Passenger* passenger) {
    m_Passenger = passenger;
    // Null stops here, so the previous passenger keeps its parent and placement.
    if (!passenger) return;
    Engine::Transform* transform = passenger->Transform();
    // Parenting comes first because the local values below are relative to the new parent.
    transform->SetParent(PassengerPosition(), false);
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalScale(Engine::Vector3::One());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
}

} // namespace Aerivo::UI
