/*
 * Drives a seated passenger's behaviour from the plane's motion. Smoothed speed and acceleration
 * move it between the calm, fast and very fast states, a timeout plays idle variations while the
 * plane is left alone, and a damped spring leans the body with acceleration. The updates work on
 * values kept from earlier frames, so each is meant to run once per frame.
 */
#include "src/game/flying/Passenger.h"

#include "src/game/flying/PassengerSeat.h"
#include "src/game/flying/PlaneController.h"

#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"

#include <numeric>

namespace Aerivo::Flying {

namespace {

using State = Aerivo::Flying::Passenger::PassengerState;

// InflightWave stands twice, which gives it two of the four entries to pick from.
const std::vector<State> IdleTimeoutStates = {State::InflightIdle, State::InflightWave, State::InflightWave,
                                              State::InflightBored};

} // namespace

// In flight ------------------------------------------------------------------------------------------------------

void Passenger::UpdateFlightSpeed() {
    PlaneController* plane = PlaneController::Current();
    if (!plane) return;
    const Engine::Vector2 velocity = plane->Velocity();
    // Keeps the last 20 speeds. They are gathered before the one second check below, so the
    // average is already filled when a state may first change.
    while (m_SpeedTrackingQueue.size() > 19)
        m_SpeedTrackingQueue.pop_front();
    m_SpeedTrackingQueue.push_back(velocity.Magnitude());
    if (StateTime() <= 1.0f) return;

    const float average = std::accumulate(m_SpeedTrackingQueue.begin(), m_SpeedTrackingQueue.end(), 0.0f) /
                          static_cast<float>(m_SpeedTrackingQueue.size());
    const float a = plane->Acceleration();
    const float s = plane->ActiveFlightSpeed();
    // A standing plane has no direction: (0, 0), so it never counts as diving.
    const float dy = velocity.Normalized().y;
    const float vy = velocity.y;
    // The way up needs more speed than the way down, so a state does not flicker at its limit.
    // With s at 10, InflightVeryFast starts above 22 but is left only when slowing below 20, for
    // InflightFast, or below 17, for InflightIdle. Starting InflightFast also takes a dive steeper
    // than about 50 degrees.
    switch (m_State) {
        case State::InflightIdle:
            if (a > 0.1f && average > 2.2f * s)
                SetState(State::InflightVeryFast);
            else if (dy < -0.766f && a > 0.5f && average > 1.9f * s)
                SetState(State::InflightFast);
            break;
        case State::InflightFast:
            if (a > 0.1f && average > 2.2f * s)
                SetState(State::InflightVeryFast);
            else if (!(vy < 0.0f && (a >= 0.01f || average >= 1.7f * s)))
                SetState(State::InflightIdle);
            break;
        case State::InflightVeryFast:
            if (a < 0.0f && average < 1.7f * s)
                SetState(State::InflightIdle);
            else if (a < 0.0f && average < 2.0f * s)
                SetState(State::InflightFast);
            break;
        default:
            break;
    }
}

void Passenger::UpdateIdle() {
    PlaneController* plane = m_Seat ? m_Seat->Plane() : nullptr;
    if (!plane) return;
    // Use of the plane keeps pushing the timeout back, so idle variations wait for a full timeout
    // without use.
    if (plane->IsInUse()) {
        RestartIdleTimeout();
    } else if (Engine::Time::Time() > m_IdleTimeoutTime) {
        RestartIdleTimeout();
        PickRandomState(IdleTimeoutStates);
    }
}

void Passenger::UpdateLean() {
    float target = 0.0f;
    if (PlaneController* plane = PlaneController::Current()) {
        float a = plane->Acceleration();
        // With the throttle on, slowing down does not tip the passenger backwards.
        if (plane->IsThrottleOn()) a = std::max(a, 0.0f);
        // Each side has its own scale, meeting at zero. With accelerations of -4 to 8 and leans of
        // -20 to 30, an acceleration of 2 gives 7.5 and one of -1 gives -5.
        if (a > 0.0f)
            target = Engine::Mathf::Lerp(0.0f, m_LeanRange.y, Engine::Mathf::InverseLerp(0.0f, m_LeanAccelRange.y, a));
        else
            target = Engine::Mathf::Lerp(m_LeanRange.x, 0.0f, Engine::Mathf::InverseLerp(m_LeanAccelRange.x, 0.0f, a));
    }
    const float dt = Engine::Time::DeltaTime();
    m_LeanVelocity =
        (target - m_LeanAngle) * m_LeanScale + m_LeanVelocity * Engine::Mathf::Clamp01(1.0f - m_LeanDampScale * dt);
    // Clamped so that the spring's overshoot stays within the lean range.
    m_LeanAngle = Engine::Mathf::Clamp(m_LeanAngle + m_LeanVelocity * dt, m_LeanRange.x, m_LeanRange.y);
    SetRotation(m_LeanAngle);
}

} // namespace Aerivo::Flying
