/*
 * Moves a transform on two sine waves, one for its height and one for its z angle, both multiplied
 * by one springing amplitude. Start records the rest position that the bob is added to. Update
 * then measures the speed, drives AmpScale towards its target, advances ActiveTime and writes both
 * values. The Declare helpers let the owner's registration reach the private fields.
 */
#pragma once

#include "src/family/shared/Sinusoid.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector3.h"

#include <cmath>

namespace Family {

// Sways the object about z and bobs it up and down on sine waves whose strength grows with its sideways speed
// (up to MaxVelocityAmpScale times), springing back towards 1 when it is still. Owner is the app's component.
template <class Owner> class SwayAndBob : public Engine::Behaviour {
public:
    using SinusoidParams = Sinusoid<Owner>;

    // The editor reset.
    void Reset() {
        // A fresh object supplies the values, so the member initializers stay the one place for
        // defaults. The running state, such as ActiveTime and AmpScale, is left alone.
        const SwayAndBob initial;
        m_RotationSine = initial.m_RotationSine;
        m_BobSine = initial.m_BobSine;
        m_MaxVelocityAmpScale = initial.m_MaxVelocityAmpScale;
        m_MaxVelocity = initial.m_MaxVelocity;
    }

    const SinusoidParams& RotationSine() const { return m_RotationSine; }
    void SetRotationSine(const SinusoidParams& sine) { m_RotationSine = sine; }
    const SinusoidParams& BobSine() const { return m_BobSine; }
    void SetBobSine(const SinusoidParams& sine) { m_BobSine = sine; }
    float MaxVelocityAmpScale() const { return m_MaxVelocityAmpScale; }
    void SetMaxVelocityAmpScale(float scale) { m_MaxVelocityAmpScale = scale; }
    float MaxVelocity() const { return m_MaxVelocity; }
    void SetMaxVelocity(float velocity) { m_MaxVelocity = velocity; }

    // Reads the whole local y, base included: with a base y of 1, SetBob(0.05f) makes this return
    // 1.05.
    float Bob() const { return GetTransform()->LocalPosition().y; }
    // Adds to the recorded base, not to the current position, so the offsets do not pile up. It
    // also sets local x and z back to the base each time, so lasting movement has to come from a
    // parent.
    void SetBob(float value) { GetTransform()->SetLocalPosition(BaseBobPosition + Engine::Vector3(0.0f, value, 0.0f)); }
    float Angle() const { return GetTransform()->LocalEulerAngles().z; }
    void SetAngle(float angle) {
        Engine::Vector3 euler = GetTransform()->LocalEulerAngles();
        euler.z = angle;
        GetTransform()->SetLocalEulerAngles(euler);
    }

    // The summed frame time, used as t by both waves.
    float ActiveTime = 0.0f;
    float AmpScale = 1.0f;
    // Change of AmpScale per second, carried from frame to frame as the spring's momentum.
    float AmpScaleVelocity = 0.0f;
    Engine::Vector3 BaseBobPosition;
    // World position at the last measured frame, whereas BaseBobPosition is local.
    Engine::Vector3 LastPosition;

    template <class Builder> static void DeclareFields(Builder& type) {
        type.Field("m_RotationSine", &SwayAndBob::m_RotationSine)
            .Field("m_BobSine", &SwayAndBob::m_BobSine)
            .Field("m_MaxVelocityAmpScale", &SwayAndBob::m_MaxVelocityAmpScale)
            .Field("m_MaxVelocity", &SwayAndBob::m_MaxVelocity);
    }

    template <class Builder> static void DeclareSinusoid(Builder& type) {
        type.Field("Amplitude", &SinusoidParams::Amplitude)
            .Field("Frequency", &SinusoidParams::Frequency)
            .Field("Phase", &SinusoidParams::Phase);
    }

protected:
    void Start() override {
        AmpScale = 1.0f;
        // Has to be recorded before the first SetBob, which moves the object away from its rest
        // position.
        BaseBobPosition = GetTransform()->LocalPosition();
    }

    void Update() override {
        const float dt = Engine::Time::DeltaTime();
        // A frame without time (a paused clock) has no speed to measure.
        if (m_MaxVelocity > 0.0f && m_MaxVelocityAmpScale > 0.0f && dt > 0.0f) {
            Engine::Transform* transform = GetTransform();
            const Engine::Vector3 position = transform->Position();
            // Turned into the object's own axes, so that x is its sideways speed whichever way it
            // faces.
            const Engine::Vector3 velocity = transform->InverseTransformDirection((position - LastPosition) / dt);
            LastPosition = position;
            // With the defaults, a sideways speed of 0.5 gives the factor 3 x 0.5 / 2 = 0.75 and
            // the target 1 + 0.75 x 2 = 2.5. At rest the target is 1.
            const float target = Engine::Mathf::Lerp(1.0f, m_MaxVelocityAmpScale,
                                                     m_MaxVelocityAmpScale * std::fabs(velocity.x) / m_MaxVelocity);
            // The pull grows with the distance to the target: a gap of 1.5 over 0.02 seconds adds
            // 0.9 to the velocity. The momentum can carry AmpScale past the target before it
            // settles.
            AmpScaleVelocity += (target - AmpScale) * dt * 30.0f;
            // Damping is set per sixtieth of a second and raised to the frame's length, so it does
            // not depend on the frame rate: a frame of 1/30 second multiplies by 0.96875 squared,
            // about 0.938.
            AmpScaleVelocity *= std::pow(0.96875f, dt * 60.0f);
            AmpScale += AmpScaleVelocity * dt;
        }
        // Outside the check above, so the waves go on with the last AmpScale when either maximum
        // is zero or less.
        ActiveTime += dt;
        SetBob(AmpScale * m_BobSine.Evaluate(ActiveTime));
        SetAngle(AmpScale * m_RotationSine.Evaluate(ActiveTime));
    }

private:
    // At an AmpScale of 1 these defaults swing the angle by 3 either way once in 5 seconds (1 /
    // 0.2), and the height by 0.05 once in 2 seconds (1 / 0.5).
    SinusoidParams m_RotationSine{3.0f, 0.2f, 0.0f};
    SinusoidParams m_BobSine{0.05f, 0.5f, 0.0f};
    float m_MaxVelocityAmpScale = 3.0f;
    float m_MaxVelocity = 2.0f;
};

} // namespace Family
