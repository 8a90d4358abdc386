#pragma once

#include "src/game/IPassenger.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying {

class Passenger;
class PlaneController;

// A seat of the plane, holding at most one passenger. Setting its passenger tells the passenger to hop in; the
// arrows, the reports to the plane and the passengers it makes by character come with boarding.
class PassengerSeat : public Engine::Behaviour, public IPassenger {
public:
    // The type of the passenger in it, Unknown when empty.
    Aerivo::PassengerType PassengerType() const override;
    Engine::Transform* Transform();

    int SeatNumber() const { return m_SeatNumber; }
    bool IsEmpty() const { return !m_Passenger; }
    Flying::Passenger* Passenger() const { return m_Passenger.Get(); }
    // The former passenger is told it was unseated, the new one that it was assigned this seat.
    void SetPassenger(Flying::Passenger* passenger);
    // The first plane among the seat's ancestors.
    PlaneController* Plane();

    // Told by the passenger when it arrives in the seat or leaves it (the plane hears of it with boarding).
    void OnPassengerWasSeated(Flying::Passenger* passenger) { (void)passenger; }
    void OnPassengerWasUnseated(Flying::Passenger* passenger) { (void)passenger; }

private:
    ENGINE_TYPE_ACCESS(PassengerSeat);

    int m_SeatNumber = 0;
    Engine::Ref<Flying::Passenger> m_Passenger;
    Engine::Ref<PlaneController> m_Plane;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Flying
