#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying {

// The passengers of the flying scene on their buttons. There is one, reached through Current while it is enabled.
// Spawning and boarding come with the passengers; until then the flying scene's calls do nothing.
class PassengerManager : public Engine::Behaviour {
public:
    static PassengerManager* Current();

    // Puts the trip's passengers on their buttons.
    virtual void SpawnPassengers() {}
    // Removes the passengers left on their buttons at take-off.
    virtual void DespawnUnseatedPassengers() {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(PassengerManager);
};

} // namespace Aerivo::Flying
