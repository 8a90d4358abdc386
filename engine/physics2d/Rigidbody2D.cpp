/*
 * Holds a body's settings and passes them to the Box2D body that Physics2DWorld looks up for it. A
 * setting is stored in its field first and, when the handle is not 0, applied by the world.
 * Velocity and placement are read from the live body if there is one, otherwise from the stored
 * field or the transform. Enabling, disabling and destroying are handed to the world. Angles are
 * degrees here and radians in Box2D, so they are converted at each crossing.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Physics2DWorld.h"

#include <box2d/box2d.h>

#include <cmath>

namespace Engine {

namespace {

Physics2DWorld& World() {
    return Runtime::Current().GetSubsystem<Physics2DWorld>();
}

// Null when there is no current runtime, no physics world, or no body for this component. Getters
// then use their fallback, and calls such as AddForce or Sleep do nothing.
b2Body* BodyOf(const Rigidbody2D* rigidbody) {
    Runtime* runtime = Runtime::CurrentOrNull();
    Physics2DWorld* world = runtime ? runtime->FindSubsystem<Physics2DWorld>() : nullptr;
    return world ? world->BodyOf(rigidbody) : nullptr;
}

bool Finite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

Rigidbody2D::~Rigidbody2D() {
    if (m_Handle.value == 0) return;
    // The component may outlive the runtime or the world, so both are looked up in the way that
    // can return null.
    if (Runtime* runtime = Runtime::CurrentOrNull())
        if (auto* world = runtime->FindSubsystem<Physics2DWorld>()) world->ForgetBody(m_Handle.value);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (m_BodyType == type) return;
    m_BodyType = type;
    if (m_Handle.value) World().ApplyBodySettings(this);
}

Vector2 Rigidbody2D::Position() const {
    if (const b2Body* body = BodyOf(this)) return {body->GetPosition().x, body->GetPosition().y};
    const Vector3 p = GetTransform()->Position();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(const Vector2& position) {
    // The current rotation is passed along so that only the position changes.
    World().TeleportBody(this, position, Rotation());
}

float Rigidbody2D::Rotation() const {
    if (const b2Body* body = BodyOf(this)) return body->GetAngle() * Mathf::Rad2Deg;
    // Without a body the angle is where the local x axis points in the xy plane: a quarter turn
    // gives (0, 1) and so 90. This stays within -180..180, while Box2D's angle keeps counting past
    // a full turn.
    const Vector3 right = GetTransform()->Rotation() * Vector3::Right();
    return std::atan2(right.y, right.x) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
    World().TeleportBody(this, Position(), degrees);
}

void Rigidbody2D::MovePosition(const Vector2& position) {
    // Refused before the flag is raised, so an earlier valid target stays as it was.
    if (!Finite(position)) {
        Log::Error("MovePosition needs a finite position.", this);
        return;
    }
    // Nothing moves here: the target is only recorded, and a second call replaces it. Position and
    // rotation have separate flags, so either can be requested alone.
    m_HasMovePosition = true;
    m_MovePosition = position;
    if (m_Handle.value) World().SyncEachStep(this);
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        Log::Error("MoveRotation needs a finite angle.", this);
        return;
    }
    m_HasMoveRotation = true;
    m_MoveRotation = degrees;
    if (m_Handle.value) World().SyncEachStep(this);
}

Vector2 Rigidbody2D::Velocity() const {
    if (const b2Body* body = BodyOf(this)) return {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
    return m_Velocity;
}

void Rigidbody2D::SetVelocity(const Vector2& velocity) {
    if (!Finite(velocity)) {
        Log::Error("A Rigidbody2D's velocity must be finite.", this);
        return;
    }
    // Stored even without a body, so Velocity() returns it until one exists.
    m_Velocity = velocity;
    if (b2Body* body = BodyOf(this)) body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::AngularVelocity() const {
    if (const b2Body* body = BodyOf(this)) return body->GetAngularVelocity() * Mathf::Rad2Deg;
    return m_AngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        Log::Error("A Rigidbody2D's angular velocity must be finite.", this);
        return;
    }
    m_AngularVelocity = degreesPerSecond;
    // 180 degrees per second reaches Box2D as about 3.14 radians per second.
    if (b2Body* body = BodyOf(this)) body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

// Without a body the force is dropped, not kept for later. An impulse changes the velocity at
// once, by 3 for an impulse of 6 on a mass of 2; a force acts over the next step. Box2D applies
// both to dynamic bodies only, and `true` wakes a sleeping one.
void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    b2Body* body = BodyOf(this);
    if (!body || !Finite(force)) return;
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

// The torque goes to Box2D unconverted; the degrees used for angles do not apply to it.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = BodyOf(this);
    if (!body || !std::isfinite(torque)) return;
    if (mode == ForceMode2D::Impulse)
        body->ApplyAngularImpulse(torque, true);
    else
        body->ApplyTorque(torque, true);
}

void Rigidbody2D::SetGravityScale(float scale) {
    // Zero and negative scales are accepted; only values that are not finite are refused.
    if (!std::isfinite(scale)) {
        Log::Error("A Rigidbody2D's gravity scale must be finite.", this);
        return;
    }
    m_GravityScale = scale;
    if (m_Handle.value) World().ApplyBodySettings(this);
}

void Rigidbody2D::SetMass(float mass) {
    // Written as !(mass > 0) so that NaN, which fails every comparison, is refused too; the second
    // test catches infinity.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("A Rigidbody2D's mass must be above 0.", this);
        return;
    }
    m_Mass = mass;
    if (m_Handle.value) World().ApplyBodySettings(this);
}

void Rigidbody2D::SetDrag(float drag) {
    // Zero is allowed, and NaN fails the comparison as in SetMass.
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Error("A Rigidbody2D's drag cannot be negative.", this);
        return;
    }
    m_Drag = drag;
    if (m_Handle.value) World().ApplyBodySettings(this);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Error("A Rigidbody2D's angular drag cannot be negative.", this);
        return;
    }
    m_AngularDrag = drag;
    if (m_Handle.value) World().ApplyBodySettings(this);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    m_Constraints = constraints;
    if (m_Handle.value) World().ApplyBodySettings(this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    m_Simulated = simulated;
    if (m_Handle.value) World().ApplyBodySettings(this);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
    m_SleepingAllowed = allowed;
    if (m_Handle.value) World().ApplyBodySettings(this);
}

bool Rigidbody2D::IsSleeping() const {
    const b2Body* body = BodyOf(this);
    // A static or missing body does not count as sleeping, so IsAwake() is true for both.
    return body && body->GetType() != b2_staticBody && !body->IsAwake();
}

void Rigidbody2D::Sleep() {
    // Box2D also clears the velocities and pending forces of a body put to sleep this way;
    // m_Velocity is not touched.
    if (b2Body* body = BodyOf(this)) body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (b2Body* body = BodyOf(this)) body->SetAwake(true);
}

int Rigidbody2D::AttachedColliderCount() const {
    return m_Handle.value ? World().ColliderCount(this) : 0;
}

void Rigidbody2D::OnEnable() {
    World().EnableBody(this);
}

void Rigidbody2D::OnDisable() {
    World().DisableBody(this);
}

void Rigidbody2D::OnDestroy() {
    World().ForgetBody(m_Handle.value);
}

} // namespace Engine

// Only the settings are registered. Velocities, move targets and the handle are runtime state and
// stay out of reflection.
ENGINE_TYPE(Engine::Rigidbody2D, "Engine.Rigidbody2D") {
    type.Base<Engine::Behaviour>()
        .Field("m_BodyType", &Self::m_BodyType)
        .Field("m_Mass", &Self::m_Mass)
        .Field("m_Drag", &Self::m_Drag)
        .Field("m_AngularDrag", &Self::m_AngularDrag)
        .Field("m_GravityScale", &Self::m_GravityScale)
        .Field("m_Constraints", &Self::m_Constraints)
        .Field("m_Simulated", &Self::m_Simulated)
        .Field("m_SleepingAllowed", &Self::m_SleepingAllowed);
}
