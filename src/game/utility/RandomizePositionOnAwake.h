#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Utility {

// When it wakes, nudges its object's local position in x and y by amounts drawn from [Min, Max] (x first, then
// y); the z parts play no part.
class RandomizePositionOnAwake : public Engine::Behaviour {
public:
    Engine::Vector3 Min{-0.2f, -0.2f, 0.0f};
    Engine::Vector3 Max{0.2f, 0.2f, 0.0f};

protected:
    void Awake() override;

private:
    ENGINE_TYPE_ACCESS(RandomizePositionOnAwake);
};

} // namespace Aerivo::Utility
