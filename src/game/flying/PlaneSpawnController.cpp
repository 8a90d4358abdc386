#include "src/game/flying/PlaneSpawnController.h"

#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/IStory.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/utility/SceneCurrent.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(Aerivo::Flying::PlaneSpawnController, "Aerivo.Flying.PlaneSpawnController") {
    type.Base<Engine::Behaviour>().Field("m_PlaneSpawnSet", &Self::m_PlaneSpawnSet);
}

namespace Aerivo::Flying {

using SpawnerCurrent = Utility::SceneCurrent<PlaneSpawnController>;

PlaneSpawnController* PlaneSpawnController::Current() {
    return SpawnerCurrent::Get();
}

void PlaneSpawnController::MakeCurrent(PlaneSpawnController* spawner) {
    SpawnerCurrent::Enable(spawner);
}

void PlaneSpawnController::ResignCurrent(PlaneSpawnController* spawner) {
    SpawnerCurrent::Disable(spawner);
}

void PlaneSpawnController::OnEnable() {
    MakeCurrent(this);
}

void PlaneSpawnController::OnDisable() {
    ResignCurrent(this);
}

Engine::Transform* PlaneSpawnController::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

PlaneController* PlaneSpawnController::SpawnedPlane() const {
    return m_SpawnedPlane.Get();
}

void PlaneSpawnController::SetSpawnPosition(const Engine::Vector2& point) {
    Engine::Transform* transform = Transform();
    m_LastSpawnOffset = transform->InverseTransformPoint({point.x, point.y, transform->Position().z});
}

void PlaneSpawnController::OnPlaneDidChange(IStory* story) {
    if (story) SpawnIfNecessary(story->Plane());
}

void PlaneSpawnController::SpawnIfNecessary(Aerivo::PlaneType type) {
    if (PlaneController* plane = m_SpawnedPlane.Get()) {
        // Spawning the same model again would leave a second plane nobody tracks.
        if (plane->PlaneType() == type) return;
        Engine::Transform* old = plane->Transform();
        m_LastSpawnOffset = old->LocalPosition();
        m_LastSpawnAltitude = plane->Altitude();
        m_LastSpawnEuler = old->LocalEulerAngles();
        m_LastSpawnRoll = plane->RollStatus();
        Engine::Object::Destroy(plane->GetGameObject());
        m_SpawnedPlane = nullptr;
    }
    // A pending load is abandoned: only the latest type spawns.
    if (Engine::Application::IsPlaying()) StopAllRoutines();
    if (type == Aerivo::PlaneType::Unknown) return;
    const PlaneSpawnSet* set = m_PlaneSpawnSet.get();
    const PlaneSpawnConfig* config = set ? set->GetConfig(type) : nullptr;
    if (!config) return;
    if (const Engine::GameObject* prefab = config->Prefab()) {
        Spawn(prefab);
        return;
    }
    if (!config->m_Resource) return;
    if (Engine::Application::IsPlaying()) {
        StartRoutine(LoadAndSpawnAsync(config->m_Resource), "LoadAndSpawn");
        return;
    }
    const auto request =
        PelkCore::Resources::ResourceReferenceLoader::Load<Engine::GameObject>(config->m_Resource.get());
    const Engine::Asset<Engine::GameObject> loaded = request->AssetAs<Engine::GameObject>();
    if (loaded) Spawn(loaded.get());
}

Engine::Routine
PlaneSpawnController::LoadAndSpawnAsync(Engine::Asset<PelkCore::Resources::ResourceReference> reference) {
    const auto request = PelkCore::Resources::ResourceReferenceLoader::LoadAsync<Engine::GameObject>(reference.get());
    co_await request;
    co_await Engine::NextFrame();
    if (!request->IsDone()) co_return;
    const Engine::Asset<Engine::GameObject> loaded = request->AssetAs<Engine::GameObject>();
    if (loaded) Spawn(loaded.get());
}

void PlaneSpawnController::Spawn(const Engine::GameObject* prefab) {
    if (!prefab) return;
    Engine::GameObject* instance = Engine::Object::Instantiate(prefab);
    PlaneController* plane = instance->GetComponent<PlaneController>();
    if (!plane) {
        Engine::Log::ErrorFormat(this, "{0} is not a plane!", prefab->Name());
        Engine::Object::Destroy(instance);
        return;
    }
    Engine::Transform* transform = plane->Transform();
    transform->SetParent(Transform(), false);
    transform->SetLocalPosition(m_LastSpawnOffset);
    transform->SetLocalEulerAngles(m_LastSpawnEuler);
    plane->SetRollStatus(m_LastSpawnRoll);
    // The height last: it sets the world y.
    plane->SetAltitude(m_LastSpawnAltitude);
    plane->OnPassengerSeatChange();
    m_SpawnedPlane = plane;
}

} // namespace Aerivo::Flying
