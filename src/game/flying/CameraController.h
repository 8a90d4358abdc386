#pragma once

#include "src/game/flying/IShiftable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace Aerivo::Terrain {
class WorldController;
}

namespace Aerivo::Flying {

class FlyingSceneController;

// The flying scene's camera. There is one, reached through Current while it is enabled. After every per-frame
// update it picks a target for the trip's state (the hangar's inside, close to the boarding plane, or ahead of
// the flying plane, pulled back with speed and kept between ground and sky), eases toward it, then shifts so
// that the plane never leaves the view; it carries the sound listener with the plane.
class CameraController : public Engine::Behaviour, public IShiftable {
public:
    static CameraController* Current();

    // The engine camera on the same scene object, looked up once.
    virtual Engine::Camera* Camera();
    virtual Engine::Transform* Transform();
    // Depths in flight: both the pull-back depth while pull-back mode is on.
    virtual float FlyingFarZ() const;
    virtual float FlyingNearZ() const;
    virtual float HangarZ() const { return m_HangarZ; }
    virtual float LoadingZ() const { return m_LoadingZ; }
    virtual float MaxLevelMaxAltitudeOffset() const { return m_MaxLevelMaxAltitudeOffset; }
    virtual float MinLevelGroundOffset() const { return m_MinLevelGroundOffset; }
    virtual FlyingSceneController* Scene();
    virtual Terrain::WorldController* World();
    // The trip's plane changed: nothing to do.
    virtual void OnPlaneDidChange() {}
    // What the camera sees at world depth z; a zero box at the origin without a camera.
    virtual Engine::Bounds BoundsAtZ(float z);

    void Shift(Engine::Vector2 delta) override;
    void PreShift() override;
    void PostShift() override;

    // While above 0 the camera keeps its pull-back distance; each camera pull-back buff holds one count.
    int PullBackModeCount() const { return m_PullBackModeCount; }
    void SetPullBackModeCount(int count) { m_PullBackModeCount = count; }
    void BeginPullBackMode() { ++m_PullBackModeCount; }
    // One count less, never below 0.
    void EndPullBackMode();

    // The plane is about to jump: the camera stops keeping it in view until it is inside the view again.
    void SuspendKeepPlaneOnScreen() { m_IsSuspendingKeepPlaneOnScreen = true; }
    bool IsSuspendingKeepPlaneOnScreen() const { return m_IsSuspendingKeepPlaneOnScreen; }
    Engine::Vector2 LeadOffset() const { return m_LeadOffset; }
    Engine::Vector3 Velocity() const { return m_Velocity; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    ENGINE_TYPE_ACCESS(CameraController);

    void UpdatePosition();
    void UpdateListener();
    // The target's y moved so that the view's bottom (or top) edge stays inside the world's band.
    void ClampBottom(Engine::Vector3& target);
    void ClampTop(Engine::Vector3& target);
    // The world point of the viewport point (0.5, v) at the plane's depth, seen from where the camera is now.
    Engine::Vector3 ViewMiddleAt(float viewportY, float planeZ);
    Engine::Vector3 FlyingTarget(float& smoothTime);

    float m_MinLevelGroundOffset = -0.22f;
    float m_MaxLevelMaxAltitudeOffset = 2.0f;
    float m_FlyingNearZ = -8.0f;
    float m_FlyingFarZ = -12.0f;
    float m_FlyingPullBackFarZ = -24.0f;
    float m_HangarZ = -6.0f;
    float m_LoadingZ = -6.0f;

    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Vector3 m_Velocity;
    Engine::Vector2 m_LeadOffset;
    int m_PullBackModeCount = 0;
    bool m_IsSuspendingKeepPlaneOnScreen = false;
    Engine::Vector2 m_PreShiftPosition;
};

} // namespace Aerivo::Flying
