/*
 * Moves the plane on and near the ground and works its landing gear. Taxiing and landing choose a
 * heading and m_TargetSpeed, then run VelocityStep and PositionStep; state changes are tested
 * after that, on the moved plane. LandingStep hands over to TaxiingToAirport,
 * TaxiingPastAirportStep ends in Arrived, and TakeOffStep ends in Flying. m_HasRolled mirrors the
 * whole scheme for a plane heading toward smaller x, whose level rotation is -180 instead of 0.
 */
#include "src/game/flying/PlaneController.h"

#include "src/game/flying/LandingGear.h"
#include "src/game/flying/Passenger.h"
#include "src/game/flying/PassengerSeat.h"
#include "src/game/terrain/RunwayArrow.h"
#include "src/game/terrain/RunwayController.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Aerivo::Flying {

namespace {

using Engine::Mathf;

// Taxiing: full speed from this far before the target; arrival this close to it, on the ground.
constexpr float TaxiSlowDownDistance = 5.0f;
constexpr float TaxiArrivalDistance = 0.125f;
constexpr float TaxiArrivalAltitude = 0.01f;
// The airport without a runway's airport, and the exit beyond it.
constexpr float AirportAheadDistance = 20.0f;
constexpr float PastAirportDistance = 15.0f;
// Take-off: the nose comes up this long after the run starts; the gear rises above one height, flight begins above
// the other.
constexpr float TakeOffPitchDelay = 0.5f;
constexpr float TakeOffPitch = 30.0f;
constexpr float TakeOffPitchTime = 1.0f;
constexpr float TakeOffGearUpAltitude = 1.0f;
constexpr float TakeOffFlyingAltitude = 3.5f;
// Landing: the nose points down by up to this much from two units up; touch-down below the ground height.
constexpr float LandingMaxPitch = 20.0f;
constexpr float TouchDownAltitude = 0.1f;
constexpr float TaxiSpeedReached = 0.125f;

} // namespace

// --- taxiing, take-off and landing ---------------------------------------------------------------------------

bool PlaneController::HasAnySeatedPassengers() const {
    for (const Engine::Ref<PassengerSeat>& seat : Seats())
        if (seat && seat->Passenger() && seat->Passenger()->IsSeated()) return true;
    return false;
}

// Without an airport the point is measured from the current position, so it moves along with the
// plane and stays 20 units in front of it, 35 for PastAirportPositionX.
float PlaneController::AirportPositionX() {
    Terrain::RunwayController* runways = Terrain::RunwayController::Current();
    if (runways && runways->HasAirport()) return runways->AiportPosition().x;
    return Position().x + (m_HasRolled ? -AirportAheadDistance : AirportAheadDistance);
}

float PlaneController::PastAirportPositionX() {
    return AirportPositionX() + (m_HasRolled ? -PastAirportDistance : PastAirportDistance);
}

void PlaneController::TaxiStep(float x) {
    const float dt = Engine::Time::DeltaTime();
    SetRotation(
        Mathf::SmoothDampAngle(Rotation(), m_HasRolled ? -180.0f : 0.0f, m_AngularVelocity, m_RotationDelay, dt));
    // Closes a share dt of the remaining height on each call, so the plane settles onto the ground
    // instead of snapping to it.
    SetAltitude(Mathf::Lerp(Altitude(), 0.0f, dt));
    float ahead = x - Position().x;
    // Mirrored so that a positive distance means in front of the plane in both directions.
    if (m_HasRolled) ahead = -ahead;
    // The wanted speed shrinks with the last five units: 2.5 units before the target it is half of
    // m_TaxiingSpeed.
    const float wanted = m_TaxiingSpeed * Mathf::InverseLerp(0.0f, TaxiSlowDownDistance, ahead);
    const float target = TargetSpeed();
    // Speeds up quickly and slows down gently.
    const float k = wanted > target ? 0.5f : 0.0625f;
    // Each call closes a fixed share of the gap. From 4 toward 8 the target speed becomes 6, but
    // from 8 toward 4 only 7.75.
    m_TargetSpeed = target + k * (wanted - target);
    VelocityStep();
    PositionStep();
}

void PlaneController::ArrivalTest(float x, PlaneControllerState next) {
    const float ahead = x - Position().x;
    // An overshoot counts as reached too, because only the near side is bounded. With x at 100, a
    // plane at 99.9 or at 101 has arrived if it moves right.
    const bool reached = m_HasRolled ? ahead > -TaxiArrivalDistance : ahead < TaxiArrivalDistance;
    // The altitude already counts from the ground level: on the ground is within a hair of 0 wherever the ground lies.
    if (reached && std::fabs(Altitude()) < TaxiArrivalAltitude) SetState(next);
}

void PlaneController::TakeOffStep() {
    // When rolled, the climb angle is -210, which points left and up just as 30 points right and
    // up.
    if (StateTime() > TakeOffPitchDelay)
        SetRotation(Mathf::SmoothDampAngle(Rotation(), m_HasRolled ? -180.0f - TakeOffPitch : TakeOffPitch,
                                           m_AngularVelocity, TakeOffPitchTime, Engine::Time::DeltaTime()));
    VelocityStep();
    PositionStep();
    const float altitude = Altitude();
    // The greater height is tested first, otherwise the gear branch would catch it and flight
    // would not begin. At altitude 2 the gear goes up, at 4 the state changes. Repeated
    // LandingGearUp calls do nothing once no gear is fully down.
    if (altitude > TakeOffFlyingAltitude)
        SetState(PlaneControllerState::Flying);
    else if (altitude > TakeOffGearUpAltitude)
        LandingGearUp();
}

