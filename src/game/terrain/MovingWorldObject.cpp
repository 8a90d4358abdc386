/*
 * Moves an object by a velocity fixed at Start and removes it when it leaves the world. Start
 * attaches it to the current world controller and draws the velocity; Update moves it and then
 * tests the range. The transform is cached on first use and shared by the movement, shift and
 * range code.
 */
#include "src/game/terrain/MovingWorldObject.h"

#include "src/game/terrain/WorldController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::MovingWorldObject::VelocitySpace, "Aerivo.Terrain.MovingWorldObject.VelocitySpace") {
    type.Value("World", Self::World).Value("Local", Self::Local);
}

// Only the authored settings are registered; the velocity in use is worked out from them in Start.
ENGINE_TYPE(Aerivo::Terrain::MovingWorldObject, "Aerivo.Terrain.MovingWorldObject") {
    type.Base<Engine::Behaviour>()
        .Field("m_SelfDestruct", &Self::m_SelfDestruct)
        .Field("m_BaseVelocity", &Self::m_BaseVelocity)
        .Field("m_RandomVelocityOffset", &Self::m_RandomVelocityOffset)
        .Field("m_VelocitySpace", &Self::m_VelocitySpace);
}

namespace Aerivo::Terrain {

Engine::Transform* MovingWorldObject::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

// The velocity in use is not touched, so an object already moving keeps its course.
void MovingWorldObject::Reset() {
    const MovingWorldObject initial;
    m_SelfDestruct = initial.m_SelfDestruct;
    m_BaseVelocity = {};
    m_RandomVelocityOffset = {};
    m_VelocitySpace = initial.m_VelocitySpace;
}

void MovingWorldObject::Start() {
    if (WorldController* world = WorldController::Current()) Transform()->SetParent(world->Transform(), true);
    const float r1 = Engine::Random::Value();
    const float r2 = Engine::Random::Value();
    // Each axis varies on its own around the base velocity: with an offset of 2, a draw of 0.75
    // adds 0.25 * 2 * 2 = 1, and 0.5 adds nothing. A velocity set before Start is overwritten
    // here.
    m_Velocity = m_BaseVelocity +
                 Engine::Vector2((r1 - 0.5f) * m_RandomVelocityOffset.x, (r2 - 0.5f) * m_RandomVelocityOffset.y) * 2.0f;
}

void MovingWorldObject::Update() {
    const Engine::Vector2 step = m_Velocity * Engine::Time::DeltaTime();
    // In local space the object's rotation turns the direction of its drift.
    Transform()->Translate({step.x, step.y, 0.0f}, m_VelocitySpace == VelocitySpace::World
                                                       ? Engine::Transform::Space::World
                                                       : Engine::Transform::Space::Self);
    if (m_SelfDestruct && IsOutOfRange()) Destroy(GetGameObject());
}

// Reads the cached transform directly, so Transform() must have run before; the move in Update
// sees to that. Without a world controller everything is out of range. With ground level 5 and
// maximum altitude 100, the height limits are -5 and 125.
bool MovingWorldObject::IsOutOfRange() const {
    const WorldController* world = WorldController::Current();
    if (!world) return true;
    const Engine::Vector3 at = m_Transform->Position();
    return !world->IsInSpawnedTileRange(at.x, TileRangeBuffer) || at.y < world->GroundLevel() - 10.0f ||
           at.y > world->MaxAltitude() + world->GroundLevel() + 20.0f;
}

// The delta is in world axes, whatever space the velocity uses.
void MovingWorldObject::Shift(Engine::Vector2 delta) {
    Transform()->Translate({delta.x, delta.y, 0.0f}, Engine::Transform::Space::World);
}

// PostShift measures from the position stored here, so this must run before it.
void MovingWorldObject::PreShift() {
    const Engine::Vector3 at = Transform()->Position();
    m_PreShiftPosition = {at.x, at.y};
}

void MovingWorldObject::PostShift() {
    const Engine::Vector3 at = Transform()->Position();
    Shift(Engine::Vector2(at.x, at.y) - m_PreShiftPosition);
}

} // namespace Aerivo::Terrain
