/*
 * Shifts the object once, on waking, by a random offset. The offset is added to the authored local
 * position, so with the default bounds an object at x = 3 ends between 2.8 and 3.2.
 */
#include "src/game/utility/RandomizePositionOnAwake.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Utility::RandomizePositionOnAwake, "Aerivo.Utility.RandomizePositionOnAwake") {
    type.Base<Engine::Behaviour>().Field("Min", &Self::Min).Field("Max", &Self::Max);
}

namespace Aerivo::Utility {

void RandomizePositionOnAwake::Awake() {
    const float a = Engine::Random::Range(Min.x, Max.x);
    const float b = Engine::Random::Range(Min.y, Max.y);
    Engine::Transform* transform = GetTransform();
    transform->SetLocalPosition(transform->LocalPosition() + Engine::Vector3(a, b, 0.0f));
}

} // namespace Aerivo::Utility
