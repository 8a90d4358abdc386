/*
 * Carries a captured plane through a funnel in two phases. A trigger contact leads to Absorb,
 * which switches the plane's flight off, parents it here and starts TornadoUpdate. That routine
 * lifts the plane frame by frame until m_PlaneThrown is set, then lets it coast until it is slow
 * enough for Release. m_Plane is the state all of this hangs on: while it is set, the routine
 * keeps running, a second capture is refused and culling is suspended.
 */
#include "src/game/interactive/TornadoPlaneController.h"

#include "src/game/flying/PlaneController.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Interactive::TornadoPlaneController, "Aerivo.Interactive.TornadoPlaneController") {
    type.Base<Engine::Behaviour>()
        .Field("m_PushUpForce", &Self::m_PushUpForce)
        .Field("m_ReleaseLocalHeight", &Self::m_ReleaseLocalHeight)
        .Field("m_AccelerationDamper", &Self::m_AccelerationDamper)
        .Field("m_MinScale", &Self::m_MinScale);
}

namespace Aerivo::Interactive {

using Engine::Vector3;

Engine::Transform* TornadoPlaneController::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::Collider2D* TornadoPlaneController::Collider() {
    if (!m_Collider) m_Collider = GetComponent<Engine::Collider2D>();
    return m_Collider.Get();
}

Flying::PlaneController* TornadoPlaneController::Plane() const {
    // m_Plane is declared as a plain Behaviour, but Absorb is the only place that gives it a
    // non-null value, and that is a PlaneController, so the static cast holds.
    return static_cast<Flying::PlaneController*>(m_Plane.Get());
}

void TornadoPlaneController::Absorb(Flying::PlaneController* plane) {
    if (!plane || Plane()) return;
    // A plane that something else already holds is not taken over again.
    if (!plane->DisableFlight()) return;
    // Comes after the DisableFlight check: switched off before a refusal, the trigger would stay
    // off, since Release does nothing without a held plane.
    if (Engine::Collider2D* collider = Collider()) collider->SetEnabled(false);
    m_PlaneThrown = false;
    // TornadoUpdate adds m_Velocity once per frame without a time factor, so the speed is scaled
    // here: 10 at a frame of 0.02 s becomes 0.2.
    const Engine::Vector2 velocity = plane->Velocity() * Engine::Time::DeltaTime();
    m_Velocity = Vector3(velocity.x, velocity.y, 0.0f);
    Engine::Transform* planeTransform = plane->GetTransform();
    // Read before the plane is reparented, as Parent() would give the funnel afterwards.
    m_PlaneOriginalParent = planeTransform->Parent();
    planeTransform->SetParent(Transform(), true);
    m_Plane = plane;
    // A routine from an earlier capture may still be waiting for its next frame. With m_Plane set
    // again it would carry on and move the plane a second time per frame.
    StopAllRoutines();
    StartRoutine(TornadoUpdate(), "TornadoUpdate");
}

void TornadoPlaneController::Release() {
    Flying::PlaneController* plane = Plane();
    if (!plane) return;
    Engine::Transform* planeTransform = plane->GetTransform();
    planeTransform->SetLocalScale(Vector3::One());
    plane->EnableFlight();
    planeTransform->SetParent(m_PlaneOriginalParent.Get(), true);
    if (Engine::Collider2D* collider = Collider()) collider->SetEnabled(true);
    m_Plane = nullptr;
}

Engine::Routine TornadoPlaneController::TornadoUpdate() {
    // The plane is fetched anew on each pass, so a Release from anywhere ends the loop at the next
    // check.
    while (Flying::PlaneController* plane = Plane()) {
        Engine::Transform* planeTransform = plane->GetTransform();
        const float blend = Engine::Time::DeltaTime() * 5.0f;
        if (!m_PlaneThrown) {
            const Vector3 local = planeTransform->LocalPosition();
            // Part of the old velocity is kept, x is pulled towards the axis by a hundredth of the
            // offset, and the push is added. With the defaults the climb nears 0.5 per frame,
            // where 0.9 * 0.5 + 0.05 is 0.5 again.
            m_Velocity = m_Velocity * m_AccelerationDamper + Vector3(-local.x * 0.01f, 0.0f, 0.0f) + m_PushUpForce;
            const Vector3 moved = local + m_Velocity;
            planeTransform->SetLocalPosition(moved);
            // The target scale follows the sideways distance from the axis. With the default
            // minimum, x = 3 gives 0.9, anything within 2.5 gives 0.75, and from about 3.33
            // outwards it is 1.
            const float s = Engine::Mathf::Clamp(std::fabs(moved.x * 0.3f), m_MinScale, 1.0f);
            planeTransform->SetLocalScale(Vector3::Lerp(planeTransform->LocalScale(), Vector3(s, s, s), blend));
            planeTransform->Rotate(Vector3(0.0f, 0.0f, 1.0f), moved.x);
            if (moved.y > m_ReleaseLocalHeight) m_PlaneThrown = true;
        } else {
            planeTransform->SetLocalScale(Vector3::Lerp(planeTransform->LocalScale(), Vector3::One(), blend));
            planeTransform->SetLocalPosition(planeTransform->LocalPosition() + m_Velocity);
            m_Velocity = m_Velocity * 0.9f;
            const Vector3 scale = planeTransform->LocalScale();
            // A second step towards scale one in the same frame: with a blend of 0.1, a gap of 0.2
            // shrinks to 0.18 above and to 0.162 here.
            planeTransform->SetLocalScale(scale + (Vector3::One() - scale) * blend);
            // A tenth of the speed is lost per frame, so a plane thrown at 0.5 is handed back on
            // the 22nd frame.
            if (m_Velocity.Magnitude() < 0.05f) Release();
        }
        co_await Engine::NextFrame();
    }
    co_await Engine::NextFrame();
}

bool TornadoPlaneController::OnTouchBegan(PelkTouch::Touch&) {
    return false;
}

void TornadoPlaneController::OnTouchMoved(PelkTouch::Touch&) {}

void TornadoPlaneController::OnTouchEnded(PelkTouch::Touch&) {}

void TornadoPlaneController::OnTouchCancelled(PelkTouch::Touch& touch) {
    OnTouchEnded(touch);
}

void TornadoPlaneController::OnTravelSpawned(Flying::TravelSpawnController*, Flying::TravelSpawnConfig*) {}

std::function<bool(float)> TornadoPlaneController::CanBeDistanceCulled() {
    if (Plane()) return NeverCulled();
    // Calling an empty std::function throws, so the caller has to test the result first.
    return {};
}

void TornadoPlaneController::OnEnable() {
    if (!Engine::Application::IsPlaying()) return;
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance())
        dispatcher->Add(static_cast<PelkTouch::ISingleTouchObserver*>(this), TouchPriority, true);
}

void TornadoPlaneController::OnDisable() {
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing())
        dispatcher->Remove(static_cast<PelkTouch::ISingleTouchObserver*>(this));
    // Runs before a destruction gathers the children: the held plane leaves first, so it is not destroyed with us.
    Release();
}

void TornadoPlaneController::OnTriggerEnter2D(Engine::Collider2D* other) {
    // Contacts reach a disabled component too; one that has just handed the plane back must not take it again.
    if (Plane() || !other || !IsActiveAndEnabled()) return;
    // The contact may be with a collider below the plane's own object, hence the search upwards.
    if (auto* plane = other->GetComponentInParent<Flying::PlaneController>()) Absorb(plane);
}

void TornadoPlaneController::OnDestroy() {
    // Covers a plane still held at this point; after a Release m_Plane is null and nothing
    // happens.
    if (Flying::PlaneController* plane = Plane()) plane->EnableFlight();
}

} // namespace Aerivo::Interactive
