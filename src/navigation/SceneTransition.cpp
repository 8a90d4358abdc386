/*
 * Registers the transition type with the reflection system and supplies the shared parts of a
 * navigation step. Create loads a template, copies it and hands back the copy's transition, still
 * inactive. From then on the navigator drives it through Run and the observer hooks, and the last
 * hook, OnSceneDidTransitionIn, removes the object.
 */
#include "src/navigation/SceneTransition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(PelkNavigation::SceneTransition::Directions, "PelkNavigation.SceneTransition.Directions") {
    type.Value("In", Self::In).Value("Out", Self::Out);
}

ENGINE_TYPE(PelkNavigation::SceneTransition, "PelkNavigation.SceneTransition") {
    type.Base<Engine::Behaviour>()
        .Field("CameraDepth", &Self::m_CameraDepth, 100)
        .Field("Duration", &Self::m_Duration, 0.5f)
        .Field("Layer", &Self::m_Layer, 1)
        .Field("Direction", &Self::m_Direction)
        .Method("Reset", &Self::Reset);
}

namespace PelkNavigation {

SceneTransition* SceneTransition::Create(const std::string& resourcePath) {
    Engine::Asset<Engine::GameObject> original = Engine::Resources::Load<Engine::GameObject>(resourcePath);
    if (!original) {
        Engine::Log::Error("SceneTransition : no object template at resource path \"" + resourcePath + "\".");
        return nullptr;
    }
    Engine::GameObject* instance = Engine::Object::Instantiate(original.get());
    instance->SetName(original->Name());
    instance->SetActive(false);
    SceneTransition* transition = instance->GetComponent<SceneTransition>();
    if (!transition) {
        Engine::Log::Error("SceneTransition : the object template \"" + resourcePath + "\" has no transition.");
        // The caller gets only null and could not reach the copy, so it is destroyed here instead
        // of staying in the scene.
        Engine::Object::Destroy(instance);
    }
    return transition;
}

// Repeats the defaults registered for the same three fields above, so change both together. The
// direction is left as it is.
void SceneTransition::Reset() {
    m_CameraDepth = 100;
    m_Duration = 0.5f;
    m_Layer = 1;
}

Engine::Routine SceneTransition::Run() {
    co_await Engine::NextFrame();
}

// Destroys the whole game object, not just this component, so pointers obtained from Create must
// not be used afterwards. An override that does not call this version has to remove the object
// itself.
void SceneTransition::OnSceneDidTransitionIn(SceneController*, SceneTransition*) {
    Destroy(GetGameObject());
}

} // namespace PelkNavigation
