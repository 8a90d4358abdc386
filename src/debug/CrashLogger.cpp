#include "src/debug/CrashLogger.h"

#include "src/debug/CrashTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoadTimeRoutines.h"

namespace PelkDebug {

ENGINE_LOAD_TIME_ROUTINE(AfterSceneLoad, 20, CrashLogger::InitializeOnLoad);

CrashTest* CrashLogger::Initialize() {
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    Engine::Object::DontDestroyOnLoad(object);
    return object->AddComponent<CrashTest>();
}

} // namespace PelkDebug
