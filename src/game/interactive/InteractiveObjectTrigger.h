#pragma once

#include "src/game/interactive/InteractiveObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Collider2D;
}

namespace Aerivo::Interactive {

// Starts its hub with the plane when a plane collider enters the object's 2D trigger: once per entry, and not
// again before the game clock has passed NextTriggerAllowedAfter. A contact outside Flying still counts (it is
// recorded and spaced) though the hub runs nothing then.
class InteractiveObjectTrigger : public Engine::Behaviour {
public:
    float MinTimeBetweenTriggers() const { return m_MinTimeBetweenTriggers; }
    void SetMinTimeBetweenTriggers(float seconds) { m_MinTimeBetweenTriggers = seconds; }
    // The authored hub, else the one on this object (looked up once).
    Interactive::InteractiveObject* InteractiveObject();
    bool CheckOnlyAgainstPlaneCollision() const { return m_CheckOnlyAgainstPlaneCollision; }
    void SetCheckOnlyAgainstPlaneCollision(bool only) { m_CheckOnlyAgainstPlaneCollision = only; }
    float NextTriggerAllowedAfter() const { return m_NextTriggerAllowedAfter; }
    void SetNextTriggerAllowedAfter(float time) { m_NextTriggerAllowedAfter = time; }
    // The plane collider whose contact counted last and has not left yet.
    Engine::Collider2D* Collider() const { return m_Collider.Get(); }
    void SetCollider(Engine::Collider2D* collider) { m_Collider = collider; }

protected:
    void OnTriggerEnter2D(Engine::Collider2D* collider) override;
    void OnTriggerExit2D(Engine::Collider2D* collider) override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectTrigger);

    float m_MinTimeBetweenTriggers = 0.0f;
    Engine::Ref<Interactive::InteractiveObject> m_InteractiveObject;
    bool m_InteractiveObjectLookedUp = false;
    bool m_CheckOnlyAgainstPlaneCollision = true;
    float m_NextTriggerAllowedAfter = 0.0f;
    Engine::Ref<Engine::Collider2D> m_Collider;
};

} // namespace Aerivo::Interactive
