#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkMesh {
class MeshAnimator;
}

namespace Aerivo::Flying {

class PlaneController;

// The plane's propeller (the name is spelled so): drives its looping animation by hand, fast under throttle, half
// as fast while the plane rolls without it, and spinning down when it stands. Without a plane or an animation it
// switches itself off.
class Propellor : public Engine::Behaviour {
public:
    PelkMesh::MeshAnimator* Animator() const { return m_Animator.Get(); }
    PlaneController* Plane() const { return m_Plane.Get(); }
    float SpeedScale() const { return m_SpeedScale; }
    // 1 under throttle, 0.5 moving without it, falling toward 0 when still.
    float SpeedPercent() const { return m_SpeedPercent; }
    // Where in its loop the animation stands, in [0, 1).
    float AnimationLoopPercent() const { return m_AnimationLoopPercent; }

protected:
    void Start() override;
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(Propellor);

    // Animation loops per second at full speed.
    float m_SpeedScale = 10.0f;
    Engine::Ref<PelkMesh::MeshAnimator> m_Animator;
    Engine::Ref<PlaneController> m_Plane;
    float m_SpeedPercent = 0.0f;
    float m_AnimationLoopPercent = 0.0f;
};

} // namespace Aerivo::Flying
