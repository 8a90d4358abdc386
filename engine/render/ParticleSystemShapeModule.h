#pragma once

#include "engine/render/ParticleSystemShapeType.h"

namespace Engine {

class RandomGenerator;
struct Vector3;

// Where in the system's local space a new particle starts and which way it leaves. Disabled, every
// particle starts at the origin and leaves along +z.
struct ParticleSystemShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f; // cone: degrees off +z at the rim (0 to 90)

    // A start position and a unit direction, both local, drawn from the generator.
    void Sample(RandomGenerator& random, Vector3& position, Vector3& direction) const;
};

} // namespace Engine
