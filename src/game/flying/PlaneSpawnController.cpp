#include "src/game/flying/PlaneSpawnController.h"

#include "src/game/utility/SceneCurrent.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::PlaneSpawnController, "Aerivo.Flying.PlaneSpawnController") {
    type.Base<Engine::Behaviour>().Field("m_PlaneSpawnSet", &Self::m_PlaneSpawnSet);
}

namespace Aerivo::Flying {

using SpawnerCurrent = Utility::SceneCurrent<PlaneSpawnController>;

PlaneSpawnController* PlaneSpawnController::Current() {
    return SpawnerCurrent::Get();
}

void PlaneSpawnController::OnEnable() {
    SpawnerCurrent::Enable(this);
}

void PlaneSpawnController::OnDisable() {
    SpawnerCurrent::Disable(this);
}

Engine::Transform* PlaneSpawnController::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void PlaneSpawnController::SetSpawnPosition(const Engine::Vector2& point) {
    Engine::Transform* transform = Transform();
    m_LastSpawnOffset = transform->InverseTransformPoint({point.x, point.y, transform->Position().z});
}

} // namespace Aerivo::Flying
