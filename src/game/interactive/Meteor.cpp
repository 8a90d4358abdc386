/*
 * Times the fall of an object to the plane's arrival and makes it dwindle away on the way down.
 * OnTravelSpawned moves the spawn point up the fall line and gives the body its velocity; Start
 * then records the scale and altitude that Update uses as its reference for turning, shrinking and
 * finally destroying the object. The rigidbody does the moving, so Update never advances the
 * position itself. PreShift and PostShift work as a pair through m_PreShiftPosition.
 */
#include "src/game/interactive/Meteor.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/PlaneContact.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentTrigger.h"
#include "src/game/terrain/WorldController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>

ENGINE_TYPE(Aerivo::Interactive::Meteor, "Aerivo.Interactive.Meteor") {
    type.Base<Engine::Behaviour>().Field("m_Speed", &Self::m_Speed);
}

namespace Aerivo::Interactive {

using Engine::Vector2;
using Engine::Vector3;

Engine::Rigidbody2D* Meteor::Rigidbody() {
    if (!m_Rigidbody) m_Rigidbody = GetComponent<Engine::Rigidbody2D>();
    return m_Rigidbody.Get();
}

Engine::Transform* Meteor::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

float Meteor::GroundLevel() const {
    const Terrain::WorldController* world = Terrain::WorldController::Current();
    return world ? world->GroundLevel() : 0.0f;
}

float Meteor::Altitude() {
    return Transform()->Position().y - GroundLevel();
}

Vector3 Meteor::Scale() {
    return Transform()->LocalScale();
}

void Meteor::SetScale(const Vector3& scale) {
    Transform()->SetLocalScale(scale);
}

// Takes the speed from a default-built Meteor, so the default is kept in one place, the member
// initializer. A kinematic body is not accelerated by gravity, which keeps the fall at the
// velocity it was given.
void Meteor::Reset() {
    const Meteor initial;
    m_Speed = initial.m_Speed;
    if (Engine::Rigidbody2D* body = Rigidbody()) body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
}

void Meteor::OnTravelSpawned(Flying::TravelSpawnController*, Flying::TravelSpawnConfig*) {
    Engine::Transform* transform = Transform();
    Engine::Transform* top = transform->Root();
    if (top != transform) transform->SetParent(top, true);
    Flying::PlaneController* plane = Flying::PlaneController::Current();
    if (!plane) return;
    const Vector3 position = transform->Position();
    const float distance = (Vector2(position.x, position.y) - plane->Position()).Magnitude();
    // The floor keeps the division below finite when the plane stands still.
    const float planeSpeed = std::max(plane->ActualVelocity().Magnitude(), MinPlaneSpeed);
    // Normalizing makes the lean change only the direction: the body still moves at exactly
    // m_Speed. At distance 40, plane speed 20 and m_Speed 10 the plane needs 2 seconds, so the
    // meteor starts 20 units back up this line.
    const Vector2 direction = Vector2(Engine::Random::Range(-MaxLean, MaxLean), 1.0f).Normalized();
    // As far back up the line as it falls while the plane covers the distance.
    const Vector2 back = direction * (distance / planeSpeed * m_Speed);
    transform->SetPosition(position + Vector3(back.x, back.y, 0.0f));
    if (Engine::Rigidbody2D* body = Rigidbody()) body->SetVelocity(direction * -m_Speed);
}

// Has to run after the spawn step has moved the object, since the altitude stored here is the one
// at which the meteor counts as full size.
void Meteor::Start() {
    m_InitialScale = Scale();
    m_InitialAltitude = Altitude();
    // One placed by hand falls straight down.
    Engine::Rigidbody2D* body = Rigidbody();
    if (body && body->Velocity() == Vector2()) body->SetVelocity(Vector2(0.0f, -m_Speed));
}

void Meteor::Update() {
    if (Engine::Rigidbody2D* body = Rigidbody()) {
        const Vector2 velocity = body->Velocity();
        Transform()->SetUp(Vector3(-velocity.x, -velocity.y, 0.0f));
    }
    // The lower bound is the ground level itself although the altitude already counts from it: the meteor is gone
    // at twice the ground level's height.
    const float t = Engine::Mathf::InverseLerp(GroundLevel(), m_InitialAltitude, Altitude());
    // Scales the stored first size, not the current one, so the shrinking does not compound from
    // frame to frame. With the ground at 0 and a first altitude of 200, altitude 50 gives a
    // quarter of the size, and below 2 the object is destroyed.
    SetScale(m_InitialScale * t);
    if (t < VanishScale) Destroy(GetGameObject());
}

void Meteor::OnTriggerEnter2D(Engine::Collider2D* other) {
    Flying::PlaneController* plane = PlaneContact::AnyCollider(other);
    if (!plane) return;
    // The passenger reaction comes from the moment's info, so without a trigger on this object or
    // below it the hit has no effect at all.
    auto* trigger = GetComponentInChildren<Moments::MomentTrigger>();
    if (!trigger) return;
    trigger->SaveMoment();
    if (const Moments::MomentInfo* info = trigger->GetMomentInfo().get())
        plane->DoPassengerReaction(info->PassengerReaction(), false);
}

void Meteor::PreShift() {
    const Vector3 position = Transform()->Position();
    m_PreShiftPosition = Vector2(position.x, position.y);
}

void Meteor::PostShift() {
    const Vector3 position = Transform()->Position();
    Shift(Vector2(position.x, position.y) - m_PreShiftPosition);
}

void Meteor::Shift(Vector2 delta) {
    Transform()->Translate(Vector3(delta.x, delta.y, 0.0f), Engine::Transform::Space::World);
}

} // namespace Aerivo::Interactive
