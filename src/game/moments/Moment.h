#pragma once

#include "src/game/PassengerType.h"
#include "src/game/PlaneType.h"
#include "src/game/flying/PassengerReaction.h"
#include "src/game/terrain/BiomeType.h"

#include "engine/core/Asset.h"
#include "engine/core/math/Color.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Aerivo::Moments {

class MomentInfo;

// View key/value pairs in their authored order, each key once.
using MomentViewInfo = std::vector<std::pair<std::string, std::string>>;

// One saved moment: its kind, the saving trigger's view keys and values, and what the trip looked like then.
// It holds its kind and shares the trigger's view dictionary, so it outlives the object that saved it.
class Moment {
public:
    Engine::Asset<Moments::MomentInfo> MomentInfo;
    std::shared_ptr<const MomentViewInfo> ViewInfo;
    float PlaneAltitude = 0.0f;
    Terrain::BiomeType Biome = Terrain::BiomeType::Unknown;
    float TimeStamp = 0.0f;
    float Points = 0.0f;
    std::vector<PassengerType> Passengers;
    Aerivo::PlaneType PlaneType = Aerivo::PlaneType::Unknown;
    Flying::PassengerReaction PassengerReaction = Flying::PassengerReaction::Unknown;
    Engine::Color MomentSkyBlenderTint;

    // Through the kind; empty, 0, false without one.
    std::string Name() const;
    float Priority() const;
    bool PriorityDoesDecay() const;
    // The kind's template when set, else the one its view reference loads; none when neither gives one.
    Engine::Asset<Engine::GameObject> ViewPrefab() const;
    // The value stored under the key; empty when there is none.
    std::string GetViewInfoValue(const std::string& key) const;
};

} // namespace Aerivo::Moments
