/*
 * Runs delayed actions as routines on a single object kept across scene loads. Delay() forwards to
 * DelayForSeconds(), which finds or creates the instance and starts DelayRoutine() on it.
 */
#include "src/app/CoroutineRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"
#include "engine/routine/Seconds.h"

ENGINE_TYPE(PelkApp::CoroutineRunner, "PelkApp.CoroutineRunner") {
    type.Base<Engine::Behaviour>();
}

namespace PelkApp {

namespace {

Engine::Ref<CoroutineRunner> s_Instance;

void ResetInstance() {
    // With the reference cleared, the next Instance() call creates a new object.
    s_Instance = nullptr;
}

ENGINE_STATIC_RESET(ResetInstance);

} // namespace

CoroutineRunner* CoroutineRunner::Instance() {
    if (CoroutineRunner* instance = s_Instance.Get()) return instance;
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    CoroutineRunner* instance = object->AddComponent<CoroutineRunner>();
    Engine::Object::DontDestroyOnLoad(object);
    s_Instance = instance;
    return instance;
}

void CoroutineRunner::Delay(std::function<void()> action) {
    DelayForSeconds(0.1f, std::move(action));
}

void CoroutineRunner::DelayForSeconds(float seconds, std::function<void()> action) {
    if (CoroutineRunner* instance = Instance()) instance->StartRoutine(DelayRoutine(seconds, std::move(action)));
}

// Both parameters are taken by value so that the coroutine frame owns them: the action is used
// after the wait, when the caller's own may be gone.
Engine::Routine CoroutineRunner::DelayRoutine(float seconds, std::function<void()> action) {
    co_await Engine::Seconds(seconds);
    if (action) action();
}

} // namespace PelkApp
