/*
 * Builds a photo set's scene from one moment: SetupViewer toggles the named content, then spawns
 * the plane and the sky and fills the passenger slots. Plane and passenger templates come from
 * spawn sets, as a direct prefab if there is one and otherwise through a resource reference.
 * SetupPlane leaves the new plane's seats in PassengerPositions, which
 * SetupPlanePassengersAndReactions reads, so the plane has to come first. A missing spot or spawn
 * set drops that piece while the remaining steps still run.
 */
#include "src/game/moments/MomentView.h"

#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/flying/PassengerSpawnSet.h"
#include "src/game/flying/PlaneSpawnSet.h"
#include "src/game/moments/Moment.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentPassengerReactionController.h"
#include "src/game/moments/MomentPassengerSpawnPosition.h"
#include "src/game/moments/MomentSkyBlender.h"
#include "src/game/moments/MomentViewContentSet.h"
#include "src/game/moments/MomentViewPassengerContentSet.h"
#include "src/game/terrain/BiomeSettings.h"
#include "src/game/utility/AerivoExtensions.h"
#include "src/utils/RandomArrayIndex.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/EnumName.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Moments::MomentView, "Aerivo.Moments.MomentView") {
    type.Base<Engine::Behaviour>()
        .Field("m_PlaneSpawnSet", &Self::m_PlaneSpawnSet)
        .Field("m_SkyPrefab", &Self::m_SkyPrefab)
        .Field("m_PlaneSpot", &Self::m_PlaneSpot)
        .Field("m_SkySpot", &Self::m_SkySpot);
}

