/*
 * Moves a loose object by a velocity that plane touches and contacts with other collidables build
 * up. Execute adds a push, Update moves the object and damps the velocity, and LateUpdate looks
 * for one overlapping neighbour and resolves the contact. Resolving writes the velocity and
 * position of both objects, so either one may be changed from the other's LateUpdate.
 */
#include "src/game/interactive/InteractiveObjectCollidableAction.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/InteractiveObjectRotateOnCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"

#include <array>

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectCollidableAction,
            "Aerivo.Interactive.InteractiveObjectCollidableAction") {
    type.Base<Engine::Behaviour>()
        .Field("m_Damper", &Self::m_Damper)
        .Field("m_Collider", &Self::m_Collider)
        .Field("m_RotateOnColl", &Self::m_RotateOnColl);
}

namespace Aerivo::Interactive {

namespace {

// Dropping z before normalising keeps a difference in depth from shortening the direction within
// the plane of play.
Engine::Vector3 Flat(Engine::Vector3 v) {
    v.z = 0.0f;
    return v;
}

} // namespace

Engine::Transform* InteractiveObjectCollidableAction::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::CircleCollider2D* InteractiveObjectCollidableAction::Collider() {
    if (!m_Collider) m_Collider = GetComponent<Engine::CircleCollider2D>();
    return m_Collider.Get();
}

void InteractiveObjectCollidableAction::SetCollider(Engine::CircleCollider2D* collider) {
    // Null clears the stored circle, so the next Collider() call searches the object again.
    m_Collider = collider;
}

InteractiveObjectRotateOnCollision* InteractiveObjectCollidableAction::RotateOnColl() {
    if (!m_RotateOnColl) m_RotateOnColl = GetComponent<InteractiveObjectRotateOnCollision>();
    return m_RotateOnColl.Get();
}

float InteractiveObjectCollidableAction::Radius() {
    Engine::CircleCollider2D* collider = Collider();
    return collider ? collider->Radius() : 0.0f;
}

void InteractiveObjectCollidableAction::Execute(Flying::PlaneController* plane) {
    // Away from the plane that touched it, as hard as the flown plane goes.
    Flying::PlaneController* current = Flying::PlaneController::Current();
    if (!plane || !current) return;
    const Engine::Vector3 n = Flat(Transform()->Position() - plane->GetTransform()->Position()).Normalized();
    // Added to the present drift, so repeated touches build up. With the object at (3, 4), the
    // plane at the origin and a speed of 10, n is (0.6, 0.8) and the push is (6, 8).
    m_Velocity += n * current->ActualVelocity().Magnitude();
}

void InteractiveObjectCollidableAction::Update() {
    Engine::Transform* transform = Transform();
    // Moves by the velocity as it stood before this frame's loss: with a damper of 0.1, a speed of
    // 10 is used in full here and is 9 in the next frame, then 8.1.
    transform->SetPosition(transform->Position() + m_Velocity * Engine::Time::DeltaTime());
    // Lost per frame, not per second.
    m_Velocity *= 1.0f - m_Damper;
}

void InteractiveObjectCollidableAction::LateUpdate() {
    // At most one contact is resolved per call; other neighbours wait for a later frame.
    if (InteractiveObjectCollidableAction* other = FindNeighbour()) ResolveCollision(other);
}

InteractiveObjectCollidableAction* InteractiveObjectCollidableAction::FindNeighbour() {
    Engine::CircleCollider2D* own = Collider();
    if (!own || !own->IsActiveAndEnabled()) return nullptr;
    const Engine::Vector3 position = Transform()->Position();
    std::array<Engine::Collider2D*, 8> hits{};
    const int count = Engine::Physics2D::OverlapCircleNonAlloc(Engine::Vector2(position.x, position.y), own->Radius(),
                                                               hits, Engine::Physics2D::AllLayers);
    for (int i = 0; i < count; ++i) {
        Engine::Collider2D* hit = hits[static_cast<size_t>(i)];
        if (!hit || hit == own || hit->GetGameObject() == GetGameObject()) continue;
        auto* other = hit->GetComponent<InteractiveObjectCollidableAction>();
        // The hit must be the very circle the other collidable uses, because Radius() measures
        // that one; a different collider on the same object does not count.
        if (other && other != this && other->Collider() == hit) return other;
    }
    return nullptr;
}

// The direction n points from B to A. With n = (1, 0), A at rest and B moving at (4, 0), A becomes
// 2, B 2, A 3 and B 0.5 along x, so swapping any of the four steps changes the outcome.
void InteractiveObjectCollidableAction::ResolveCollision(InteractiveObjectCollidableAction* other) {
    InteractiveObjectCollidableAction& a = *this;
    InteractiveObjectCollidableAction& b = *other;
    const Engine::Vector3 bPosition = b.Transform()->Position();
    const Engine::Vector3 n = Flat(a.Transform()->Position() - bPosition).Normalized();
    // Each step reads the velocities as the steps before it left them.
    a.m_Velocity += n * (b.m_Velocity.Magnitude() / 2.0f);
    b.m_Velocity -= n * (b.m_Velocity.Magnitude() / 2.0f);
    a.m_Velocity += n * (a.m_Velocity.Magnitude() / 2.0f);
    b.m_Velocity -= n * (a.m_Velocity.Magnitude() / 2.0f);

    const float reach = a.Radius() + b.Radius();
    // B is the anchor: A is set at the sum of the radii from it, and B lands back where it was, up
    // to rounding. With radii 0.5 and 0.3 and B at x = 2, A goes to 2.8. As n has no z, A also
    // takes B's depth.
    const Engine::Vector3 aPosition = bPosition + n * reach;
    a.Transform()->SetPosition(aPosition);
    b.Transform()->SetPosition(aPosition - n * reach);

    // Comes after the trade, so each spinner gets half of the other object's new velocity.
    if (InteractiveObjectRotateOnCollision* spinner = a.RotateOnColl())
        spinner->ManualCollision(b.Collider(), b.m_Velocity * 0.5f);
    if (InteractiveObjectRotateOnCollision* spinner = b.RotateOnColl())
        spinner->ManualCollision(a.Collider(), a.m_Velocity * 0.5f);
}

} // namespace Aerivo::Interactive
