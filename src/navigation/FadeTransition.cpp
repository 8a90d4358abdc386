/*
 * Covers the scene change with a veil drawn by a private camera. Create instantiates the template,
 * Start builds the veil and with it the camera, and Run plays the fade. The two hooks hand the
 * cover from the Out instance to the In instance while the scene roots are switched beneath it.
 */
#include "src/navigation/FadeTransition.h"

#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/navigation/SceneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/render/CameraClearFlags.h"

#include <algorithm>

ENGINE_TYPE(PelkNavigation::FadeTransition, "PelkNavigation.FadeTransition") {
    type.Base<PelkNavigation::SceneTransition>().Field("Material", &Self::m_Material);
}

namespace PelkNavigation {

FadeTransition* FadeTransition::Create() {
    PelkCore::Resources::ResourceReference reference;
    reference.SetGuid(TemplateGuid);
    auto request = PelkCore::Resources::ResourceReferenceLoader::Load<Engine::GameObject>(&reference);
    Engine::Asset<Engine::GameObject> original = request->AssetAs<Engine::GameObject>();
    if (!original) {
        Engine::Log::Error("FadeTransition : could not load the fade template: " + request->Error());
        return nullptr;
    }
    Engine::GameObject* instance = Engine::Object::Instantiate(original.get());
    FadeTransition* fade = instance->GetComponent<FadeTransition>();
    if (!fade) {
        Engine::Log::Error("FadeTransition : the fade template has no fade transition.");
        // Nobody else holds the instance, so it is destroyed here and the caller gets null.
        Engine::Object::Destroy(instance);
    }
    return fade;
}

void FadeTransition::Start() {
    Veil();
}

Engine::Camera* FadeTransition::Camera() {
    if (Engine::Camera* camera = m_Camera.Get()) return camera;
    Engine::GameObject* object = Engine::GameObject::Create("Camera");
    object->GetTransform()->SetParent(GetTransform(), false);
    Engine::Camera* camera = object->AddComponent<Engine::Camera>();
    // Clearing only depth keeps the picture of the cameras below, which the veil then blends over.
    camera->SetClearFlags(Engine::CameraClearFlags::Depth);
    // The mask keeps the shift within 32 bits, and the veil's object uses the same masked layer so
    // this camera sees it. Layer 5 gives mask 32.
    camera->SetCullingMask(1u << (Layer() & 31));
    camera->SetDepth(static_cast<float>(CameraDepth()));
    camera->SetFarClipPlane(2.0f);
    camera->SetNearClipPlane(1.0f);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1.0f);
    m_Camera = camera;
    return camera;
}

// Duration, material and direction are read once, when the veil is made, so they must be set
// before the first call, including the one from Start.
FadeTransitionVeil* FadeTransition::Veil() {
    if (FadeTransitionVeil* veil = m_Veil.Get()) return veil;
    Engine::Camera* camera = Camera();
    const Engine::Vector3 position =
        camera->GetTransform()->Position() + Engine::Vector3::Forward() * camera->NearClipPlane();
    // Half-height 1 covers an aspect of up to 2 with the 2-unit quad; wider screens scale it up.
    const float scale = std::max(2.0f, camera->Aspect()) * camera->OrthographicSize();
    Engine::GameObject* object = Engine::GameObject::Create("Fade");
    object->SetLayer(Layer() & 31);
    object->GetTransform()->SetParent(GetTransform(), false);
    object->GetTransform()->SetPosition(position);
    // The view is 2 units high and 2 times the aspect wide. An aspect of 2.4 gives scale 2.4, so
    // the quad is 4.8 wide and just fills the 4.8 of the view.
    object->GetTransform()->SetLocalScale(Engine::Vector3::One() * scale);
    FadeTransitionVeil* veil = object->AddComponent<FadeTransitionVeil>();
    veil->SetDuration(Duration());
    // Without an authored material the veil is black.
    Engine::Asset<Engine::Material> material = m_Material;
    // The fallback stays local, so Material still returns an empty asset.
    if (!material) {
        material = Engine::Material::Create("Unlit/Transparent Color");
        material->SetColor(Engine::Color(0, 0, 0, 1));
    }
    veil->Renderer()->SetSharedMaterial(material);
    const bool in = Direction() == Directions::In;
    veil->SetFrom(in ? 1.0f : 0.0f);
    veil->SetTo(in ? 0.0f : 1.0f);
    m_Veil = veil;
    return veil;
}

Engine::Routine FadeTransition::Run() {
    GetGameObject()->SetActive(true);
    // The veil's routine runs on this behaviour and is awaited, so Run ends when the fade does.
    Engine::RoutineHandle fade = StartRoutine(Veil()->Run(), "fade");
    co_await fade;
}

void FadeTransition::OnSceneDidTransitionOut(SceneController* sceneController, SceneTransition*) {
    // The incoming fade starts covered, so showing it now keeps the screen covered.
    if (Direction() == Directions::In) GetGameObject()->SetActive(true);
    // Comes after the In instance is switched on, so its veil is in place before the outgoing root
    // disappears.
    if (sceneController) sceneController->GetGameObject()->SetActive(false);
}

void FadeTransition::OnSceneWillTransitionIn(SceneController* sceneController, SceneTransition*) {
    // The In instance was switched on in the earlier hook and covers the screen, so the Out veil
    // can go before the incoming root is shown.
    if (Direction() == Directions::Out) GetGameObject()->SetActive(false);
    if (sceneController) sceneController->GetGameObject()->SetActive(true);
}

} // namespace PelkNavigation
