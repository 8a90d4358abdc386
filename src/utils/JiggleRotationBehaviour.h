#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace PelkUtils {

// A short wobble of constant amplitude of the object's z rotation: Oscillations half-swings of SwingAngle
// degrees each way over Duration seconds, then back to the start angle.
class JiggleRotationBehaviour : public Engine::Behaviour {
public:
    virtual float Duration() const { return m_Duration; }
    virtual bool IsJiggling() const { return m_IsJiggling; }
    virtual void SetIsJiggling(bool jiggling) { m_IsJiggling = jiggling; }
    virtual int Oscillations() const { return m_Oscillations; }
    // The local Euler z angle; setting it keeps x and y.
    virtual float Rotation() const;
    virtual void SetRotation(float degrees);
    virtual float SwingAngle() const { return m_SwingAngle; }
    virtual Engine::Transform* Transform() const { return GetTransform(); }
    // Starts a wobble unless one runs.
    virtual void Trigger();
    // Ends a running wobble at once, back at its start angle.
    virtual void Stop();
    // Back to the authored defaults.
    virtual void Reset();

    void SetDuration(float seconds) { m_Duration = seconds; }
    void SetSwingAngle(float degrees) { m_SwingAngle = degrees; }
    void SetOscillations(int count) { m_Oscillations = count; }
    float JiggleStartRotation() const { return m_JiggleStartRotation; }

protected:
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(JiggleRotationBehaviour);

    Engine::Routine Jiggle();

    float m_Duration = 0.75f;
    float m_SwingAngle = 5.0f;
    int m_Oscillations = 6;
    bool m_IsJiggling = false;
    float m_JiggleStartRotation = 0.0f;
};

} // namespace PelkUtils
