/*
 * Links a seat with its occupant and passes changes on to the plane. Both direct assignment and
 * creation by type end in SetPassenger, which unlinks the old passenger, links the new one and
 * then informs the plane. Arrival in the seat is a separate, later event that the passenger
 * reports from its own state machine. The plane and the transform are looked up on first use and
 * cached.
 */
#include "src/game/flying/PassengerSeat.h"

#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/flying/Passenger.h"
#include "src/game/flying/PassengerSeatArrow.h"
#include "src/game/flying/PassengerSpawnSet.h"
#include "src/game/flying/PlaneController.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"

ENGINE_TYPE(Aerivo::Flying::PassengerSeat, "Aerivo.Flying.PassengerSeat") {
    type.Base<Engine::Behaviour>()
        .Field("m_SeatNumber", &Self::m_SeatNumber)
        .Field("m_ArrowPrefab", &Self::m_ArrowPrefab);
}

namespace Aerivo::Flying {

Aerivo::PassengerType PassengerSeat::PassengerType() const {
    return m_Passenger ? m_Passenger->PassengerType() : Aerivo::PassengerType::Unknown;
}

void PassengerSeat::SetPassengerType(Aerivo::PassengerType type) {
    // An empty seat counts as Unknown, so asking for the type already present returns before the
    // passenger is replaced or the plane is told.
    if (m_Passenger ? m_Passenger->PassengerType() == type : type == Aerivo::PassengerType::Unknown) return;
    // Emptied before the lookup, so a type without an entry or a template leaves the seat empty.
    // The former passenger is only unlinked here; its object is not destroyed.
    SetPassenger(nullptr);
    const Engine::Asset<PassengerSpawnSet> set =
        Engine::Resources::Load<PassengerSpawnSet>(PassengerSpawnSet::ResourceName);
    const PassengerSpawnConfig* config = set ? set->GetConfig(type) : nullptr;
    if (!config || type == Aerivo::PassengerType::Unknown) return;
    Engine::Asset<Engine::GameObject> original = config->m_Prefab;
    if (!original && config->Resource())
        original = PelkCore::Resources::ResourceReferenceLoader::Load<Engine::GameObject>(config->Resource())
                       ->AssetAs<Engine::GameObject>();
    if (!original) return;
    Engine::GameObject* object = Engine::Object::Instantiate(original.get());
    auto* passenger = object->GetComponent<Flying::Passenger>();
    if (!passenger) {
        // A set entry that is no passenger leaves the seat empty, and its copy is not left behind.
        Engine::Log::ErrorFormat(this, "{0} is not a passenger!", original->Name());
        Engine::Object::Destroy(object);
        return;
    }
    SetPassenger(passenger);
    HideArrow();
}

Engine::Transform* PassengerSeat::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void PassengerSeat::SetPassenger(Flying::Passenger* passenger) {
    if (passenger == m_Passenger.Get()) return;
    // The old passenger clears its own seat link before it changes state, which keeps that state
    // change from calling back into this method.
    if (Flying::Passenger* previous = m_Passenger.Get()) previous->WasUnseated(this);
    m_Passenger = passenger;
    // The new occupant is stored before it is told, so its state code already finds itself in the
    // seat.
    if (passenger) passenger->WasAssignedSeat(this);
    // The plane hears last, when the links on both sides are settled.
    if (PlaneController* plane = Plane()) plane->OnPassengerSeatChange();
}

PlaneController* PassengerSeat::Plane() {
    if (!m_Plane) m_Plane = GetComponentInParent<PlaneController>(true);
    return m_Plane.Get();
}

void PassengerSeat::OnPassengerWasSeated(Flying::Passenger* passenger) {
    if (PlaneController* plane = Plane()) plane->OnPassengerWasSeated(this, passenger);
}

void PassengerSeat::OnPassengerWasUnseated(Flying::Passenger* passenger) {
    if (PlaneController* plane = Plane()) plane->OnPassengerWasUnseated(this, passenger);
}

void PassengerSeat::OnDragPassengerStop(Flying::Passenger*) {
    HideArrow();
}

PassengerSeatArrow* PassengerSeat::Arrow() const {
    return m_Arrow.Get();
}

void PassengerSeat::SetArrow(PassengerSeatArrow* arrow) {
    m_Arrow = arrow;
}

void PassengerSeat::HideArrow() {
    if (PassengerSeatArrow* arrow = m_Arrow.Get()) arrow->Hide(true);
}

Engine::Vector3 PassengerSeat::BaseLocalPosition() {
    // An inactive seat never starts; it keeps where it was authored rather than jumping to the plane's origin.
    if (!m_HasBaseLocalPosition) SetBaseLocalPosition(Transform()->LocalPosition());
    return m_BaseLocalPosition;
}

void PassengerSeat::SetBaseLocalPosition(const Engine::Vector3& position) {
    m_BaseLocalPosition = position;
    m_HasBaseLocalPosition = true;
}

void PassengerSeat::Start() {
    // Reads the position anew, replacing one that an earlier BaseLocalPosition call may have
    // recorded.
    SetBaseLocalPosition(Transform()->LocalPosition());
}

} // namespace Aerivo::Flying
