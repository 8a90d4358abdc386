#pragma once

#include "src/playset/core/DegreeOfFreedom.h"
#include "src/playset/core/IForceable.h"
#include "src/playset/core/ITorqueable.h"

#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Core {

// The rotation of a playset object about the view axis (its local z angle), integrated by the playset: an angular
// velocity in radians per step, kept in (-pi, pi], and a radial arm whose end is where linear forces act. Every
// write of the angle raises OnDidRotate, also of an equal angle.
class Rotatable : public DegreeOfFreedom, public IForceable, public ITorqueable {
public:
    Engine::EventSink<Rotatable*> OnDidRotate() { return m_OnDidRotate; }

    // The local z angle in (-180, 180]; setting keeps the x and y angles.
    float Degrees() const;
    void SetDegrees(float degrees);
    float Radians() const;
    void SetRadians(float radians);
    // The world z angle in (-180, 180].
    float GlobalDegrees() const;
    void SetGlobalDegrees(float degrees);
    // The turn by Degrees about the view axis; setting assigns the world rotation and raises nothing.
    Engine::Quaternion Rotation() const;
    void SetRotation(const Engine::Quaternion& rotation);

    // The arm's end in the object's own space. Setting a different point forgets the arm direction.
    Engine::Vector2 LocalEndPoint() const { return m_LocalEndPoint; }
    void SetLocalEndPoint(Engine::Vector2 point);
    // The arm direction, remembered from the end point; lengths set through it keep it, even a length of 0.
    Engine::Vector2 LocalRadialAxis();
    float LocalLength() const { return m_LocalEndPoint.Magnitude(); }
    void SetLocalLength(float length);
    Engine::Vector2 LocalRadialVector() const { return m_LocalEndPoint; }
    // The arm in world space (the object's own rotation and scale applied).
    Engine::Vector2 RadialVector() const;
    float Length() const { return RadialVector().Magnitude(); }
    void SetLength(float length);

    float AngularVelocity() const { return m_AngularVelocity; }
    void SetAngularVelocity(float radiansPerStep);
    // The velocity of the arm's end; setting keeps only its part across the arm.
    Engine::Vector2 LinearVelocity() const;
    void SetLinearVelocity(Engine::Vector2 velocity);

    // LinearVelocity += force / mass.
    void ApplyForce(Engine::Vector2 force) override;
    // AngularVelocity += torque / mass.
    void ApplyTorque(float torque) override;
    // One step: the angle turns by AngularVelocity.
    void ApplyVelocity();

    // The radial vector turned by +90 degrees (same length).
    static Engine::Vector2 CalculateTangentVector(Engine::Vector2 radialVector);
    static Engine::Vector2 CalculateLinearVelocity(Engine::Vector2 radialVector, float angularVelocity);
    // 0 for an arm of length 0; the velocity's part along the arm is lost.
    static float CalculateAngularVelocity(Engine::Vector2 radialVector, Engine::Vector2 linearVelocity);
    // Into (-pi, pi].
    static float WrappedRadians(float radians);

private:
    ENGINE_TYPE_ACCESS(Rotatable);

    Engine::Event<Rotatable*> m_OnDidRotate;
    Engine::Color m_GizmoColor;
    float m_GizmoSize = 0.0f;
    Engine::Vector2 m_LocalEndPoint = Engine::Vector2::Zero();
    float m_AngularVelocity = 0.0f;
    Engine::Vector2 m_LocalRadialAxis = Engine::Vector2::Zero(); // zero until computed
};

} // namespace PelkPlayset::Core
