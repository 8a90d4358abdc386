#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <map>
#include <string>
#include <vector>

namespace PelkCore::Resources {
class ResourceReference;
}
namespace Aerivo::Flying {
class PlaneSpawnSet;
}
namespace Aerivo::Terrain {
class BiomeSettings;
}

namespace Aerivo::Moments {

class Moment;
class MomentPassengerSpawnPosition;
class MomentViewContentSet;
class MomentViewPassengerContentSet;

// The root of a photo set: stages one moment as a small diorama for the photo camera. It shows the content the
// moment's trigger asked for, seats the trip's passengers in the trip's plane at the plane spot, puts the sky band
// of the plane's altitude at the sky spot and fills the passenger slots with the trip's passengers.
class MomentView : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(MomentView);

public:
    const Engine::Asset<Flying::PlaneSpawnSet>& PlaneSpawnSet() const { return m_PlaneSpawnSet; }
    void SetPlaneSpawnSet(Engine::Asset<Flying::PlaneSpawnSet> set) { m_PlaneSpawnSet = std::move(set); }
    const Engine::Asset<PelkCore::Resources::ResourceReference>& SkyPrefab() const { return m_SkyPrefab; }
    void SetSkyPrefab(Engine::Asset<PelkCore::Resources::ResourceReference> sky) { m_SkyPrefab = std::move(sky); }
    Engine::Transform* PlaneSpot() const { return m_PlaneSpot.Get(); }
    void SetPlaneSpot(Engine::Transform* spot) { m_PlaneSpot = spot; }
    Engine::Transform* SkySpot() const { return m_SkySpot.Get(); }
    void SetSkySpot(Engine::Transform* spot) { m_SkySpot = spot; }
    Engine::Transform* Transform();

    // The content sets by name, built on first read and kept.
    const std::map<std::string, Engine::Ref<MomentViewContentSet>>& MomentViewContentSetDictionary();
    // Content sets on active objects of the set; passenger sets inactive ones included. New lists every read.
    std::vector<MomentViewContentSet*> MomentViewContentSets() const;
    std::vector<MomentViewPassengerContentSet*> MomentViewPassengerContentSets() const;
    const Terrain::BiomeSettings* BiomeSettings() const;

    std::vector<Engine::Ref<MomentPassengerSpawnPosition>> PassengerPositions;

    // Content, then plane, sky and passenger slots.
    void SetupViewer(const Moment& moment);
    void SetupPlane(const Moment& moment);
    void SetupBackground(const Moment& moment);
    void SetUpPassengers(const Moment& moment);
    void SetupPlanePassengersAndReactions(const Moment& moment);

private:
    Engine::Asset<Flying::PlaneSpawnSet> m_PlaneSpawnSet;
    Engine::Asset<PelkCore::Resources::ResourceReference> m_SkyPrefab;
    Engine::Ref<Engine::Transform> m_PlaneSpot;
    Engine::Ref<Engine::Transform> m_SkySpot;
    std::map<std::string, Engine::Ref<MomentViewContentSet>> m_MomentViewContentSetDictionary;
    bool m_DictionaryBuilt = false;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Moments
