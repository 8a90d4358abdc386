#pragma once

#include "src/game/flying/TravelSpawnZoneMode.h"

#include "engine/core/Behaviour.h"
#include "engine/core/math/Bounds.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying {

// An area of the flying scene where nothing is spawned along the flight. Registers with the travel spawner as
// soon as there is one; only its destruction takes it out again (disabling it does not).
class TravelSpawnZone : public Engine::Behaviour {
public:
    // The local box with its centre in world space; half-extents neither rotated nor scaled.
    virtual Engine::Bounds Bounds() const;
    virtual TravelSpawnZoneMode Mode() const { return m_Mode; }
    // Whether the spawn box and the zone touch or intersect. The mode is not consulted.
    bool Overlaps(const Engine::Bounds& spawnBounds) const;

    const Engine::Bounds& LocalBounds() const { return m_LocalBounds; }
    void SetLocalBounds(const Engine::Bounds& bounds) { m_LocalBounds = bounds; }
    // The editor's defaults: the box from the mesh renderers of the object (a flat box gets depth 10).
    virtual void Reset();
    void MenuCalculateBounds();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ENGINE_TYPE_ACCESS(TravelSpawnZone);

    Engine::Routine RegisterWhenSpawnerExists();

    TravelSpawnZoneMode m_Mode = TravelSpawnZoneMode::DisableSpawningHere;
    // Centre in the object's local space, half-extents in world units.
    Engine::Bounds m_LocalBounds;
};

} // namespace Aerivo::Flying
