#pragma once

#include "src/game/IPlane.h"
#include "src/game/flying/PlaneControllerState.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}

namespace PelkTouch {
class Touch;
}

namespace Aerivo::Flying {

// The plane the child flies. There is one, reached through Current while it is enabled. Its states, steering,
// motion, seats and parts come with the flight; until then it offers its plane type and its transform to the parts
// of the world that follow it.
class PlaneController : public Engine::Behaviour, public IPlane {
public:
    static PlaneController* Current();

    Aerivo::PlaneType PlaneType() const override { return m_PlaneType; }
    Engine::Transform* Transform();

    // What the runways read and call. The flight's state machine, steering and landing fill these in; until then
    // the state and the flight floor change only when set.
    PlaneControllerState State() const { return m_State; }
    void SetState(PlaneControllerState state) { m_State = state; }
    // Flying, QuickTurnaround, FlightDisabled or Tornado.
    bool IsFlying() const;
    // On the ground, where runway must lie under it: Stopped, TaxiingToPassengers, Idle, Landing, TaxiingToAirport,
    // TaxiingPastAirport or Arrived.
    bool NeedsMoreRunway() const;
    float FlightFloor() const { return m_FlightFloor; }
    void SetFlightFloor(float floor) { m_FlightFloor = floor; }
    // Height above the world's ground level (0 without a world); the flight adds its landing gear's offset.
    float Altitude();
    // The world x and y.
    Engine::Vector2 Position();
    // Whether the touch, taken to depth 0 through the flight camera, lies in the box of the plane's renderers.
    bool IsTouchClose(const PelkTouch::Touch& touch);
    // Starts the landing, only from Flying.
    void Land();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(PlaneController);

    Aerivo::PlaneType m_PlaneType = Aerivo::PlaneType::Unknown;
    Engine::Ref<Engine::Transform> m_Transform;
    PlaneControllerState m_State = PlaneControllerState::Unknown;
    float m_FlightFloor = 0.0f;
};

} // namespace Aerivo::Flying
