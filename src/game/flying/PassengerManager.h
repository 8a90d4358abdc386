#pragma once

#include "src/game/flying/PassengerSpawnSet.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <optional>
#include <vector>

namespace PelkAudio {
class AudioSet;
}
namespace PelkUtils {
class CoroutineHelper;
}
namespace Aerivo::UI {
class PassengerButton;
}
namespace Aerivo::Utility {
class DepthGroup;
}

namespace Aerivo::Flying {

class Passenger;

// Boarding in the flying scene: once the plane waits at the loading point it stands one passenger on each passenger
// button, in a fresh order, and pops the buttons up together; while the scene waits for take-off it keeps the row
// under the camera and now and then lets one waiting passenger fidget; at take-off the buttons shrink away and the
// passengers left on them go. There is one, reached through Current while it is enabled.
class PassengerManager : public Engine::Behaviour {
public:
    static constexpr const char* SpawnKey = "Spawn";
    static constexpr const char* DespawnKey = "Despawn";
    static constexpr const char* UpdateKey = "Update";
    static constexpr const char* SoundAppear = "Appear";

    PassengerManager();
    // A copy takes the authored fields and starts with no routines, buttons or passengers.
    PassengerManager(const PassengerManager& other);
    PassengerManager& operator=(const PassengerManager&) = delete;
    ~PassengerManager() override;

    static PassengerManager* Current();

    // --- authored ---------------------------------------------------------------------------------------------
    virtual PelkAudio::AudioSet* Audio();
    virtual Utility::DepthGroup* DepthGroupGround() const;
    virtual Utility::DepthGroup* DepthGroupDrag() const;
    virtual float MinButtonY() const { return m_MinButtonY; }
    // Every passenger button under the root, inactive ones included, in hierarchy order; found on first use and
    // shuffled in place by each boarding.
    virtual const std::vector<Engine::Ref<UI::PassengerButton>>& PassengerButtons();
    virtual Engine::Transform* PassengerButtonsRoot() const { return m_PassengerButtonsRoot.Get(); }
    virtual PassengerSpawnSet* PassengerSet() const { return m_PassengerSet.get(); }
    virtual Engine::Transform* Transform();
    void SetPassengerSet(Engine::Asset<PassengerSpawnSet> set) { m_PassengerSet = std::move(set); }
    void SetDepthGroups(Utility::DepthGroup* ground, Utility::DepthGroup* drag);
    void SetPassengerButtonsRoot(Engine::Transform* root);
    void SetMinButtonY(float y) { m_MinButtonY = y; }

    // --- boarding ---------------------------------------------------------------------------------------------
    // Puts the passengers on their buttons; ignored while a spawn runs, and it stops a despawn.
    virtual void SpawnPassengers();
    // Shrinks the buttons away and removes the passengers without a seat as their buttons vanish; ignored while a
    // despawn runs, and it stops a spawn.
    virtual void DespawnUnseatedPassengers();
    // The passengers this manager made and that still exist.
    std::vector<Passenger*> Passengers() const;
    // The button holding the passenger, else the first of its character; none without either.
    UI::PassengerButton* GetPassengerButton(Passenger* passenger);
    // The world position of that button's passenger point; zero without a button.
    Engine::Vector3 GetPassengerButtonPosition(Passenger* passenger);
    // Stands the passenger back on its button.
    void PutBackOnButton(Passenger* passenger);
    // Whether the point (its depth aside) lies in the box of the buttons, whose bottom is at least MinButtonY.
    bool ButtonHitTest(const Engine::Vector3& point);
    void HideButtons();
    void HideButtonsImmediate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(PassengerManager);

    PelkUtils::CoroutineHelper& Routines();
    // Swaps list entries and the places of their buttons, so that the list keeps the row's order.
    void ShuffleButtons();
    void BeginUpdate();
    Engine::Routine SpawnPassengersAsync();
    Engine::Routine DespawnUnseatedPassengersAsync();
    Engine::Routine UpdateAsync();
    // A copy of the template standing on the button, or none (a template without a passenger is destroyed).
    Passenger* MakePassenger(const Engine::GameObject* original, UI::PassengerButton* button);

    Engine::Asset<PassengerSpawnSet> m_PassengerSet;
    Engine::Ref<Utility::DepthGroup> m_DepthGroupGround;
    Engine::Ref<Utility::DepthGroup> m_DepthGroupDrag;
    Engine::Ref<Engine::Transform> m_PassengerButtonsRoot;
    float m_MinButtonY = 0.0f;

    Engine::Ref<PelkAudio::AudioSet> m_Audio;
    std::unique_ptr<PelkUtils::CoroutineHelper> m_CoroutineHelper;
    std::optional<std::vector<Engine::Ref<UI::PassengerButton>>> m_PassengerButtons;
    std::vector<Engine::Ref<Passenger>> m_Passengers;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Flying
