/*
 * Handles a passenger being picked up, carried and let go by a touch. OnTouchDown claims the touch
 * and the grabbed spot, UpdateDrag pulls the passenger after the finger, and OnTouchUp chooses
 * between a seat and a fall. The touch, grab offset and velocity are shared: the velocity built up
 * while dragging decides whether the release counts as a throw. The remaining steps move a
 * passenger through the air to its seat, or out of view and back onto its button.
 */
#include "src/game/flying/Passenger.h"

#include "src/audio/AudioSet.h"
#include "src/game/flying/PassengerManager.h"
#include "src/game/flying/PassengerSeat.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/terrain/WorldController.h"
#include "src/game/ui/PassengerButton.h"
#include "src/game/utility/DepthGroup.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchArea.h"
#include "src/utils/CoroutineHelper.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/routine/NextFrame.h"

#include <cmath>

namespace Aerivo::Flying {

namespace {

using State = Aerivo::Flying::Passenger::PassengerState;

} // namespace

// Touch ----------------------------------------------------------------------------------------------------------

void Passenger::OnTouchCancelled(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) {
    // A cancelled touch must end like a lifted one: left in m_Touch, it would make OnTouchDown
    // refuse every later touch.
    OnTouchUp(touchArea, touch);
}

void Passenger::OnTouchDown(PelkTouch::TouchArea&, PelkTouch::Touch& touch) {
    // One touch holds a passenger at a time, so a second finger changes nothing until the first is
    // released.
    if (m_Touch) return;
    // GroundDropOnGround is among the states that can be grabbed, so a falling passenger can be
    // caught again.
    switch (m_State) {
        case State::GroundIdle:
        case State::GroundBored:
        case State::GroundWave:
        case State::GroundDropOnGround:
        case State::GroundInflightIdle:
            break;
        default:
            return;
    }
    // Set before the state changes, because DelayedGroundPickupAsync gives up when no touch is
    // held.
    m_Touch = touch.shared_from_this();
    // The grabbed spot is kept in the passenger's local space, so UpdateDrag can find it again
    // after the passenger has moved, turned or been scaled.
    const Engine::Vector3 local = Transform()->InverseTransformPoint(ScreenToWorld(touch.Position()));
    m_TouchOffset = Engine::Vector2(local.x, local.y);
    SetState(State::GroundPickup);
}

void Passenger::OnTouchEnter(PelkTouch::TouchArea&, PelkTouch::Touch&) {}

void Passenger::OnTouchExit(PelkTouch::TouchArea&, PelkTouch::Touch&) {}

void Passenger::OnTouchUp(PelkTouch::TouchArea&, PelkTouch::Touch& touch) {
    // Only the touch that picked the passenger up may release it; other fingers lifted over it are
    // ignored.
    if (m_Touch.get() != &touch) return;
    if (m_State == State::GroundPickup) {
        PassengerManager* manager = PassengerManager::Current();
        UI::PassengerButton* button = manager ? manager->GetPassengerButton(this) : nullptr;
        bool drop = IsBeingThrown();
        // A tap skips the button test. It is released about where the passenger stood, over the
        // buttons, and would otherwise never send it to a seat.
        if (!drop && !touch.IsTap() && button) {
            // Where the button would stand if the passenger stood on its point where it is now.
            const Engine::Vector3 point =
                button->Transform()->InverseTransformPoint(button->PassengerPosition()->Position());
            // A button was found only if there is a manager, so the manager needs no check here.
            drop = manager->ButtonHitTest(Transform()->TransformPoint(-point));
        }
        PassengerSeat* seat = drop ? nullptr : NearestEmptySeat();
        // A throw, a release over the buttons and a plane with no empty seat all end in the same
        // fall.
        if (!seat) {
            SetState(State::GroundDropOnGround);
        } else {
            seat->SetPassenger(this);
            // DelayedGroundPickupAsync plays this sound only once the touch has stopped being a
            // tap, so for a tap it has to be played here.
            if (touch.IsTap())
                if (PelkAudio::AudioSet* audio = Audio()) audio->Play(SoundPickup);
        }
    }
    m_Touch.reset();
}

// Ground handling ------------------------------------------------------------------------------------------------

PelkTouch::Touch* Passenger::Touch() const {
    return m_Touch.get();
}

bool Passenger::IsBeingThrown() const {
    // Compares squares to spare the root: a velocity of (0.6, 0.9) gives 0.36 + 0.81 = 1.17 and
    // counts as thrown.
    return m_Velocity.SqrMagnitude() > 1.0f;
}

// Measures in x and y only, on squared distances. Of two seats equally near, the first in the
// plane's list wins; without a plane or an empty seat the result is null.
PassengerSeat* Passenger::NearestEmptySeat() {
    PlaneController* plane = PlaneController::Current();
    if (!plane) return nullptr;
    const Engine::Vector2 position = Position();
    PassengerSeat* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const Engine::Ref<PassengerSeat>& ref : plane->Seats()) {
        PassengerSeat* seat = ref.Get();
        if (!seat || !seat->IsEmpty()) continue;
        const Engine::Vector3 at = seat->Transform()->Position();
        const float distance = (Engine::Vector2(at.x, at.y) - position).SqrMagnitude();
        if (!nearest || distance < nearestDistance) {
            nearest = seat;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Launch velocity of a hop that peaks at the clearance above the higher of the two points. With
// gravity 10, clearance 5 and a target 6 across and 15 up, rise is 20, so up is 20; climbing takes
// 2 seconds and the fall of 5 takes 1, so x is 6 / 3 = 2. For a target 15 down, rise is 5 and fall
// 20, again 3 seconds in all. The clearance must not be negative, or a root yields NaN.
Engine::Vector3 Passenger::GetThrowVelocity(const Engine::Vector3& current, const Engine::Vector3& target,
                                            float clearance) {
    const float g = std::abs(Engine::Physics2D::Gravity().y);
    // Without vertical gravity there is no hop to aim: standing still beats a velocity of NaN.
    if (g == 0.0f) return Engine::Vector3::Zero();
    const Engine::Vector3 d = target - current;
    const float rise = d.y > 0.0f ? d.y + clearance : clearance;
    const float up = std::sqrt(2.0f * g * rise);
    const float fall = d.y > 0.0f ? clearance : clearance - d.y;
    const float time = up / g + std::sqrt(2.0f * fall / g);
    // With no clearance and no height difference there is no flight time to divide by.
    if (time == 0.0f) return Engine::Vector3(0.0f, up, 0.0f);
    return Engine::Vector3(d.x / time, up, d.z / time);
}

bool Passenger::IsVisible() {
    Engine::Camera* camera = Camera();
    if (!camera) return false;
    // The view's corners are taken at the passenger's own depth, since with a perspective camera
    // the visible rectangle grows with distance.
    const float depth = Transform()->Position().z - camera->GetTransform()->Position().z;
    const Engine::Vector3 a = camera->ViewportToWorldPoint(Engine::Vector3(0.0f, 0.0f, depth));
    const Engine::Vector3 c = camera->ViewportToWorldPoint(Engine::Vector3(1.0f, 1.0f, depth));
    const Engine::Vector3 min = m_Bounds.Min();
    const Engine::Vector3 max = m_Bounds.Max();
    return c.x > min.x && a.x < max.x && c.y > min.y && a.y < max.y;
}

float Passenger::GroundLevel() {
    Terrain::WorldController* world = Terrain::WorldController::Current();
    const float ground = world ? world->GroundLevel() : 0.0f;
    // The height for the transform, not for the box, at which the box's bottom touches the ground.
    // With ground 0, a box centre 1 above the transform and a half height of 0.8, the result is
    // -0.2.
    return ground - (m_Bounds.center.y - Transform()->Position().y) + m_Bounds.extents.y;
}

float Passenger::GroundLevelFullBounds() {
    Terrain::WorldController* world = Terrain::WorldController::Current();
    const float ground = world ? world->GroundLevel() : 0.0f;
    const Engine::Bounds full = FullBounds();
    return ground - (full.center.y - Transform()->Position().y) + full.extents.y;
}

void Passenger::ReappearOnButton() {
    // Put back first, so that ReappearAsync takes the scale the passenger has on its button as the
    // size to grow to.
    if (PassengerManager* manager = PassengerManager::Current()) manager->PutBackOnButton(this);
    SetState(State::GroundWave);
    Routines().StopCoroutine(ReappearKey);
    Routines().StartCoroutine(ReappearKey, ReappearAsync());
}

Engine::Routine Passenger::DelayedGroundPickupAsync(PassengerState) {
    // As long as the touch may still be a tap, nothing shows or sounds like a drag. A release or
    // change of state during the wait ends the routine below without telling the plane.
    while (m_State == State::GroundPickup && m_Touch && m_Touch->IsTap())
        co_await Engine::NextFrame();
    if (m_State != State::GroundPickup || !m_Touch) co_return;
    if (PassengerManager* manager = PassengerManager::Current())
        if (Utility::DepthGroup* group = manager->DepthGroupDrag()) group->AddElement(this);
    if (PlaneController* plane = PlaneController::Current()) plane->OnDragPassengerStart(this);
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play(SoundPickup);
    PlayStateAnim(State::GroundPickup);
}

Engine::Routine Passenger::ReappearAsync() {
    const Engine::Vector3 size = Transform()->LocalScale();
    Transform()->SetLocalScale(Engine::Vector3(0.01f, 0.01f, 0.01f));
    while (std::abs(Transform()->LocalScale().x - size.x) > 0.01f) {
        co_await Engine::NextFrame();
        const Engine::Vector3 scale = Transform()->LocalScale();
        // Each frame closes a share of the remaining gap: at 0.05 seconds it is 0.4, so a gap of
        // 0.99 shrinks to 0.594. The clamp keeps a long frame from overshooting.
        Transform()->SetLocalScale(scale + (size - scale) * Engine::Mathf::Clamp01(8.0f * Engine::Time::DeltaTime()));
    }
    // The loop stops just short and watches x alone, so the exact size is set on all axes here.
    Transform()->SetLocalScale(size);
}

void Passenger::UpdateDrag() {
    const float dt = Engine::Time::DeltaTime();
    const Engine::Vector3 target = ScreenToWorld(m_Touch->Position());
    const Engine::Vector3 grab = Transform()->TransformPoint(Engine::Vector3(m_TouchOffset.x, m_TouchOffset.y, 0.0f));
    m_Velocity += Engine::Vector3(target.x - grab.x, target.y - grab.y, 0.0f) * 6.0f;
    m_Velocity.z = 0.0f;
    m_Velocity = m_Velocity * Engine::Mathf::Clamp01(1.0f - 20.0f * dt);
    Engine::Vector2 position = Position() + Engine::Vector2(m_Velocity.x, m_Velocity.y) * dt;
    const float floor = GroundLevelFullBounds();
    if (position.y < floor) {
        // Only the downward part is dropped at the floor, so the passenger can still slide
        // sideways and be lifted.
        m_Velocity = Engine::Vector3(m_Velocity.x, std::max(m_Velocity.y, 0.0f), 0.0f);
        position.y = floor;
    }
    SetPosition(position);
}

void Passenger::UpdateReturnToButton() {
    UpdatePhysics();
    if (!IsVisible()) ReappearOnButton();
}

void Passenger::UpdateDropInPlane() {
    PassengerSeat* seat = m_Seat.Get();
    // The seat can vanish during the hop; the passenger then falls instead of aiming at nothing.
    if (!seat) {
        SetState(State::GroundDropOnGround);
        return;
    }
    UpdatePhysics();
    const Engine::Vector3 position = Transform()->Position();
    const Engine::Vector3 target = seat->Transform()->Position();
    // Arrival is within 0.05 of the seat (0.0025 is its square), or below it while falling, which
    // catches a frame that steps past the seat. A passenger still rising from below is not taken
    // as landed.
    if ((position - target).SqrMagnitude() < 0.0025f || (m_Velocity.y < 0.0f && position.y < target.y))
        SetState(State::GroundInflightIdle);
}

void Passenger::UpdatePhysics() {
    const float dt = Engine::Time::DeltaTime();
    Engine::Vector3 position = Transform()->Position();
    // At rest on the ground, within 0.001 of its level and no faster than 0.1, gravity is held
    // off; otherwise it would sink.
    if (std::abs(position.y - GroundLevel()) <= 0.001f && m_Velocity.SqrMagnitude() <= 0.01f) return;
    const Engine::Vector2 gravity = Engine::Physics2D::Gravity();
    m_Velocity += Engine::Vector3(gravity.x * dt, gravity.y * dt, 0.0f);
    position += m_Velocity * dt;
    Transform()->SetPosition(position);
}

Engine::Vector3 Passenger::ScreenToWorld(const Engine::Vector2& screenPoint) {
    const Engine::Vector3 position = Transform()->Position();
    Engine::Camera* camera = Camera();
    // Without a camera the passenger's own position is returned, which gives a new grab an offset
    // of zero.
    if (!camera) return position;
    const float depth = position.z - camera->GetTransform()->Position().z;
    return camera->ScreenToWorldPoint(Engine::Vector3(screenPoint.x, screenPoint.y, depth));
}

} // namespace Aerivo::Flying
