#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying {

class PlaneController;

// On the plane's own object: a climb held by the finger near vertical for a while earns a buff, again and again
// while the climb goes on.
class Afterburner : public Engine::Behaviour {
public:
    // The plane on the same object, found when first needed.
    PlaneController* Plane();
    // The nose points up within the minimum angle of vertical.
    bool IsPlaneAboveAngle();
    // Through the buff controller, when there is one; stamps the time either way.
    void ApplyBuff();
    float CurrentTimeAboveMinAngle() const { return m_CurrentTimeAboveMinAngle; }
    float LastBuffTime() const { return m_LastBuffTime; }
    void SetBuffPrefab(Engine::Asset<Engine::GameObject> prefab) { m_BuffPrefab = std::move(prefab); }
    void SetBuffGroupPrefab(Engine::Asset<Engine::GameObject> prefab) { m_BuffGroupPrefab = std::move(prefab); }

protected:
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(Afterburner);

    Engine::Asset<Engine::GameObject> m_BuffPrefab;
    Engine::Asset<Engine::GameObject> m_BuffGroupPrefab;
    float m_MinAngle = 30.0f;
    float m_TimeAboveMinAngle = 1.75f;
    float m_MinReapplyTime = 1.5f;
    Engine::Ref<PlaneController> m_Plane;
    float m_CurrentTimeAboveMinAngle = 0.0f;
    float m_LastBuffTime = 0.0f;
};

} // namespace Aerivo::Flying
