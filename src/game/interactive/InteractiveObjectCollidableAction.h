#pragma once

#include "src/game/interactive/IInteractiveObjectAction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class CircleCollider2D;
class Transform;
} // namespace Engine

namespace Aerivo::Interactive {

class InteractiveObjectRotateOnCollision;

// A loose object with a velocity of its own: the plane's start pushes it straight away from the plane, it drifts and
// slows every frame, and when its circle overlaps another collidable's the two trade momentum and are pushed apart.
class InteractiveObjectCollidableAction : public Engine::Behaviour, public IInteractiveObjectAction {
public:
    // The share of the velocity kept each frame (the authored value is the share lost).
    float Damper() const { return 1.0f - m_Damper; }
    void SetDamper(float lostPerFrame) { m_Damper = lostPerFrame; }
    Engine::Transform* Transform();
    // The authored circle, else the one on this object.
    Engine::CircleCollider2D* Collider();
    void SetCollider(Engine::CircleCollider2D* collider);
    // The authored spinner, else the one on this object.
    InteractiveObjectRotateOnCollision* RotateOnColl();
    Engine::Vector3 Velocity() const { return m_Velocity; }
    void SetVelocity(const Engine::Vector3& velocity) { m_Velocity = velocity; }

    void Execute() override {}
    // Pushes the object away from the plane's centre by the current plane's speed.
    void Execute(Flying::PlaneController* planeController) override;

    // Resolves a contact with the overlapping neighbour, this object being A and the neighbour B.
    void ResolveCollision(InteractiveObjectCollidableAction* other);
    // The first other collidable whose collider overlaps this object's circle; none without a circle.
    InteractiveObjectCollidableAction* FindNeighbour();

protected:
    void Update() override;
    // After every object moved in the frame.
    void LateUpdate() override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectCollidableAction);

    float Radius();

    float m_Damper = 0.1f;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<Engine::CircleCollider2D> m_Collider;
    Engine::Ref<InteractiveObjectRotateOnCollision> m_RotateOnColl;
    Engine::Vector3 m_Velocity;
};

} // namespace Aerivo::Interactive
