#include "src/game/flying/Shiftable.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Shiftable, "Aerivo.Flying.Shiftable") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Flying {

namespace {
Engine::Vector2 WorldXY(const Engine::Transform* transform) {
    const Engine::Vector3 position = transform->Position();
    return {position.x, position.y};
}
} // namespace

void Shiftable::PreShift() {
    m_PreShiftPosition = WorldXY(GetTransform());
}

void Shiftable::PostShift() {
    Shift(WorldXY(GetTransform()) - m_PreShiftPosition);
}

void Shiftable::Shift(Engine::Vector2 delta) {
    GetTransform()->Translate({delta.x, delta.y, 0.0f}, Engine::Transform::Space::World);
}

} // namespace Aerivo::Flying
