#pragma once

#include "src/utils/IPooledObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/DelayedCallHandle.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Collider2D;
}

namespace PelkAudio {
class AudioSet;
}

namespace Aerivo::Flying {

// A short-lived shot of the plane: it lives LifeTime seconds from each enable, then goes back to its pool (or is
// destroyed when it has none), and tells every shootable object it passes through that it was hit. It has no motion
// of its own: the plane gives its rigid body a velocity when it fires.
class Bullet : public Engine::Behaviour, public PelkUtils::IPooledObject {
    ENGINE_TYPE_ACCESS(Bullet);

public:
    static constexpr const char* SoundFire = "Fire";

    float LifeTime() const { return m_LifeTime; }
    void SetLifeTime(float seconds) { m_LifeTime = seconds; }
    PelkUtils::GameObjectPool* GameObjectPool() const { return m_GameObjectPool.Get(); }
    void SetGameObjectPool(PelkUtils::GameObjectPool* pool) override { m_GameObjectPool = pool; }
    // Ends the bullet now: the scheduled end is cancelled.
    void Destroy() override;
    // The first audio set on the bullet or below it, looked up once.
    PelkAudio::AudioSet* Audio();

protected:
    void OnEnable() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    float m_LifeTime = 1.5f;
    Engine::Ref<PelkUtils::GameObjectPool> m_GameObjectPool;
    Engine::Ref<PelkAudio::AudioSet> m_Audio;
    bool m_AudioSearched = false;
    Engine::DelayedCallHandle m_ScheduledDestroy;
};

} // namespace Aerivo::Flying
