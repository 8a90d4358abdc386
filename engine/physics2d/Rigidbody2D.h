#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/physics2d/ForceMode2D.h"
#include "engine/physics2d/PhysicsHandle.h"
#include "engine/physics2d/RigidbodyConstraints2D.h"
#include "engine/physics2d/RigidbodyType2D.h"

namespace Engine {

// A 2D body for the colliders on its object and its children. It exists in the simulation while it is
// enabled on an active object and simulated. Every fixed step the body first takes its transform's
// placement when the transform was moved (a teleport), then steps; dynamic and moving kinematic bodies
// then write their transforms (x, y and the rotation about z). Angles are degrees.
class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other) = default;
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return m_BodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return m_BodyType == RigidbodyType2D::Kinematic; }

    // The body's placement (its transform's before the body exists). Setting moves body and transform.
    Vector2 Position() const;
    void SetPosition(const Vector2& position);
    float Rotation() const;
    void SetRotation(float degrees);
    // Moves a kinematic (or dynamic) body to the place during the next step, sweeping through what lies
    // between, so contacts are found on the way.
    void MovePosition(const Vector2& position);
    void MoveRotation(float degrees);

    Vector2 Velocity() const;
    void SetVelocity(const Vector2& velocity);
    // Degrees per second, counter-clockwise positive.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    float GravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale);
    // The mass of a dynamic body, whatever its colliders' sizes; must be above 0 (refused, logged).
    float Mass() const { return m_Mass; }
    void SetMass(float mass);
    // Linear and angular damping; negative values are refused (logged).
    float Drag() const { return m_Drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints2D Constraints() const { return m_Constraints; }
    void SetConstraints(RigidbodyConstraints2D constraints);
    // A body that is not simulated takes no part in contacts or queries, and keeps its place.
    bool Simulated() const { return m_Simulated; }
    void SetSimulated(bool simulated);
    // A dynamic body that comes to rest sleeps until something wakes it; with sleeping off it never does.
    bool SleepingAllowed() const { return m_SleepingAllowed; }
    void SetSleepingAllowed(bool allowed);
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();

    // Colliders attached to this body now.
    int AttachedColliderCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ENGINE_TYPE_ACCESS(Rigidbody2D);
    friend class Physics2DWorld;
    PhysicsHandle m_Handle;
    RigidbodyType2D m_BodyType = RigidbodyType2D::Dynamic;
    Vector2 m_Velocity;
    float m_AngularVelocity = 0.0f;
    float m_GravityScale = 1.0f;
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    RigidbodyConstraints2D m_Constraints = RigidbodyConstraints2D::None;
    bool m_Simulated = true;
    bool m_SleepingAllowed = true;
    bool m_HasMovePosition = false;
    bool m_HasMoveRotation = false;
    Vector2 m_MovePosition;
    float m_MoveRotation = 0.0f;
};

} // namespace Engine
