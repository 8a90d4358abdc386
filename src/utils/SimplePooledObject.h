#pragma once

#include "src/utils/GameObjectPool.h"
#include "src/utils/IPooledObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace PelkUtils {

// A pooled instance that returns itself to its pool MaxDuration seconds (game time) after each spawn.
class SimplePooledObject : public Engine::Behaviour, public IPooledObject {
public:
    float m_MaxDuration = 1.0f;

    float MaxDuration() const { return m_MaxDuration; }
    void SetMaxDuration(float seconds) { m_MaxDuration = seconds; }
    GameObjectPool* GetGameObjectPool() const { return m_GameObjectPool.Get(); }

    void SetGameObjectPool(GameObjectPool* pool) override { m_GameObjectPool = pool; }
    void Destroy() override;
    // Back to the authored defaults.
    virtual void Reset() { m_MaxDuration = SimplePooledObject().m_MaxDuration; }

protected:
    void OnEnable() override;

private:
    Engine::Routine DestroyAfter(float seconds);

    Engine::Ref<GameObjectPool> m_GameObjectPool;
};

} // namespace PelkUtils
