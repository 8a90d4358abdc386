#pragma once

#include "src/game/flying/LandingGearState.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class MeshRenderer;
class Transform;
} // namespace Engine

namespace Aerivo::Flying {

class PlaneController;

// One leg of a plane's landing gear: swings about its local z between its down and up angles. A raised leg hides
// once it is up; a lowered one keeps following the plane (its side in depth, drawn except while the plane rolls).
// The plane raises and lowers all legs together.
class LandingGear : public Engine::Behaviour {
public:
    // Degrees within which the leg counts as at its target, and almost there.
    static constexpr float AtTargetTolerance = 0.1f;
    static constexpr float AlmostAtTargetTolerance = 5.0f;

    // The local Euler z; setting it keeps local x and y.
    virtual float Angle();
    virtual void SetAngle(float degrees);
    virtual float AngleDown() const { return m_AngleDown; }
    virtual void SetAngleDown(float degrees) { m_AngleDown = degrees; }
    virtual float AngleUp() const { return m_AngleUp; }
    virtual void SetAngleUp(float degrees) { m_AngleUp = degrees; }
    float TargetAngle() const { return m_TargetAngle; }
    virtual bool IsAtTargetAngle();
    virtual bool IsAlmostAtTargetAngle();
    virtual bool IsAlmostDown();
    virtual bool IsCompletelyDown();
    virtual bool IsCompletelyUp();
    // The first mesh renderer in the children, found when first needed.
    virtual Engine::MeshRenderer* MeshRenderer();
    // The first plane among the parents, found when first needed.
    virtual PlaneController* Plane();
    virtual float RotationResponse() const { return m_RotationResponse; }
    virtual LandingGearState State() const { return m_State; }
    virtual void SetState(LandingGearState state);
    virtual Engine::Transform* Transform();
    virtual void Raise() { SetState(LandingGearState::Up); }
    virtual void Lower() { SetState(LandingGearState::Down); }
    // The leg stays on the plane's near side: local z is |z|, negated while the plane has rolled.
    virtual void UpdatePosition();
    // The authoring defaults.
    virtual void Reset();

protected:
    void Start() override;
    virtual void OnStateWillChange(LandingGearState oldState, LandingGearState newState);
    virtual void OnStateDidChange(LandingGearState oldState, LandingGearState newState);
    // Stops the running swing and starts a new one.
    virtual void StartUpdateCoroutine();
    virtual Engine::Routine UpdateAsync();

private:
    ENGINE_TYPE_ACCESS(LandingGear);

    void SetRendererEnabled(bool enabled);

    float m_AngleUp = 90.0f;
    float m_AngleDown = 0.0f;
    float m_RotationResponse = 0.2f;
    Engine::Ref<Engine::MeshRenderer> m_MeshRenderer;
    Engine::Ref<PlaneController> m_Plane;
    float m_RotationalVelocity = 0.0f;
    LandingGearState m_State = LandingGearState::Unknown;
    Engine::Ref<Engine::Transform> m_Transform;
    float m_TargetAngle = 0.0f;
};

} // namespace Aerivo::Flying
