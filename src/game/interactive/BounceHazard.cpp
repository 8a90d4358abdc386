/*
 * Drives a falling object that bounces off the plane. OnTravelSpawned lifts it and starts its fall
 * so that it meets the plane's path; Start gives a fall speed to a body that is still at rest and
 * adds spin. It falls without added gravity until OnTriggerEnter2D registers the first contact,
 * mirrors its velocity and sets off the bounce, sound and moment. From then on Update adds gravity
 * and limits the speed.
 */
#include "src/game/interactive/BounceHazard.h"

#include "src/audio/AudioSet.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/PlaneContact.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentTrigger.h"
#include "src/game/terrain/WorldController.h"
#include "src/utils/BounceScaleBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

ENGINE_TYPE(Aerivo::Interactive::BounceHazard, "Aerivo.Interactive.BounceHazard") {
    type.Base<Engine::Behaviour>()
        .Field("m_Speed", &Self::m_Speed)
        .Field("m_MaxSpeed", &Self::m_MaxSpeed)
        .Field("m_DisableDuration", &Self::m_DisableDuration)
        .Field("m_Audio", &Self::m_Audio)
        .Field("m_Bounce", &Self::m_Bounce)
        .Field("m_Rigidbody", &Self::m_Rigidbody);
}

namespace Aerivo::Interactive {

PelkAudio::AudioSet* BounceHazard::Audio() {
    if (!m_Audio) m_Audio = GetComponentInChildren<PelkAudio::AudioSet>(true);
    return m_Audio.Get();
}

PelkUtils::BounceScaleBehaviour* BounceHazard::Bounce() {
    if (m_Bounce) return m_Bounce.Get();
    m_Bounce = GetComponentInChildren<PelkUtils::BounceScaleBehaviour>(true);
    if (!m_Bounce) {
        auto* renderer = GetComponentInChildren<Engine::MeshRenderer>(true);
        // The effect goes on the object that carries the first mesh renderer found, or on this
        // object if there is none. The values below apply only to a behaviour added here, not to
        // one that was found or assigned.
        Engine::GameObject* host = renderer ? renderer->GetGameObject() : GetGameObject();
        auto* bounce = host->AddComponent<PelkUtils::BounceScaleBehaviour>();
        bounce->AmplitudeInPercent = 30.0f;
        bounce->DurationInFrames = 60;
        bounce->Damping = 0.15f;
        bounce->Strength = 0.15f;
        m_Bounce = bounce;
    }
    return m_Bounce.Get();
}

Engine::Rigidbody2D* BounceHazard::Rigidbody() {
    if (!m_Rigidbody) m_Rigidbody = GetComponent<Engine::Rigidbody2D>();
    return m_Rigidbody.Get();
}

Engine::Transform* BounceHazard::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

float BounceHazard::GroundLevel() {
    Terrain::WorldController* world = Terrain::WorldController::Current();
    return world ? world->GroundLevel() : 0.0f;
}

float BounceHazard::Altitude() {
    return Transform()->Position().y - GroundLevel();
}

void BounceHazard::OnTravelSpawned(Flying::TravelSpawnController*, Flying::TravelSpawnConfig*) {
    Engine::Transform* transform = Transform();
    // Attaches it directly to the topmost transform, away from any parents in between. If it is
    // the topmost one itself it is left alone, as it cannot be its own parent.
    if (Engine::Transform* root = transform->Root(); root != transform) transform->SetParent(root, true);
    Flying::PlaneController* plane = Flying::PlaneController::Current();
    // Without a plane there is no arrival to time: it stays at its height, and Start supplies the
    // fall speed if the body is at rest.
    if (!plane) return;
    // The lower limit avoids a division by zero for a plane that stands still.
    const float speed = std::max(plane->ActualVelocity().Magnitude(), 0.01f);
    const Engine::Vector3 planePosition = plane->GetTransform()->Position();
    const Engine::Vector3 position = transform->Position();
    // Distance over plane speed is the time to arrival: 30 units at speed 10 take 3 s, so with
    // m_Speed 4 the object is raised by 12.
    const float distance = Engine::Vector2(position.x - planePosition.x, position.y - planePosition.y).Magnitude();
    // Falling at Speed it is back at this height about when the plane, at its present speed, gets here.
    transform->SetPosition(position + Engine::Vector3(0.0f, distance / speed * m_Speed, 0.0f));
    if (Engine::Rigidbody2D* body = Rigidbody()) body->SetVelocity(Engine::Vector2(0.0f, -m_Speed));
}

void BounceHazard::PreShift() {
    const Engine::Vector3 position = Transform()->Position();
    m_PreShiftPosition = Engine::Vector2(position.x, position.y);
}

void BounceHazard::PostShift() {
    const Engine::Vector3 position = Transform()->Position();
    Shift(Engine::Vector2(position.x, position.y) - m_PreShiftPosition);
}

void BounceHazard::Shift(Engine::Vector2 delta) {
    Engine::Transform* transform = Transform();
    transform->SetPosition(transform->Position() + Engine::Vector3(delta.x, delta.y, 0.0f));
}

void BounceHazard::Start() {
    Engine::Rigidbody2D* body = Rigidbody();
    if (!body) return;
    // Only a body exactly at rest gets the default fall; a velocity set earlier, as by
    // OnTravelSpawned, is kept.
    if (body->Velocity().SqrMagnitude() == 0.0f) body->SetVelocity(Engine::Vector2(0.0f, -m_Speed));
    body->SetAngularVelocity(20.0f + 20.0f * Engine::Random::Value());
}

void BounceHazard::Update() {
    Engine::Rigidbody2D* body = Rigidbody();
    // Before the first contact the velocity is not changed here, because the lift in
    // OnTravelSpawned counts on a constant fall speed.
    if (m_HasContactedPlane && body) {
        Engine::Vector2 velocity =
            body->Velocity() + Engine::Physics2D::Gravity() * (body->GravityScale() * Engine::Time::DeltaTime());
        // A limit of zero or less means no limit. With a limit of 12, a velocity of (9, -12),
        // length 15, becomes (7.2, -9.6).
        if (m_MaxSpeed > 0.0f) velocity = Engine::Vector2::ClampMagnitude(velocity, m_MaxSpeed);
        body->SetVelocity(velocity);
    }
    if (Altitude() < GroundLevel() - RemoveBelowGround) Engine::Object::Destroy(GetGameObject());
}

void BounceHazard::OnTriggerEnter2D(Engine::Collider2D* other) {
    // After a contact further triggers are ignored for m_DisableDuration, so that overlapping
    // colliders do not mirror the velocity again and repeat the effects.
    if (m_NoTriggerUntil > Engine::Time::Time()) return;
    Flying::PlaneController* plane = PlaneContact::AnyCollider(other);
    if (!plane) return;
    m_HasContactedPlane = true;

    if (Engine::Rigidbody2D* body = Rigidbody()) {
        const Engine::Vector3 own = Transform()->Position();
        const Engine::Vector3 planePosition = plane->GetTransform()->Position();
        const Engine::Vector2 n(own.x - planePosition.x, own.y - planePosition.y);
        const Engine::Vector2 velocity = body->Velocity();
        // The bounce is worked out as seen from the plane, whose own velocity is not changed. With
        // n (2, 0), own velocity (0, -4) and plane velocity (10, 0), relative is (-10, -4) and the
        // new velocity (20, -4): closing in at 10 becomes moving away at 10.
        const Engine::Vector2 relative = velocity - plane->ActualVelocity();
        // Dividing by the squared length makes up for n not being a unit vector, so no square root
        // is needed.
        const float lengthSquared = n.SqrMagnitude();
        // Centres that coincide give no contact direction: the velocity is kept rather than turned into NaN.
        if (lengthSquared > 0.0f)
            body->SetVelocity(velocity - n * (2.0f * Engine::Vector2::Dot(relative, n) / lengthSquared));
    }

    if (PelkUtils::BounceScaleBehaviour* bounce = Bounce()) bounce->Trigger();
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play("Bounce");
    // The moment is optional. If it has no info, the passengers are still asked to react, with
    // Unknown.
    if (auto* moment = GetComponent<Moments::MomentTrigger>()) {
        moment->SaveMoment();
        const Flying::PassengerReaction reaction =
            moment->GetMomentInfo() ? moment->GetMomentInfo()->PassengerReaction() : Flying::PassengerReaction::Unknown;
        plane->DoPassengerReaction(reaction, false);
    }
    // Only a contact with the plane gets this far, so touching anything else does not start the
    // pause.
    m_NoTriggerUntil = Engine::Time::Time() + m_DisableDuration;
}

} // namespace Aerivo::Interactive
