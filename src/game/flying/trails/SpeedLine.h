#pragma once

#include "src/game/flying/trails/IPlaneTrail.h"
#include "src/utils/GameObjectPool.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying {
class PlaneController;
}

namespace Aerivo::Flying::Trails {

// Placed at a point of the plane: while that point moves faster than MinSpeed above MinAltitude it carries a trail
// from a pool of one; below 90 % of MinSpeed it lets the trail go (the gap keeps a trail from flickering).
class SpeedLine : public Engine::Behaviour {
public:
    float MinAltitude() const { return m_MinAltitude; }
    void SetMinAltitude(float altitude) { m_MinAltitude = altitude; }
    float MinSpeed() const { return m_MinSpeed; }
    void SetMinSpeed(float speed) { m_MinSpeed = speed; }
    const Engine::Asset<Engine::GameObject>& TrailPrefab() const { return m_TrailPrefab; }
    void SetTrailPrefab(Engine::Asset<Engine::GameObject> prefab) { m_TrailPrefab = std::move(prefab); }
    Engine::Transform* Transform();

    IPlaneTrail* ActiveTrail() const { return m_ActiveTrail.Get(); }
    PelkUtils::GameObjectPool* Pool() const { return m_Pool.Get(); }
    PlaneController* Plane() const;

protected:
    void Start() override;
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(SpeedLine);

    Engine::Vector2 Position2D();
    void StartTrail();

    Engine::Asset<Engine::GameObject> m_TrailPrefab;
    float m_MinSpeed = 9.0f;
    float m_MinAltitude = 10.0f;

    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<IPlaneTrail> m_ActiveTrail;
    Engine::Vector2 m_LastPosition;
    Engine::Ref<PlaneController> m_Plane;
    Engine::Ref<PelkUtils::GameObjectPool> m_Pool;
};

} // namespace Aerivo::Flying::Trails
