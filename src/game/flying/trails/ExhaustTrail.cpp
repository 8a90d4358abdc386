/*
 * Drives the width and the fade of a ribbon through the plume's states. Initialize resets the
 * ribbon and enters Attached, Detach sets the fade time and enters Detached, and DidChangeState
 * swaps the running routine for the one of the new state, which then works once a frame. The
 * renderer's authored widths are kept aside, since the plume overwrites them while it grows.
 */
#include "src/game/flying/trails/ExhaustTrail.h"

#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(Aerivo::Flying::Trails::ExhaustTrail, "Aerivo.Flying.Trails.ExhaustTrail") {
    type.Base<Engine::Behaviour>().Field("m_TrailConfig", &Self::m_TrailConfig);
}

namespace Aerivo::Flying::Trails {

namespace {
// Seconds of attachment after which a detached plume widens further; also the time either widening takes.
constexpr float GrowTime = 1.0f;
// The fade without a renderer to take half the duration of.
constexpr float DefaultDetachDuration = 1.0f;
} // namespace

FlightTrailRenderer* ExhaustTrail::Trail() {
    if (!m_Trail) {
        m_Trail = GetComponent<FlightTrailRenderer>();
        if (m_Trail) {
            // Read at the moment the renderer is found, before Initialize sets both widths to the
            // start width; read later, the changed values would pass for the authored ones.
            m_OriginalStartWidth = m_Trail->StartWidth();
            m_OriginalEndWidth = m_Trail->EndWidth();
        }
    }
    return m_Trail.Get();
}

void ExhaustTrail::Initialize(Engine::Transform* parent) {
    Restart();
    Utility::AerivoExtensions::AffixTo(Transform(), parent);
    if (FlightTrailRenderer* trail = Trail()) {
        trail->Clear();
        trail->SetTintColour(Engine::Color(1, 1, 1, 1));
        trail->SetStartWidth(m_OriginalStartWidth);
        trail->SetEndWidth(m_OriginalStartWidth); // a uniform ribbon to begin with
    }
    SetState(ExhaustTrailState::Attached);
}

void ExhaustTrail::Detach(Engine::Transform* parent) {
    Transform()->SetParent(parent, true);
    // Set before the state changes, because the routine started by that change reads it. A ribbon
    // of 3 seconds fades in 1.5.
    m_DetachDuration = Trail() ? Trail()->Duration() * 0.5f : DefaultDetachDuration;
    SetState(ExhaustTrailState::Detached);
}

void ExhaustTrail::Shift(Engine::Vector2 delta) {
    if (FlightTrailRenderer* trail = Trail()) trail->Shift(delta, State() == ExhaustTrailState::Detached);
}

void ExhaustTrail::OnTeleport(Interactive::ITeleportable* teleportable, const Engine::Vector2& delta) {
    (void)teleportable;
    Shift(delta);
}

void ExhaustTrail::WillChangeState(ExhaustTrailState from, ExhaustTrailState to) {
    (void)to;
    // Decided on leaving Attached, while StateTime() still counts the attached time. A plume let
    // go after 0.6 seconds keeps its tail width; one let go after 2 seconds widens further.
    if (from == ExhaustTrailState::Attached) m_CanGrow = StateTime() > GrowTime;
}

void ExhaustTrail::DidChangeState(ExhaustTrailState from, ExhaustTrailState to) {
    (void)from;
    if (to == ExhaustTrailState::Attached) {
        m_AttachTime = Engine::Time::Time();
        // Lets the first widening run whatever the last detachment left here.
        m_CanGrow = true;
        if (FlightTrailRenderer* trail = Trail()) {
            trail->SetEnabled(true);
            StopAllRoutines();
            StartRoutine(UpdateAttachedAsync());
        }
    } else if (to == ExhaustTrailState::Detached) {
        StopAllRoutines();
        StartRoutine(UpdateDetachedAsync());
    }
}

void ExhaustTrail::UpdateWidth() {
    if (!m_CanGrow || !Trail()) return;
    // With an authored end width of 0.8 and the first widening done, the tail is 1.2 wide half a
    // second after detachment and 1.6 after a full second. A fade shorter than GrowTime ends
    // before that.
    const float extra = State() == ExhaustTrailState::Detached
                            ? Engine::Mathf::Clamp(StateTime(), 0.0f, GrowTime) * m_OriginalEndWidth
                            : 0.0f;
    // The seconds since attachment serve directly as the blend factor, which makes this widening
    // take one second.
    SetTrailEndWidth(
        extra + Engine::Mathf::Lerp(m_OriginalStartWidth, m_OriginalEndWidth, Engine::Time::Time() - m_AttachTime));
}

Engine::Routine ExhaustTrail::UpdateAttachedAsync() {
    while (State() == ExhaustTrailState::Attached) {
        UpdateWidth();
        co_await Engine::NextFrame();
    }
}

Engine::Routine ExhaustTrail::UpdateDetachedAsync() {
    while (State() == ExhaustTrailState::Detached) {
        if (FlightTrailRenderer* trail = Trail()) {
            // A ribbon without duration has nothing left to show: it fades at once.
            const float alpha =
                m_DetachDuration > 0.0f ? 1.0f - Engine::Mathf::Clamp01(StateTime() / m_DetachDuration) : 0.0f;
            // With a fade time of 2 seconds, alpha is 0.75 after half a second.
            trail->SetTintColour(Engine::Color(1, 1, 1, alpha));
            UpdateWidth();
        }
        // Checked after the colour is set, so the ribbon is fully transparent when it goes. It
        // stands outside the renderer check, so a plume without a ribbon ends too.
        if (StateTime() >= m_DetachDuration) {
            Destroy();
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

} // namespace Aerivo::Flying::Trails
