/*
 * Starts a timed routine when the component is enabled in play mode and, once it ends, hands the
 * game object back to the pool given through SetGameObjectPool. That pool must be set before the
 * delay runs out, or the return only logs an error.
 */
#include "src/utils/SimplePooledObject.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/routine/Seconds.h"

ENGINE_TYPE(PelkUtils::SimplePooledObject, "PelkUtils.SimplePooledObject") {
    type.Base<Engine::Behaviour>().Field("m_MaxDuration", &Self::m_MaxDuration);
}

namespace PelkUtils {

namespace {
constexpr const char* ScheduledDestroy = "Destroy";
}

void SimplePooledObject::Destroy() {
    GameObjectPool* pool = m_GameObjectPool.Get();
    if (!pool) {
        Engine::Log::Error(Name() + " has no pool to return to", this);
        return;
    }
    pool->Destroy(GetGameObject());
}

void SimplePooledObject::OnEnable() {
    if (!Engine::Application::IsPlaying()) return;
    // Re-enabling the component alone keeps the routine running: one scheduled return at a time.
    StopRoutine(ScheduledDestroy);
    // The duration is passed by value here, so a later change counts from the next enable.
    StartRoutine(DestroyAfter(m_MaxDuration), ScheduledDestroy);
}

Engine::Routine SimplePooledObject::DestroyAfter(float seconds) {
    co_await Engine::Seconds(seconds);
    Destroy();
}

} // namespace PelkUtils
