#pragma once

#include "src/game/IPassenger.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying {

class Passenger;
class PassengerSeatArrow;
class PlaneController;

// A seat of the plane, holding at most one passenger. Setting its passenger tells the passenger to hop in, and
// every change is reported to the plane, which writes the trip's passengers. By character type it makes its own
// passenger, which is how a plane arrives already carrying the trip's passengers.
class PassengerSeat : public Engine::Behaviour, public IPassenger {
public:
    // The type of the passenger in it, Unknown when empty.
    Aerivo::PassengerType PassengerType() const override;
    // Makes a passenger of that character in the seat from the built-in set "Passengers"; Unknown empties it.
    void SetPassengerType(Aerivo::PassengerType type);
    Engine::Transform* Transform();

    int SeatNumber() const { return m_SeatNumber; }
    void SetSeatNumber(int number) { m_SeatNumber = number; }
    const Engine::Asset<Engine::GameObject>& ArrowPrefab() const { return m_ArrowPrefab; }
    // The local position the seat had when it started (or, for a seat that has not started, when first asked);
    // the plane mirrors it when it has rolled.
    Engine::Vector3 BaseLocalPosition();
    void SetBaseLocalPosition(const Engine::Vector3& position);
    bool IsEmpty() const { return !m_Passenger; }
    Flying::Passenger* Passenger() const { return m_Passenger.Get(); }
    // The former passenger is told it was unseated, the new one that it was assigned this seat; the plane hears
    // of every change.
    void SetPassenger(Flying::Passenger* passenger);
    // The first plane among the seat's ancestors.
    PlaneController* Plane();
    PassengerSeatArrow* Arrow() const;
    void SetArrow(PassengerSeatArrow* arrow);

    // Told by the passenger when it arrives in the seat or leaves it; forwarded to the plane.
    void OnPassengerWasSeated(Flying::Passenger* passenger);
    void OnPassengerWasUnseated(Flying::Passenger* passenger);
    void OnDragPassengerStart(Flying::Passenger* passenger) { (void)passenger; }
    void OnDragPassengerStop(Flying::Passenger* passenger);
    void ShowArrow() {}
    // Fades the arrow out and destroys it; nothing without one.
    void HideArrow();

protected:
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(PassengerSeat);

    int m_SeatNumber = 0;
    Engine::Asset<Engine::GameObject> m_ArrowPrefab;
    Engine::Vector3 m_BaseLocalPosition;
    bool m_HasBaseLocalPosition = false;
    Engine::Ref<Flying::Passenger> m_Passenger;
    Engine::Ref<PlaneController> m_Plane;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<PassengerSeatArrow> m_Arrow;
};

} // namespace Aerivo::Flying
