#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Aerivo::Particles {

class EmitterItem;
class EmitterItemPool;

// Throws pooled items out of its exit points at a set rate while it is on. The time not yet spent on emissions
// carries over from frame to frame, also while it is off.
class Emitter : public Engine::Behaviour {
public:
    void EnableEmission() { SetEnabled(true); }
    void DisableEmission() { SetEnabled(false); }
    // One emission; the kinds fill it in.
    virtual void Emit() {}
    // An item from the pool, or none without a pool.
    EmitterItem* GetNextItem();
    // One of the exit points, each as likely; none when it has none.
    Engine::Transform* TransformExitPos();

    float EmitRate() const { return m_EmitRate; }
    float CurrentTime() const { return m_CurrentTime; }
    EmitterItemPool* Pool();

    float EmitRadius = 0.2f;

protected:
    void Update() override;
    Engine::Transform* CachedTransform();
    bool SetEmitterAsParentOnEmit() const { return m_SetEmitterAsParentOnEmit; }
    // Whether there is an exit point and a pool to emit from; a lack is logged once.
    bool CanEmit();
    const std::vector<Engine::Ref<Engine::Transform>>& ExitPoints();
    // Where the next item starts: a random exit point with a scatter of EmitRadius, 0.1 in front of it.
    Engine::Vector3 StartPosition();

private:
    ENGINE_TYPE_ACCESS(Emitter);

    float m_EmitRate = 6.0f;
    bool m_SetEmitterAsParentOnEmit = false;
    std::vector<Engine::Ref<Engine::Transform>> m_TransformExitPos;
    Engine::Ref<EmitterItemPool> m_Pool;
    bool m_PoolLookedUp = false;
    bool m_ExitPointsLookedUp = false;
    bool m_ReportedIncomplete = false;
    Engine::Ref<Engine::Transform> m_Transform;
    float m_CurrentTime = 0.0f;
};

} // namespace Aerivo::Particles
