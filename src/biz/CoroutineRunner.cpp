/*
 * Keeps one runner component in a static reference, makes it on demand during play and starts
 * delayed actions on it as routines. Instance creates the object, while DelayForSeconds uses only
 * a runner that already exists.
 */
#include "src/biz/CoroutineRunner.h"

#include "src/biz/Controller.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/routine/Seconds.h"

ENGINE_TYPE(PelkBiz::CoroutineRunner, "PelkBiz.CoroutineRunner") {
    type.Base<Engine::Behaviour>();
}

namespace PelkBiz {

namespace {

Engine::Ref<CoroutineRunner> s_Instance;

void ResetRunner() {
    s_Instance = nullptr;
}

ENGINE_STATIC_RESET(ResetRunner);

} // namespace

CoroutineRunner* CoroutineRunner::Instance() {
    if (CoroutineRunner* runner = s_Instance.Get()) return runner;
    if (!Engine::Application::IsPlaying()) return nullptr;
    Engine::GameObject* object = Engine::GameObject::Create("CoroutineRunner");
    // Stored before the overlay is asked for, so a nested call to Instance would find this runner
    // and not make a second one.
    s_Instance = object->AddComponent<CoroutineRunner>();
    Engine::Object::DontDestroyOnLoad(object);
    if (Controller* controller = Controller::Instance())
        object->GetTransform()->SetParent(controller->GetTransform(), false);
    return s_Instance.Get();
}

void CoroutineRunner::DelayForSeconds(float seconds, std::function<void()> action) {
    if (CoroutineRunner* runner = s_Instance.Get()) runner->StartRoutine(DelayRoutine(seconds, std::move(action)));
}

// Both parameters are taken by value, so the coroutine holds its own copies while it is suspended.
Engine::Routine CoroutineRunner::DelayRoutine(float seconds, std::function<void()> action) {
    co_await Engine::Seconds(seconds);
    if (action) action();
}

} // namespace PelkBiz