namespace Aerivo::Moments {

namespace {

Engine::Asset<Engine::GameObject> LoadTemplate(const PelkCore::Resources::ResourceReference* reference) {
    if (!reference) return nullptr;
    return PelkCore::Resources::ResourceReferenceLoader::Load<Engine::GameObject>(reference)
        ->AssetAs<Engine::GameObject>();
}

} // namespace

Engine::Transform* MomentView::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

const std::map<std::string, Engine::Ref<MomentViewContentSet>>& MomentView::MomentViewContentSetDictionary() {
    if (!m_DictionaryBuilt) {
        m_DictionaryBuilt = true;
        // emplace keeps the first set when two share a name. A set whose object is switched on
        // after this first read stays unknown.
        for (MomentViewContentSet* set : MomentViewContentSets())
            m_MomentViewContentSetDictionary.emplace(set->Name, set);
    }
    return m_MomentViewContentSetDictionary;
}

std::vector<MomentViewContentSet*> MomentView::MomentViewContentSets() const {
    return GetComponentsInChildren<MomentViewContentSet>();
}

std::vector<MomentViewPassengerContentSet*> MomentView::MomentViewPassengerContentSets() const {
    return GetComponentsInChildren<MomentViewPassengerContentSet>(true);
}

const Terrain::BiomeSettings* MomentView::BiomeSettings() const {
    return Terrain::BiomeSettings::Instance();
}

void MomentView::SetupViewer(const Moment& moment) {
    if (moment.ViewInfo) {
        const auto& sets = MomentViewContentSetDictionary();
        for (const auto& [key, value] : *moment.ViewInfo) {
            const auto found = sets.find(key);
            // A key that matches no set is skipped and the remaining keys still apply.
            if (found == sets.end() || !found->second) continue;
            if (found->second->ConfigType == ConfigType::ToggleObject) found->second->Config_ToggleObject(value);
        }
    }
    SetupPlane(moment);
    SetupBackground(moment);
    SetUpPassengers(moment);
}

void MomentView::SetupPlane(const Moment& moment) {
    Engine::Transform* spot = m_PlaneSpot.Get();
    if (!spot || !m_PlaneSpawnSet) return;
    // Declared outside the branch so that the loaded asset is held for as long as the raw pointer
    // taken from it is used.
    Engine::Asset<Engine::GameObject> loaded;
    const Engine::GameObject* original = m_PlaneSpawnSet->GetPrefab(moment.PlaneType);
    if (!original) {
        loaded = LoadTemplate(m_PlaneSpawnSet->GetPlaneResourceReference(moment.PlaneType));
        original = loaded.get();
    }
    if (!original) return;
    Engine::GameObject* plane = Engine::Object::Instantiate(original);
    Utility::AerivoExtensions::AffixTo(plane->GetTransform(), spot);
    // Seats from an earlier plane must not stay in front of the new ones, because passengers are
    // matched to seats by index.
    PassengerPositions.clear();
    for (MomentPassengerSpawnPosition* position : plane->GetComponentsInChildren<MomentPassengerSpawnPosition>())
        PassengerPositions.emplace_back(position);
    SetupPlanePassengersAndReactions(moment);
}

void MomentView::SetupPlanePassengersAndReactions(const Moment& moment) {
    const Flying::PassengerSpawnSet* spawnSet =
        moment.MomentInfo ? moment.MomentInfo->PassengerSpawnSet().get() : nullptr;
    // This also returns for a moment without a kind, so MomentInfo can be dereferenced below.
    if (!spawnSet) return;
    const Flying::PassengerReaction reaction = moment.MomentInfo->PassengerReaction();
    // Passenger i takes seat i. Three passengers and two seats leave the third out; one passenger
    // and two seats leave the second seat empty.
    for (size_t i = 0; i < moment.Passengers.size() && i < PassengerPositions.size(); ++i) {
        MomentPassengerSpawnPosition* position = PassengerPositions[i].Get();
        if (!position) continue;
        Engine::Asset<Engine::GameObject> loaded;
        const Engine::GameObject* original = spawnSet->GetPrefab(moment.Passengers[i]);
        if (!original) {
            loaded = LoadTemplate(spawnSet->GetResourceReference(moment.Passengers[i]));
            original = loaded.get();
        }
        // Skipping leaves this seat empty instead of moving later passengers forward.
        if (!original) continue;
        Engine::GameObject* passenger = Engine::Object::Instantiate(original);
        Utility::AerivoExtensions::AffixTo(passenger->GetTransform(), position->Transform());
        if (auto* controller = passenger->GetComponent<MomentPassengerReactionController>())
            controller->SetPassengerReactionAnimation(reaction);
    }
}

void MomentView::SetupBackground(const Moment& moment) {
    Engine::Transform* spot = m_SkySpot.Get();
    if (!m_SkyPrefab || !spot || m_SkyPrefab->ResourcePath().empty()) return;
    const Engine::Asset<Engine::GameObject> original = LoadTemplate(m_SkyPrefab.get());
    if (!original) return;
    Engine::GameObject* sky = Engine::Object::Instantiate(original.get());
    // With five gradients, a ceiling of 100 and an altitude of 60, the band is 4 * 60 / 100 = 2.4,
    // so gradient 2 stays and the others are destroyed.
    if (auto* blender = sky->GetComponent<MomentSkyBlender>()) blender->ConfigAltitude(moment.PlaneAltitude);
    sky->GetTransform()->SetParent(spot, true);
    // Set after parenting so that zero is measured from the spot.
    sky->GetTransform()->SetLocalPosition({0, 0, 0});
}

void MomentView::SetUpPassengers(const Moment& moment) {
    const std::vector<MomentViewPassengerContentSet*> slots = MomentViewPassengerContentSets();
    // Hiding all slots first keeps the surplus ones hidden, also when the method returns early for
    // want of names.
    for (MomentViewPassengerContentSet* slot : slots)
        slot->GetGameObject()->SetActive(false);
    // Unknown passengers give no name but still count towards the slots shown below. Two named and
    // one unknown passenger with four slots show three slots, so at least one name appears twice.
    std::vector<PassengerType> named;
    for (PassengerType passenger : moment.Passengers)
        if (passenger != PassengerType::Unknown) named.push_back(passenger);
    if (named.empty()) return;
    PelkUtils::RandomArrayIndex order(static_cast<int>(named.size()));
    for (size_t j = 0; j < moment.Passengers.size() && j < slots.size(); ++j) {
        slots[j]->GetGameObject()->SetActive(true);
        // The slot compares this enum name with its children's object names, so renaming either
        // side alone leaves the slot empty.
        slots[j]->ConfigPassenger(Engine::EnumName(named[static_cast<size_t>(order.Advance())]));
    }
}

} // namespace Aerivo::Moments
