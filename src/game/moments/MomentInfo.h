#pragma once

#include "src/core/resources/ResourceReference.h"
#include "src/game/flying/PassengerReaction.h"
#include "src/game/flying/PassengerSpawnSet.h"

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <string>

namespace Aerivo::Moments {

// The authored description of one kind of moment. Moments are grouped by its name; its priority weighs repeated
// moments of the kind. It names the photo set that stages the kind, where the set finds its passengers, and the
// reaction the passengers show (objects saving the moment ask the live passengers for it as well).
class MomentInfo : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(MomentInfo);

public:
    const std::string& Name() const { return m_MomentName; }
    void SetName(std::string name) { m_MomentName = std::move(name); }
    float Priority() const { return m_Priority; }
    bool PriorityDoesDecay() const { return m_PriorityDoesDecay; }
    const Engine::Asset<PelkCore::Resources::ResourceReference>& View() const { return m_View; }
    const Engine::Asset<Engine::GameObject>& ViewPrefab() const { return m_ViewPrefab; }
    const Engine::Asset<Flying::PassengerSpawnSet>& PassengerSpawnSet() const { return m_PassengerSpawnSet; }
    Flying::PassengerReaction PassengerReaction() const { return m_PassengerReaction; }

    // For content built in code and for tests.
    void SetPriority(float priority, bool doesDecay) {
        m_Priority = priority;
        m_PriorityDoesDecay = doesDecay;
    }
    void SetView(Engine::Asset<PelkCore::Resources::ResourceReference> view) { m_View = std::move(view); }
    void SetViewPrefab(Engine::Asset<Engine::GameObject> prefab) { m_ViewPrefab = std::move(prefab); }
    void SetPassengerSpawnSet(Engine::Asset<Flying::PassengerSpawnSet> set) { m_PassengerSpawnSet = std::move(set); }
    void SetPassengerReaction(Flying::PassengerReaction reaction) { m_PassengerReaction = reaction; }

private:
    std::string m_MomentName = "Moment";
    float m_Priority = 100.0f;
    bool m_PriorityDoesDecay = true;
    Engine::Asset<PelkCore::Resources::ResourceReference> m_View;
    Engine::Asset<Engine::GameObject> m_ViewPrefab;
    Engine::Asset<Flying::PassengerSpawnSet> m_PassengerSpawnSet;
    Flying::PassengerReaction m_PassengerReaction = Flying::PassengerReaction::Unknown;
};

} // namespace Aerivo::Moments
