/*
 * Turns a transform about its z axis and keeps the angular velocity for it. The angle itself is
 * not stored: it is read from the transform on each use, so turns made elsewhere are picked up.
 * Forces are added to the velocity of the arm's end and converted back through the current world
 * arm, while torques add to the angular velocity directly. Neither moves the object; the angle
 * changes when ApplyVelocity is called after them.
 */
#include "src/playset/core/Rotatable.h"

#include "src/playset/core/MotionMath.h"
#include "src/utils/MathUtil.h"

#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

// The editor-reset values are the authoring defaults; a rotatable added in code starts at zero.
ENGINE_TYPE(PelkPlayset::Core::Rotatable, "PelkPlayset.Core.Rotatable") {
    type.Base<Engine::Behaviour>()
        .Field("m_GizmoColor", &Self::m_GizmoColor, Engine::Color(1.0f, 1.0f, 1.0f, 1.0f))
        .Field("m_GizmoSize", &Self::m_GizmoSize, 0.2f)
        .Field("m_Mass", &Self::m_Mass, 1.0f)
        .Field("m_LocalEndPoint", &Self::m_LocalEndPoint, Engine::Vector2(0.0f, 1.0f))
        .Field("m_AngularVelocity", &Self::m_AngularVelocity)
        .Field("m_LocalRadialAxis", &Self::m_LocalRadialAxis);
}

namespace PelkPlayset::Core {

using Engine::Mathf;
using Engine::Vector2;
using Engine::Vector3;
using PelkUtils::MathUtil;

namespace {
constexpr float TwoPi = 6.2831855f;
} // namespace

float Rotatable::Degrees() const {
    // Wrapping makes the angle signed, so 350 reads as -10.
    return MathUtil::WrappedAngle(Transform()->LocalEulerAngles().z);
}

void Rotatable::SetDegrees(float degrees) {
    Vector3 angles = Transform()->LocalEulerAngles();
    angles.z = degrees;
    Transform()->SetLocalEulerAngles(angles);
    m_OnDidRotate.Raise(this);
}

float Rotatable::Radians() const {
    return Degrees() * Mathf::Deg2Rad;
}

void Rotatable::SetRadians(float radians) {
    SetDegrees(radians * Mathf::Rad2Deg);
}

float Rotatable::GlobalDegrees() const {
    return MathUtil::WrappedAngle(Transform()->EulerAngles().z);
}

void Rotatable::SetGlobalDegrees(float degrees) {
    Vector3 angles = Transform()->EulerAngles();
    angles.z = degrees;
    Transform()->SetEulerAngles(angles);
    m_OnDidRotate.Raise(this);
}

Engine::Quaternion Rotatable::Rotation() const {
    return Engine::Quaternion::Euler(0.0f, 0.0f, Degrees());
}

void Rotatable::SetRotation(const Engine::Quaternion& rotation) {
    Transform()->SetRotation(rotation);
}

void Rotatable::SetLocalEndPoint(Vector2 point) {
    // Leaving early keeps the remembered direction. This matters after a length of 0: setting the
    // zero end point again must not forget where the arm pointed.
    if (point == m_LocalEndPoint) return;
    m_LocalEndPoint = point;
    m_LocalRadialAxis = Vector2::Zero();
}

Vector2 Rotatable::LocalRadialAxis() {
    if (m_LocalRadialAxis == Vector2::Zero()) m_LocalRadialAxis = m_LocalEndPoint.Normalized();
    return m_LocalRadialAxis;
}

void Rotatable::SetLocalLength(float length) {
    // The direction is fetched before the end point is overwritten. From (0, 1), a length of 0
    // gives (0, 0), and a later length of 2 still gives (0, 2).
    m_LocalEndPoint = LocalRadialAxis() * length;
}

Vector2 Rotatable::RadialVector() const {
    return MotionMath::Flat(Transform()->TransformVector({m_LocalEndPoint.x, m_LocalEndPoint.y, 0.0f}));
}

void Rotatable::SetLength(float length) {
    const Vector2 arm = LocalRadialAxis() * length;
    m_LocalEndPoint = MotionMath::Flat(Transform()->InverseTransformVector({arm.x, arm.y, 0.0f}));
}

void Rotatable::SetAngularVelocity(float radiansPerStep) {
    // A turn of more than half a circle per step becomes the equivalent shorter turn the other
    // way: 4 is stored as about -2.28.
    m_AngularVelocity = WrappedRadians(radiansPerStep);
}

Vector2 Rotatable::LinearVelocity() const {
    return CalculateLinearVelocity(RadialVector(), m_AngularVelocity);
}

void Rotatable::SetLinearVelocity(Vector2 velocity) {
    SetAngularVelocity(CalculateAngularVelocity(RadialVector(), velocity));
}

void Rotatable::ApplyForce(Vector2 force) {
    // The effect depends on the arm. With a length of 0 the conversion back yields 0, so a force
    // then clears any rotation the object had.
    SetLinearVelocity(LinearVelocity() + force / ForceMass());
}

void Rotatable::ApplyTorque(float torque) {
    // No arm is involved, so a torque also turns an object whose arm has length 0.
    SetAngularVelocity(m_AngularVelocity + torque / ForceMass());
}

void Rotatable::ApplyVelocity() {
    // The sum needs no wrapping before it is written, because Degrees wraps on reading: 170
    // degrees plus a step of 20 is written as 190 and read as -170.
    SetDegrees((Radians() + m_AngularVelocity) * Mathf::Rad2Deg);
}

Vector2 Rotatable::CalculateTangentVector(Vector2 radialVector) {
    return {-radialVector.y, radialVector.x};
}

Vector2 Rotatable::CalculateLinearVelocity(Vector2 radialVector, float angularVelocity) {
    return CalculateTangentVector(radialVector) * angularVelocity;
}

float Rotatable::CalculateAngularVelocity(Vector2 radialVector, Vector2 linearVelocity) {
    const float squaredLength = radialVector.SqrMagnitude();
    if (squaredLength == 0.0f) return 0.0f;
    // The cross product picks out the part across the arm. For arm (0, 2) and velocity (-3, 5) it
    // is 6, and 6 / 4 gives 1.5 radians; converting back gives (-3, 0), without the 5 along the
    // arm.
    return (radialVector.x * linearVelocity.y - radialVector.y * linearVelocity.x) / squaredLength;
}

float Rotatable::WrappedRadians(float radians) {
    return MathUtil::WrappedPeriodic(radians, TwoPi);
}

} // namespace PelkPlayset::Core
