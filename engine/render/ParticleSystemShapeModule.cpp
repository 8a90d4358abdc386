/*
 * Chooses where a new particle starts and which way it leaves, in local space. Sample draws a
 * point in a unit sphere or disc, scales it by the radius for the position and takes the direction
 * from the unscaled point, so a zero radius still gives varied directions. The random numbers come
 * from the caller's generator, so changing how many are drawn, or in what order, changes what a
 * given seed produces.
 */
#include "engine/render/ParticleSystemShapeModule.h"

#include "engine/core/RandomGenerator.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(Engine::ParticleSystemShapeType, "Engine.ParticleSystemShapeType") {
    type.Value("Sphere", Self::Sphere).Value("Cone", Self::Cone).Value("Circle", Self::Circle);
}

ENGINE_TYPE(Engine::ParticleSystemShapeModule, "Engine.ParticleSystemShapeModule") {
    type.Field("enabled", &Self::enabled)
        .Field("shapeType", &Self::shapeType)
        .Field("radius", &Self::radius)
        .Field("angle", &Self::angle);
}

namespace Engine {

namespace {

// The unit direction of an offset from the centre; a particle at the very centre takes a random one.
Vector3 Outwards(RandomGenerator& random, const Vector3& offset, bool flat) {
    // Too short an offset cannot be normalised reliably. The flat case then picks an angle, which
    // keeps the direction in the x-y plane.
    const float length = offset.Magnitude();
    if (length > 1e-6f) return offset / length;
    if (!flat) return random.OnUnitSphere();
    const float a = random.Range(0.0f, 2.0f * Mathf::PI);
    return {std::cos(a), std::sin(a), 0.0f};
}

} // namespace

void ParticleSystemShapeModule::Sample(RandomGenerator& random, Vector3& position, Vector3& direction) const {
    // Returns before drawing from the generator, so a disabled shape does not advance it.
    if (!enabled) {
        position = Vector3::Zero();
        direction = Vector3::Forward();
        return;
    }
    // A negative radius counts as zero: all particles start at the centre.
    const float r = std::max(0.0f, radius);
    switch (shapeType) {
        case ParticleSystemShapeType::Sphere: {
            const Vector3 unit = random.InsideUnitSphere();
            position = unit * r;
            direction = Outwards(random, unit, false);
            return;
        }
        case ParticleSystemShapeType::Circle: {
            const Vector2 unit = random.InsideUnitCircle();
            position = Vector3(unit.x, unit.y, 0.0f) * r;
            direction = Outwards(random, Vector3(unit.x, unit.y, 0.0f), true);
            return;
        }
        case ParticleSystemShapeType::Cone:
        default: {
            // The spread grows from straight ahead at the centre to the full angle at the rim.
            const Vector2 unit = random.InsideUnitCircle();
            position = Vector3(unit.x, unit.y, 0.0f) * r;
            const float fraction = unit.Magnitude();
            // With an angle of 25, a point halfway to the rim tilts by 12.5 degrees: about 0.216
            // sideways and 0.976 forward.
            const float tilt = Mathf::Clamp(angle, 0.0f, 90.0f) * Mathf::Deg2Rad * fraction;
            // At the centre there is no side to lean to, but the tilt is practically zero there
            // too, so the direction is still forward.
            const Vector3 side = fraction > 1e-6f ? Vector3(unit.x, unit.y, 0.0f) / fraction : Vector3::Zero();
            direction = side * std::sin(tilt) + Vector3::Forward() * std::cos(tilt);
            return;
        }
    }
}

} // namespace Engine
