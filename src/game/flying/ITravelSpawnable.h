#pragma once

#include <functional>

namespace Aerivo::Flying {

class TravelSpawnConfig;
class TravelSpawnController;

// Implemented by the components of objects spawned along the flight.
class ITravelSpawnable {
public:
    virtual ~ITravelSpawnable() = default;

    // Once on every travel-spawnable component of a newly placed object, after placement and counting and before
    // the object is registered. Companions made here are registered through controller->RegisterSpawn with config.
    virtual void OnTravelSpawned(TravelSpawnController* controller, TravelSpawnConfig* config) = 0;
    // Empty: the travel spawner's own distance rule applies. Otherwise called with the spawner's destroy distance
    // at every cull; answers whether the object may be destroyed now.
    virtual std::function<bool(float)> CanBeDistanceCulled() = 0;

    // The shared answer of an object that must stay while it holds the plane: never culled.
    static const std::function<bool(float)>& NeverCulled() {
        static const std::function<bool(float)> predicate = [](float) { return false; };
        return predicate;
    }
};

} // namespace Aerivo::Flying
