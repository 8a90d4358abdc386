#include "src/game/flying/PassengerSeat.h"

#include "src/game/flying/Passenger.h"
#include "src/game/flying/PlaneController.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::PassengerSeat, "Aerivo.Flying.PassengerSeat") {
    type.Base<Engine::Behaviour>().Field("m_SeatNumber", &Self::m_SeatNumber);
}

namespace Aerivo::Flying {

Aerivo::PassengerType PassengerSeat::PassengerType() const {
    return m_Passenger ? m_Passenger->PassengerType() : Aerivo::PassengerType::Unknown;
}

Engine::Transform* PassengerSeat::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void PassengerSeat::SetPassenger(Flying::Passenger* passenger) {
    if (passenger == m_Passenger.Get()) return;
    if (Flying::Passenger* previous = m_Passenger.Get()) previous->WasUnseated(this);
    m_Passenger = passenger;
    if (passenger) passenger->WasAssignedSeat(this);
}

PlaneController* PassengerSeat::Plane() {
    if (!m_Plane) m_Plane = GetComponentInParent<PlaneController>(true);
    return m_Plane.Get();
}

} // namespace Aerivo::Flying
