/*
 * Keeps a box in the object's local space and tests it against spawn boxes in world space. Start
 * launches a routine that waits for a current spawner and registers the zone with it; OnDestroy
 * takes the zone out of the spawner that is current at that moment.
 */
#include "src/game/flying/TravelSpawnZone.h"

#include "src/game/flying/TravelSpawnController.h"
#include "src/game/utility/AerivoExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(Aerivo::Flying::TravelSpawnZone, "Aerivo.Flying.TravelSpawnZone") {
    type.Base<Engine::Behaviour>()
        .Field("m_Mode", &Self::m_Mode)
        .Field("m_LocalBounds", &Self::m_LocalBounds)
        .Method("MenuCalculateBounds", &Self::MenuCalculateBounds);
}

namespace Aerivo::Flying {

Engine::Bounds TravelSpawnZone::Bounds() const {
    Engine::Bounds world = m_LocalBounds;
    // Converted at each call, so the box follows the object when it moves.
    world.center = GetTransform()->TransformPoint(m_LocalBounds.center);
    return world;
}

bool TravelSpawnZone::Overlaps(const Engine::Bounds& spawnBounds) const {
    return Bounds().Intersects(spawnBounds);
}

void TravelSpawnZone::Reset() {
    MenuCalculateBounds();
}

void TravelSpawnZone::MenuCalculateBounds() {
    Engine::Bounds bounds = Utility::AerivoExtensions::CalculateRendererBounds<Engine::MeshRenderer>(GetGameObject());
    // The measured centre is in world space; it has to be stored as local because Bounds()
    // transforms it again.
    bounds.center = GetTransform()->InverseTransformPoint(bounds.center);
    // Extents are halves: 5 reaches 5 units to either side of the centre, so spawn boxes at a
    // slightly different depth still meet a flat zone.
    if (bounds.extents.z == 0.0f) bounds.extents.z = 5.0f;
    m_LocalBounds = bounds;
}

void TravelSpawnZone::Start() {
    StartRoutine(RegisterWhenSpawnerExists());
}

Engine::Routine TravelSpawnZone::RegisterWhenSpawnerExists() {
    // The zone may start before any spawner is current, so it looks again each frame.
    while (!TravelSpawnController::Current())
        co_await Engine::NextFrame();
    TravelSpawnController::Current()->RegisterZone(this);
}

void TravelSpawnZone::OnDestroy() {
    if (TravelSpawnController* controller = TravelSpawnController::Current()) controller->DeregisterZone(this);
}

} // namespace Aerivo::Flying
