#include "src/game/flying/Bullet.h"

#include "src/audio/AudioSet.h"
#include "src/game/flying/IShootable.h"
#include "src/utils/GameObjectPool.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"

ENGINE_TYPE(Aerivo::Flying::Bullet, "Aerivo.Flying.Bullet") {
    type.Base<Engine::Behaviour>().Field("LifeTime", &Self::m_LifeTime);
}

namespace Aerivo::Flying {

PelkAudio::AudioSet* Bullet::Audio() {
    if (!m_AudioSearched) {
        m_Audio = GetComponentInChildren<PelkAudio::AudioSet>();
        m_AudioSearched = true;
    }
    return m_Audio.Get();
}

void Bullet::OnEnable() {
    if (!Engine::Application::IsPlaying()) return;
    // A pool that runs short hands a live bullet out again: its old end must not cut the new life short.
    CancelInvoke(m_ScheduledDestroy);
    m_ScheduledDestroy = Invoke([this] { Destroy(); }, m_LifeTime);
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play(SoundFire);
}

void Bullet::Destroy() {
    CancelInvoke(m_ScheduledDestroy);
    m_ScheduledDestroy = {};
    if (PelkUtils::GameObjectPool* pool = m_GameObjectPool.Get())
        pool->Destroy(GetGameObject());
    else
        Engine::Object::Destroy(GetGameObject());
}

void Bullet::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!other) return;
    // A hit does not use the bullet up: it flies on through whatever else lies ahead.
    if (IShootable* target = other->GetComponentInChildren<IShootable>()) target->OnShotHit(this);
}

} // namespace Aerivo::Flying
