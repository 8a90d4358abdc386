/*
 * Records which touch holds an object and turns that touch's screen position into a world point
 * through the camera stored with it. Grab fills in touch, camera and offset before raising its
 * event, and Release clears them before raising its own, so handlers see the finished state.
 */
#include "src/playset/core/Grabbable.h"

#include "src/playset/core/MotionMath.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"

ENGINE_TYPE(PelkPlayset::Core::Grabbable, "PelkPlayset.Core.Grabbable") {
    type.Base<Engine::Behaviour>();
}

namespace PelkPlayset::Core {

using Engine::Vector2;
using Engine::Vector3;

Vector2 Grabbable::Position() const {
    return MotionMath::Flat(Transform()->Position());
}

Vector2 Grabbable::TouchPosition() const {
    if (!IsGrabbed()) return Position();
    const Vector2 screen = m_Touch->Position();
    return MotionMath::Flat(m_Camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f)));
}

Vector2 Grabbable::GrabOffset() const {
    return MotionMath::Flat(Transform()->TransformVector(Vector3(m_LocalGrabOffset.x, m_LocalGrabOffset.y, 0.0f)));
}

void Grabbable::SetGrabOffset(Vector2 offset) {
    m_LocalGrabOffset = MotionMath::Flat(Transform()->InverseTransformVector(Vector3(offset.x, offset.y, 0.0f)));
}

void Grabbable::Grab(Engine::Camera* camera, PelkTouch::TouchPtr touch) {
    if (!IsActiveAndEnabled()) return;
    m_Touch = std::move(touch);
    m_Camera = camera;
    // Touch and camera must be set by now, since TouchPosition falls back to Position while
    // nothing is grabbed and the offset would come out zero. With the object at (2, 1) and the
    // finger at (2.5, 1), the world offset is (0.5, 0).
    SetGrabOffset(TouchPosition() - Position());
    // A copy: a handler may grab again or let go while the event runs.
    PelkTouch::TouchPtr grabbing = m_Touch;
    m_OnGrab.Raise(this, grabbing);
}

void Grabbable::Release(const PelkTouch::TouchPtr& touch) {
    if (!IsGrabbed() || touch != m_Touch) return;
    PelkTouch::TouchPtr released = std::move(m_Touch); // the argument may be m_Touch itself
    m_Camera = nullptr;
    m_LocalGrabOffset = Vector2::Zero();
    m_OnRelease.Raise(this, released);
}

void Grabbable::OnDisable() {
    Release(m_Touch);
}

} // namespace PelkPlayset::Core
