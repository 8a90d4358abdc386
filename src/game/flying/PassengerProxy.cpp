/*
 * Picks which placeholder pose is visible on each update from the state of the passenger above it
 * in the hierarchy. The seat and button checks and the update go through the same cached passenger
 * lookup. Once that passenger has its ground multiplexer, the update deactivates the proxy's own
 * object and leaves the poses as they are.
 */
#include "src/game/flying/PassengerProxy.h"

#include "src/game/flying/Passenger.h"
#include "src/game/flying/PassengerStateExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::PassengerProxy, "Aerivo.Flying.PassengerProxy") {
    type.Base<Engine::Behaviour>()
        .Field("m_RegularProxy", &Self::m_RegularProxy)
        .Field("m_ButtonProxy", &Self::m_ButtonProxy)
        .Field("m_SeatedProxy", &Self::m_SeatedProxy);
}

namespace Aerivo::Flying {

Flying::Passenger* PassengerProxy::Passenger() {
    // A failed lookup is not remembered, so a proxy parented under a passenger later still finds
    // it on a following call.
    if (!m_Passenger) m_Passenger = GetComponentInParent<Flying::Passenger>(true);
    return m_Passenger.Get();
}

bool PassengerProxy::IsOnButton() {
    const Flying::Passenger* passenger = Passenger();
    return passenger && PassengerStateExtensions::IsOnButton(passenger->State());
}

bool PassengerProxy::IsSeated() {
    const Flying::Passenger* passenger = Passenger();
    return passenger && passenger->IsSeated();
}

void PassengerProxy::SetPoses(Engine::Transform* regular, Engine::Transform* button, Engine::Transform* seated) {
    m_RegularProxy = regular;
    m_ButtonProxy = button;
    m_SeatedProxy = seated;
}

bool PassengerProxy::IsActive(const Engine::Transform* pose) {
    return pose && pose->GetGameObject()->ActiveSelf();
}

void PassengerProxy::SetActive(Engine::Transform* pose, bool active) {
    // A pose that was not assigned is skipped.
    if (pose) pose->GetGameObject()->SetActive(active);
}

void PassengerProxy::Update() {
    if (const Flying::Passenger* passenger = Passenger(); passenger && passenger->MuxGround()) {
        GetGameObject()->SetActive(false);
        return;
    }
    const bool onButton = IsOnButton();
    // The button wins over the seat, so exactly one of the three calls below enables its pose.
    // Without a passenger both flags are false and the regular pose shows.
    const bool seated = !onButton && IsSeated();
    SetRegularProxyEnabled(!onButton && !seated);
    SetButtonProxyEnabled(onButton);
    SetSeatedProxyEnabled(seated);
}

} // namespace Aerivo::Flying
