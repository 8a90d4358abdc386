#pragma once

#include "src/game/SceneController.h"
#include "src/game/flying/FlyingSceneState.h"
#include "src/game/utility/StateMachine.h"

#include "engine/core/Event.h"

namespace Aerivo::Flying {

// The flying scene's root controller. There is one, reached through Current while it is enabled; the world
// shifts the shiftable objects below it. Its states and the flight's steps come with the flight.
class FlyingSceneController : public SceneController, public Utility::StateMachine<FlyingSceneState> {
public:
    static FlyingSceneController* Current();

    // Raised after every change of the trip's state (old state, new state). The flight's steps that each state
    // starts come with the flight; until then the state only changes when it is set.
    Engine::Event<FlyingSceneState, FlyingSceneState> OnSceneStateDidChange;

    // Opens the hangar from Unknown, PreparingToLoad, AwaitingTakeOff or ShowingMoments; whether the scene is now
    // InHangar.
    bool EnterHangar();
    // A plane was chosen or has stopped: PreparingToLoad from any state; whether the scene is now there.
    bool LeavingHangar();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStateDidChange(FlyingSceneState oldState, FlyingSceneState newState) override;
};

} // namespace Aerivo::Flying
