#pragma once

#include "engine/core/math/Vector2.h"

namespace Engine {
class Transform;
}

namespace Aerivo::Flying::Trails {
class IPlaneTrail;
}

namespace Aerivo::Flying::Buffs {

class IBuff;

// What buffs can be applied to (the plane): told of each buff's start, refresh and end, and read by effects.
class IBuffable {
public:
    virtual ~IBuffable() = default;
    virtual void OnBuffStart(IBuff* buff) = 0;
    virtual void OnBuffRefresh(IBuff* buff) = 0;
    virtual void OnBuffEnd(IBuff* buff) = 0;
    // The parent of buff objects; its position is what effects measure.
    virtual Engine::Transform* Transform() = 0;
    // What carries the target's looks: moved, shaken and used as parent by effects.
    virtual Engine::Transform* VisualsTransform() = 0;
    virtual float Altitude() = 0;
    virtual Engine::Vector2 Velocity() = 0;
    virtual bool IsInUse() = 0;
    virtual Trails::IPlaneTrail* CurrentPlaneTrail() = 0;
    // Drop the current trail and attach the best one again.
    virtual void RefreshTrail() = 0;
    // The gate of every application.
    virtual bool CanBeBuffed() = 0;
};

} // namespace Aerivo::Flying::Buffs