void PlaneController::LandingStep() {
    if (!IsLandingGearDown()) {
        // The pitch holds until the gear is down.
        VelocityStep();
        PositionStep();
        return;
    }
    const float dt = Engine::Time::DeltaTime();
    const float h = Altitude();
    // Above the ground the sign is negative and the nose points down: altitude 1 gives -10
    // degrees, 2 or more gives -20. Below ground level the nose comes up instead. A rolled plane
    // at altitude 1 aims for -170, which is nose down for its direction.
    const float sign = -h >= 0.0f ? 1.0f : -1.0f;
    const float k = sign * LandingMaxPitch * Mathf::Clamp01(0.5f * std::fabs(h));
    SetRotation(Mathf::SmoothDampAngle(Rotation(), m_HasRolled ? -180.0f - k : k, m_AngularVelocity,
                                       m_RotationDelay / m_MaxRotationSpeedScale,
                                       m_MaxRotationSpeedScale * m_MaxRotationSpeed, dt));
    const float target = TargetSpeed();
    // In the air the speed may not drop below m_BaseFlightSpeed. Near the ground it eases toward
    // m_TaxiingSpeed, closing a tenth of the gap in a step of 0.05 seconds.
    if (std::fabs(h) > TouchDownAltitude)
        m_TargetSpeed = std::max(target, m_BaseFlightSpeed);
    else
        m_TargetSpeed = target + (m_TaxiingSpeed - target) * Mathf::Clamp01(2.0f * dt);
    VelocityStep();
    PositionStep();
    const float altitude = Altitude();
    // Compares with m_LastAltitude so that the sound marks the crossing from above, not every step
    // spent rolling below the limit.
    if (m_LastAltitude >= TouchDownAltitude && altitude < TouchDownAltitude) PlaySound("Land");
    if (TargetSpeed() - m_TaxiingSpeed < TaxiSpeedReached && altitude < TouchDownAltitude)
        SetState(PlaneControllerState::TaxiingToAirport);
}

void PlaneController::TaxiingPastAirportStep() {
    // Read once before the step, so that steering and the arrival test use the same target even
    // when it is derived from the moving plane.
    const float x = PastAirportPositionX();
    TaxiStep(x);
    ArrivalTest(x, PlaneControllerState::Arrived);
    // ArrivalTest may have changed the state already; leaving here keeps Arrived from being set a
    // second time.
    if (State() != PlaneControllerState::TaxiingPastAirport) return;
    // Without a multiplexer or a current animation there is nothing to see leave the screen.
    PelkMesh::MeshAnimator* animator = m_Mux ? m_Mux->Animator() : nullptr;
    if (animator && !animator->IsVisible()) SetState(PlaneControllerState::Arrived);
}

// --- landing gear -------------------------------------------------------------------------------------------------

const std::vector<Engine::Ref<LandingGear>>& PlaneController::LandingGears() const {
    // The search runs once, on first use, and the flag is set even if nothing is found. Gear added
    // to the plane later is not picked up.
    if (!m_LandingGearSearched) {
        m_LandingGearSearched = true;
        for (LandingGear* gear : GetComponentsInChildren<LandingGear>(true))
            m_LandingGear.emplace_back(gear);
    }
    return m_LandingGear;
}

// A plane without gear counts as down, so LandingStep does not wait forever.
// IsLandingGearCompletelyUp is likewise true then.
bool PlaneController::IsLandingGearDown() const {
    for (const Engine::Ref<LandingGear>& gear : LandingGears())
        if (gear && !gear->IsAlmostDown()) return false;
    return true;
}

bool PlaneController::IsLandingGearCompletelyUp() const {
    for (const Engine::Ref<LandingGear>& gear : LandingGears())
        if (gear && !gear->IsCompletelyUp()) return false;
    return true;
}

// Starts only if at least one gear is fully down, then raises them all with a single sound. Gear
// still swinging does not trigger it, which makes it harmless to call on every step.
// LandingGearDown is the mirror image.
void PlaneController::LandingGearUp() {
    bool anyDown = false;
    for (const Engine::Ref<LandingGear>& gear : LandingGears())
        anyDown = anyDown || (gear && gear->IsCompletelyDown());
    if (!anyDown) return;
    PlaySound("Landing Gear");
    for (const Engine::Ref<LandingGear>& gear : LandingGears())
        if (gear) gear->Raise();
}

void PlaneController::LandingGearDown() {
    bool anyUp = false;
    for (const Engine::Ref<LandingGear>& gear : LandingGears())
        anyUp = anyUp || (gear && gear->IsCompletelyUp());
    if (!anyUp) return;
    PlaySound("Landing Gear");
    for (const Engine::Ref<LandingGear>& gear : LandingGears())
        if (gear) gear->Lower();
}

void PlaneController::LandingGearStep() {
    Terrain::RunwayController* runways = Terrain::RunwayController::Current();
    if (!runways) return;
    const float low = runways->MinSpawnAltitude();
    // Both the current and the last altitude must be below the limit before the gear is lowered.
    // Leaving the runway or climbing raises it again.
    if (IsOverRunway() && Altitude() < low && m_LastAltitude < low)
        LandingGearDown();
    else
        LandingGearUp();
}

} // namespace Aerivo::Flying
