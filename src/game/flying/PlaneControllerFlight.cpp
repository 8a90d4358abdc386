/*
 * Moves a plane through velocity, position and rotation steps, and turns its looks over when it
 * has flown upside down for a while. VelocityStep and StallStep leave their result in
 * m_ActualVelocity; PositionStep integrates it and RotationStep reads its length to decide how
 * fast the plane may turn. RotationStep picks an aim angle from the finger or an idle sway, bends
 * it near the height limits, smooths towards it and then applies hard clamps. RollCheck times
 * inverted flight and starts RollAsync, which QuickTurnaroundAsync also uses while it turns the
 * heading by half a circle. m_IsRolling keeps those two from starting overlapping rolls, and
 * m_HasRolled records which way up the looks are.
 */
#include "src/game/flying/PlaneController.h"

#include "src/game/flying/IPlaneRollObvserver.h"
#include "src/game/flying/Passenger.h"
#include "src/game/flying/PassengerSeat.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Seconds.h"

#include <algorithm>
#include <cmath>

namespace Aerivo::Flying {

namespace {

using Engine::Mathf;
using Engine::Vector2;
using Engine::Vector3;

constexpr float AimHoldDistance = 0.25f;
constexpr float AimFullDistance = 0.5f;
constexpr float DragAwayDistance = 0.1f;
// cos 45 degrees: a drag within 45 degrees of the tail.
constexpr float BackwardsDot = -0.7071f;
constexpr float GroundClampHeight = 5.0f;
constexpr float SpaceClampDepth = 5.0f;
constexpr float FloorBendDepth = 5.0f;
constexpr float CeilingBendHeight = 5.0f;
constexpr float MaxBendAngle = 30.0f;

// Roll: seconds of weighted upside-down flight before the plane rolls, and how long the turn over lasts without
// its animation.
constexpr float RollAfterUpsideDownTime = 2.0f;
constexpr float StillFingerWeight = 4.0f;
constexpr float StillFingerSquaredPixels = 4.0f;
constexpr float RollTurnTime = 0.5f;
constexpr int SeatSquashFrames = 5;
constexpr float SeatMaxUnshrinkDelay = 0.5f;

// Brings an angle into the half turn either side of 0, so 270 becomes -90. The range tests in the
// steps and clamps rely on this form.
float Wrapped(float degrees) {
    return Mathf::DeltaAngle(0.0f, degrees);
}

// Expects a wrapped angle. Straight up (90) counts as right and straight down (-90) as left, so
// every heading falls on exactly one side.
bool FacesRight(float wrapped) {
    return wrapped > -90.0f && wrapped <= 90.0f;
}

} // namespace

// --- motion -------------------------------------------------------------------------------------------------------

Vector2 PlaneController::Nose() {
    const Vector3 right = Transform()->Right();
    return {right.x, right.y};
}

float PlaneController::TargetSpeed() {
    return Buffs::BuffController::Instance()->GetSpeedScale(this) * m_TargetSpeed;
}

// Acceleration proportional to the gap to the target speed, negative when too fast. With a target
// of 10, a speed of 8 and a scale of 1 it gives 2, so the speed eases in as the gap closes.
float PlaneController::Thrust() {
    return (TargetSpeed() - m_ControlVelocity.Magnitude()) * m_ThrustScale;
}

// Unlike Thrust, this ignores speed buffs and m_ThrustScale.
float PlaneController::BaseFlightThrust() const {
    return m_BaseFlightSpeed - m_ControlVelocity.Magnitude();
}

float PlaneController::GravityBonusAccelerationScale() {
    return Engine::Physics2D::Gravity().y * 0.5f;
}

float PlaneController::GravityBonusAcceleration() {
    return -(std::fabs(Nose().y) * GravityBonusAccelerationScale());
}

// Returns the factor that the bonus speed is multiplied by in each step. A vertical nose gives 1,
// so nothing is lost; a nose with |y| up to 0.25 gets the full loss. In level flight with a 0.02 s
// frame the factor is 0.88 untouched and 0.99 while touched. The clamp limits the loss to half per
// step on long frames.
float PlaneController::GravityBonusDamping() {
    const float k = IsTouched() ? 0.5f : 6.0f;
    const float steep = Mathf::Clamp01(std::fabs(Nose().y) - 0.25f) / 0.75f;
    return 1.0f - Mathf::Clamp(Engine::Time::DeltaTime() * (1.0f - steep) * k, 0.0f, 0.5f);
}

void PlaneController::SetHasImpactWarning(bool warning) {
    // Only the change from no warning to warning stamps the time; repeated true calls keep the
    // earlier start.
    if (warning && !m_HasImpactWarning) m_ImpactWarningStartTime = Engine::Time::Time();
    m_HasImpactWarning = warning;
}

void PlaneController::VelocityStep() {
    const float dt = Engine::Time::DeltaTime();
    const float target = TargetSpeed();
    const float speed = Mathf::Clamp(m_ControlVelocity.Magnitude() + Thrust() * dt, 0.0f, 4.0f * target);
    const Vector2 nose = Nose();
    // The whole speed is laid along the current nose, so turning redirects the motion without
    // sideways drift or loss of speed.
    m_ControlVelocity = nose * speed;
    if (m_HasImpactWarning) {
        const float f = Mathf::Clamp01(2.0f * (Engine::Time::Time() - m_ImpactWarningStartTime));
        m_BonusSpeed *= 1.0f - Mathf::Clamp(2.0f * f * dt, 0.0f, 0.5f);
    } else {
        m_BonusSpeed += GravityBonusAcceleration() * dt;
        m_BonusSpeed *= GravityBonusDamping();
    }
    // The bonus may take away half the target speed or add the whole of it. At a control speed
    // equal to the target, the plane therefore flies between 0.5 and 2 times the target.
    m_BonusSpeed = Mathf::Clamp(m_BonusSpeed, -0.5f * target, target);
    m_ActualVelocity = nose * Mathf::Clamp(speed + m_BonusSpeed, 0.0f, 4.0f * target);
}

void PlaneController::PositionStep() {
    SetPosition(Position() + m_ActualVelocity * Engine::Time::DeltaTime());
    const float altitude = Altitude();
    // Closes half of the gap to the floor in each step instead of snapping: with a floor of 10, an
    // altitude of 6 becomes 8, then 9.
    if (altitude < m_FlightFloor) SetAltitude(altitude + (m_FlightFloor - altitude) * 0.5f);
}

void PlaneController::RotationStep() {
    const float current = Wrapped(Rotation());
    float aim;
    if (IsTouched()) {
        const Vector2 finger = ClampWorldTouchPosition(WorldTouchPosition(*m_Touch, 0.0f));
        if (m_IsActiveTouchClose) {
            const Vector2 drag = finger - WorldTouchPosition(m_Touch->InitialPosition(), 0.0f);
            const float length = drag.Magnitude();
            // Until the finger has both moved over the drag distance and left the plane, the
            // current heading is held. The length test also keeps the division below away from
            // zero.
            if (length > DragAwayDistance && !IsTouchClose(finger)) {
                m_IsActiveTouchClose = false;
                if (Vector2::Dot(drag / length, Nose()) < BackwardsDot && CanStartQuickTurnaround()) {
                    SetState(PlaneControllerState::QuickTurnaround);
                    // Leaves before the smoothing and the clamps, so this step does not change the
                    // rotation itself.
                    return;
                }
            }
            aim = current;
        } else {
            const Vector2 toFinger = finger - Position();
            // Between the two distances the aim blends from the current heading to the finger: at
            // 0.375 it goes halfway. This stops a finger almost on top of the plane from whipping
            // the nose around.
            const float t = Mathf::InverseLerp(AimHoldDistance, AimFullDistance, toFinger.Magnitude());
            const float direction = Wrapped(std::atan2(toFinger.y, toFinger.x) * Mathf::Rad2Deg);
            aim = Mathf::LerpAngle(current, direction, t);
        }
    } else {
        // Without a finger the plane holds level on the side its looks call for and sways by 2
        // degrees either way, one full sway every 2 seconds.
        aim = (IsVisuallyRolled() ? -180.0f : 0.0f) + 2.0f * std::sin(Mathf::PI * Engine::Time::Time());
    }

    const float speed = m_ActualVelocity.Magnitude();
    float scale;
    if (speed < m_ActiveFlightSpeed)
        scale = Mathf::Lerp(0.5f, 1.0f, Mathf::InverseLerp(m_BaseFlightSpeed, m_ActiveFlightSpeed, speed));
    else
        scale = Mathf::Lerp(1.0f, 1.5f, Mathf::InverseLerp(m_ActiveFlightSpeed, 2.0f * m_ActiveFlightSpeed, speed));

    SetHasImpactWarning(false);
    const float altitude = Altitude();
    if (altitude >= m_FlightCeiling) {
        // The allowed climb angle falls with height above the ceiling: 2.5 units above gives -15,
        // so a right-facing plane must aim at least 15 degrees down.
        const float c =
            Mathf::Lerp(0.0f, -MaxBendAngle, Mathf::InverseLerp(0.0f, CeilingBendHeight, altitude - m_FlightCeiling));
        aim = FacesRight(current) ? std::min(Wrapped(aim), c) : Wrapped(std::max(aim, -180.0f - c));
    } else if (altitude <= m_FlightFloor) {
        const float u = Mathf::InverseLerp(0.0f, FloorBendDepth, m_FlightFloor - altitude);
        const float c = MaxBendAngle * u;
        // The floor mirrors this with a minimum climb. At 2.5 units below, c is 15: facing right,
        // the aim is at least 15; facing left, an aim of -170 lies past 165 towards the ground and
        // becomes 165. DeltaAngle is needed there because the left-hand range crosses the 180
        // seam.
        const float w = Wrapped(aim);
        if (FacesRight(current))
            aim = std::max(c, w);
        else
            aim = Mathf::DeltaAngle(180.0f - c, w) > 0.0f ? 180.0f - c : w;
        scale = 1.0f + u;
        SetHasImpactWarning(true);
    }

    // Averaging with the previous value softens jumps in turn rate, for instance from 1.0 towards
    // 1.5 gives 1.25 first. The result both shortens the smoothing delay and raises the speed cap
    // below.
    m_MaxRotationSpeedScale = (scale + m_MaxRotationSpeedScale) / 2.0f;
    // Added after the bends, so a buff can push the aim past them; the two clamps at the end still
    // act on the resulting rotation.
    aim += Buffs::BuffController::Instance()->GetRotationOffset(this);
    SetRotation(Mathf::SmoothDampAngle(Rotation(), aim, m_AngularVelocity, m_RotationDelay / m_MaxRotationSpeedScale,
                                       m_MaxRotationSpeedScale * m_MaxRotationSpeed, Engine::Time::DeltaTime()));
    GroundClamp();
    SpaceClamp();
}

void PlaneController::GroundClamp() {
    const float r = Wrapped(Rotation());
    const float h = Altitude();
    // Below -5 the arc sine has no value: no clamp.
    if (!(r < 0.0f && h < GroundClampHeight && h >= -GroundClampHeight)) return;
    // The steepest dive allowed shrinks with height: 2.5 units up gives 30 degrees, so the limits
    // are -30 facing right and -150 facing left. Below zero height the limit turns negative and
    // forces a climb instead.
    const float limit = std::asin(h / GroundClampHeight) * Mathf::Rad2Deg;
    if (r > -90.0f) {
        if (r < -limit) {
            SetRotation(-limit);
            // Drops only the part of the turning speed that leads back into the ground, so
            // SmoothDampAngle does not push against the clamp in the next step while turning away
            // stays free.
            m_AngularVelocity = std::max(0.0f, m_AngularVelocity);
        }
    } else if (r > limit - 180.0f) {
        SetRotation(limit - 180.0f);
        m_AngularVelocity = std::min(0.0f, m_AngularVelocity);
    }
}

void PlaneController::SpaceClamp() {
    const float r = Wrapped(Rotation());
    const float h = Altitude();
    const float top = MaxAltitude();
    if (!(r > 0.0f && h > top - SpaceClampDepth)) return;
    // Mirror of GroundClamp for climbing: 2.5 units under the top allows 30 degrees, and at the
    // top itself only level flight is left.
    const float limit = std::asin(1.0f - Mathf::InverseLerp(top - SpaceClampDepth, top, h)) * Mathf::Rad2Deg;
    if (r < 90.0f) {
        if (r > limit) {
            SetRotation(limit);
            m_AngularVelocity = std::min(0.0f, m_AngularVelocity);
        }
    } else if (r < 180.0f - limit) {
        SetRotation(180.0f - limit);
        m_AngularVelocity = std::max(0.0f, m_AngularVelocity);
    }
}

void PlaneController::StallStep() {
    const float dt = Engine::Time::DeltaTime();
    // The nose sinks slowly towards straight down, while the velocity below follows gravity alone
    // and no longer the nose.
    SetRotation(Mathf::SmoothDampAngle(Rotation(), -90.0f, m_AngularVelocity, 3.0f, 15.0f, dt));
    m_ActualVelocity += Engine::Physics2D::Gravity() * m_StallGravityScale * dt;
    m_ActualVelocity = Vector2::ClampMagnitude(m_ActualVelocity, 2.0f * m_ActiveFlightSpeed);
}

void PlaneController::AddSpeedBoost(float speed) {
    // The next VelocityStep clamps the bonus to the target speed, so anything beyond that is lost.
    m_BonusSpeed += speed;
    PlayRevSound();
}

// --- roll and quick turnaround ------------------------------------------------------------------------------------

void PlaneController::SetRollStatus(bool rolled) {
    // Sets the looks at once, with no animation and no calls to passengers or observers; RollAsync
    // is the path that tells them.
    if (rolled == m_HasRolled) return;
    m_HasRolled = rolled;
    if (m_RollTransform) m_RollTransform->SetLocalEulerAngles({rolled ? 180.0f : 0.0f, 0.0f, 0.0f});
}

PelkMesh::MeshAnimator* PlaneController::RollAnimator() {
    return m_Mux ? m_Mux->GetAnimator("Roll") : nullptr;
}

void PlaneController::RollCheck() {
    const PelkTouch::Touch* touch = m_Touch.get();
    const bool sameFinger = touch && touch == m_RollCheckTouch;
    // Copied before the member is overwritten, as the stillness test below needs the position from
    // the previous check.
    const Vector2 lastTouchPosition = m_RollCheckTouchPosition;
    m_RollCheckTouch = touch;
    if (touch) m_RollCheckTouchPosition = touch->Position();

    // Once the looks have been turned over, a plane whose up vector points up is the one that
    // appears inverted, hence the comparison with m_HasRolled.
    const bool upside = (Transform()->Up().y < 0.0f) != m_HasRolled;
    const float a = Wrapped(Rotation());
    const bool nearLevel = (a > -70.0f && a < 70.0f) || a > 110.0f || a < -110.0f;
    if (!(upside && nearLevel) || m_IsRolling) {
        // Flying steeply, righting the plane or rolling starts the count again, so the inverted
        // time must be unbroken.
        m_UpsideDownFlightTime = 0.0f;
        return;
    }
    // 1 in level flight, 0 at 70 degrees from level.
    float t;
    if (a > 90.0f)
        t = Mathf::InverseLerp(110.0f, 180.0f, a);
    else if (a > 0.0f)
        t = Mathf::InverseLerp(70.0f, 0.0f, a);
    else if (a > -90.0f)
        t = Mathf::InverseLerp(-70.0f, 0.0f, a);
    else
        t = Mathf::InverseLerp(-110.0f, -180.0f, a);
    if (sameFinger && (touch->Position() - lastTouchPosition).SqrMagnitude() < StillFingerSquaredPixels)
        t *= StillFingerWeight;
    // Level inverted flight reaches the limit in 2 seconds, or in half a second with a still
    // finger. At an angle of 145 the weight is 0.5 and it takes 4 seconds.
    m_UpsideDownFlightTime += t * Engine::Time::DeltaTime();
    if (m_UpsideDownFlightTime > RollAfterUpsideDownTime) StartRoll();
}

void PlaneController::StartRoll() {
    // Set before the routine's first step, so nothing starts a second roll meanwhile.
    m_IsRolling = true;
    StartRoutine(RollAsync(), "Roll");
}

// Used by the roll without animation; in the animated one SeatUnshrinkAsync tells each passenger.
void PlaneController::TellSeatedPassengersOfRoll() {
    for (const Engine::Ref<PassengerSeat>& seat : Seats())
        if (seat && seat->Passenger()) seat->Passenger()->OnPlaneDidRoll(this);
}

Engine::Routine PlaneController::RollAsync() {
    m_IsRolling = true;
    const float start = Engine::Time::Time();
    const float end = start + RollTurnTime;
    const float fromAngle = m_HasRolled ? 180.0f : 0.0f;
    const float toAngle = m_HasRolled ? 0.0f : 180.0f;
    PlaySound("Roll");
    Engine::Ref<PelkMesh::MeshAnimator> roll = RollAnimator();
    if (roll) {
        PlayAnimation("Roll");
        // The seats squash flat while the looks flip, hiding the mirror jump.
        for (int i = 0; i < SeatSquashFrames; ++i) {
            for (const Engine::Ref<PassengerSeat>& seat : Seats()) {
                if (!seat) continue;
                Engine::Transform* transform = seat->Transform();
                Vector3 scale = transform->LocalScale();
                scale.y *= 0.5f;
                transform->SetLocalScale(scale);
            }
            co_await Engine::NextFrame();
        }
        // Read before the seats go to zero, because the growing back needs a non-zero start. Five
        // halvings take a scale of 1 to 0.03125.
        float smallest = 1.0f;
        for (const Engine::Ref<PassengerSeat>& seat : Seats()) {
            if (!seat) continue;
            Engine::Transform* transform = seat->Transform();
            Vector3 scale = transform->LocalScale();
            smallest = std::min(smallest, scale.y);
            scale.y = 0.0f;
            transform->SetLocalScale(scale);
        }
        while (roll && roll->IsPlaying())
            co_await Engine::NextFrame();

        if (m_RollTransform) {
            // Collected once so that the same objects get both PreShift and PostShift around the
            // jump in angle.
            std::vector<IShiftable*> shiftables;
            for (IShiftable* shiftable : m_RollTransform->GetComponentsInChildren<IShiftable>()) {
                const auto* behaviour = dynamic_cast<const Engine::Behaviour*>(shiftable);
                if (!behaviour || behaviour->IsActiveAndEnabled()) shiftables.push_back(shiftable);
            }
            for (IShiftable* shiftable : shiftables)
                shiftable->PreShift();
            m_RollTransform->SetLocalEulerAngles({toAngle, 0.0f, 0.0f});
            for (IShiftable* shiftable : shiftables)
                shiftable->PostShift();
            for (IPlaneRollObvserver* observer : m_RollTransform->GetComponentsInChildren<IPlaneRollObvserver>()) {
                const auto* behaviour = dynamic_cast<const Engine::Behaviour*>(observer);
                // m_HasRolled flips only at the end of the routine, so observers are handed the
                // negated value, which is the new state.
                if (!behaviour || behaviour->IsActiveAndEnabled()) observer->OnPlaneRolled(!m_HasRolled);
            }
        }

        float longest = 0.0f;
        for (const Engine::Ref<PassengerSeat>& seat : Seats()) {
            if (!seat) continue;
            const float delay = Engine::Random::Range(0.0f, SeatMaxUnshrinkDelay);
            longest = std::max(longest, delay);
            StartRoutine(SeatUnshrinkAsync(seat, smallest, 2.0f, SeatSquashFrames, delay));
        }
        // Waits for the latest seat to start plus its five growing frames, which take 1/12 second
        // at 60 frames per second. Until then m_IsRolling blocks another roll from squashing seats
        // that are still growing.
        co_await Engine::Seconds(longest + 1.0f / 12.0f);
    } else {
        while (Engine::Time::Time() < end) {
            // The factor 2 matches RollTurnTime of 0.5: after 0.25 seconds t is 0.5, a quarter
            // turn. The exact end angle is set after the loop, since the last frame rarely lands
            // on it.
            const float t = Mathf::Clamp01(2.0f * (Engine::Time::Time() - start));
            if (m_RollTransform) m_RollTransform->SetLocalEulerAngles({Mathf::LerpAngle(fromAngle, toAngle, t), 0, 0});
            co_await Engine::NextFrame();
        }
        if (m_RollTransform) m_RollTransform->SetLocalEulerAngles({toAngle, 0.0f, 0.0f});
        TellSeatedPassengersOfRoll();
    }
    m_HasRolled = !m_HasRolled;
    m_IsRolling = false;
}

Engine::Routine PlaneController::SeatUnshrinkAsync(Engine::Ref<PassengerSeat> seat, float startScale, float factor,
                                                   int steps, float delay) {
    co_await Engine::Seconds(delay);
    if (!seat) co_return;
    if (seat->Passenger()) seat->Passenger()->OnPlaneDidRoll(this);
    // Tracked here instead of doubling the seat's own scale, which is 0 by now and would stay 0.
    // From 0.03125, five doublings arrive at 1.
    float y = startScale;
    for (int i = 0; i < steps; ++i) {
        // The seat is tested again after each wait, since it may have gone in the meantime.
        if (!seat) co_return;
        y *= factor;
        Engine::Transform* transform = seat->Transform();
        Vector3 scale = transform->LocalScale();
        scale.y = y;
        transform->SetLocalScale(scale);
        co_await Engine::NextFrame();
    }
    // Ends on exactly 1 even when the shared start value did not fit this seat.
    if (seat) seat->Transform()->SetLocalScale(Vector3::One());
}

Engine::Routine PlaneController::QuickTurnaroundAsync() {
    const float keep = TargetSpeed();
    // A zero target collapses both clamps in VelocityStep, so any velocity step during the turn
    // yields zero speed.
    m_TargetSpeed = 0.0f;
    const float from = Rotation();
    const float to = Wrapped(from + 180.0f);
    // A roll already under way is left to finish rather than started twice.
    if (!m_IsRolling) StartRoll();
    PelkMesh::MeshAnimator* roll = RollAnimator();
    // The turn lasts as long as the roll animation, so heading and looks change together. A
    // duration of zero skips the loop, and its division, and goes straight to the final angle.
    const float duration = roll ? roll->Duration() : RollTurnTime;
    const float start = Engine::Time::Time();
    while (Engine::Time::Time() < start + duration) {
        SetRotation(Mathf::LerpAngle(from, to, (Engine::Time::Time() - start) / duration));
        co_await Engine::NextFrame();
    }
    SetRotation(to);
    m_TargetSpeed = keep;
    SetState(PlaneControllerState::Flying);
}

} // namespace Aerivo::Flying
