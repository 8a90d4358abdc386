#include "src/debug/BugReporter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkDebug::BugReporter, "PelkDebug.BugReporter") {
    type.Base<Engine::Behaviour>();
}

namespace PelkDebug {

namespace {

Engine::Ref<BugReporter> s_Instance;

} // namespace

ENGINE_STATIC_RESET(BugReporter::ResetStatics);

void BugReporter::ResetStatics() {
    s_Instance = nullptr;
}

BugReporter* BugReporter::Instance() {
    if (BugReporter* live = s_Instance.Get()) return live;
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    Engine::Object::DontDestroyOnLoad(object);
    s_Instance = object->AddComponent<BugReporter>();
    return s_Instance.Get();
}

PelkUtils::CoroutineHelper& BugReporter::Coroutines() {
    if (!m_CoroutineHelper) m_CoroutineHelper = std::make_unique<PelkUtils::CoroutineHelper>(this);
    return *m_CoroutineHelper;
}

bool BugReporter::IsSendingBugReport() const {
    return m_CoroutineHelper && m_CoroutineHelper->IsRunningCoroutine(CoKeyExport);
}

void BugReporter::SendBugReport() {
    if (IsSendingBugReport()) return;
    Coroutines();
}

std::string BugReporter::GetSystemInfoDump() {
    return "System Info:\n";
}

} // namespace PelkDebug
