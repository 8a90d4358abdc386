#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace Aerivo::Flying {

// The flying scene's camera. There is one, reached through Current while it is enabled. Its target picking,
// easing and keep-the-plane-in-view steps come with the flight; until then it only offers its camera and
// transform to the parts of the world that look through it.
class CameraController : public Engine::Behaviour {
public:
    static CameraController* Current();

    // The engine camera on the same scene object, looked up once.
    Engine::Camera* Camera();
    Engine::Transform* Transform();
    // What the camera sees at world depth z; a zero box at the origin without a camera.
    Engine::Bounds BoundsAtZ(float z);

    // While above 0 the camera keeps its pull-back distance; each camera pull-back buff holds one count.
    int PullBackModeCount() const { return m_PullBackModeCount; }
    void SetPullBackModeCount(int count) { m_PullBackModeCount = count; }
    // One count less, never below 0.
    void EndPullBackMode();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<Engine::Transform> m_Transform;
    int m_PullBackModeCount = 0;
};

} // namespace Aerivo::Flying
