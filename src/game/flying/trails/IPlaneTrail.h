#pragma once

#include "src/game/flying/IShiftable.h"
#include "src/game/flying/trails/PlaneTrailConfig.h"
#include "src/game/interactive/ITeleportableObserver.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Aerivo::Flying::Buffs {
class IBuff;
}

namespace Aerivo::Flying::Trails {

// A trail the plane carries at its trail attach point: attached, detached and finished on its own. The plane, the
// buff controller and the speed lines drive it through these members, the world's re-centring and the plane's
// roll through the shift members; the trail kinds come with the trails.
class IPlaneTrail : public IShiftable, public Interactive::ITeleportableObserver {
public:
    virtual Engine::Transform* Transform() = 0;
    // The buff that produced the trail, none for a default trail.
    virtual Buffs::IBuff* TrailSourceBuff() = 0;
    virtual void SetTrailSourceBuff(Buffs::IBuff* buff) = 0;
    // Attach to the plane (or another carrier) and start.
    virtual void Initialize(Engine::Transform* parent) = 0;
    virtual void OnPlaneThrottleStop() = 0;
    virtual void OnPlaneThrottleStart() = 0;
    // The trail's own authored configuration.
    virtual const PlaneTrailConfig& Config() = 0;
    // The source buff was collected again (refreshPrefab: the template that refreshed it, source: who gave it).
    virtual void OnBuffRefresh(Buffs::IBuff* buff, const Engine::GameObject* refreshPrefab,
                               Engine::Transform* source) = 0;
    // Leave the carrier, go under the parent and finish on its own.
    virtual void Detach(Engine::Transform* parent) = 0;
    virtual bool IsActive() = 0;
};

} // namespace Aerivo::Flying::Trails
