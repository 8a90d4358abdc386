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

    // The plane was chosen or halted at the loading point: PreparingToLoad from any state; whether it is now.
    bool LeavingHangar();
    // The plane rolls on past the airport: from Flying the trip moves to its closing moments.
    void PassingAirportToExit();
    // The plane is back: from the closing moments the photographs show.
    void ArrivedBackAtAirport();
    // The flight's completion report, sent with the flight's analytics.
    void AnalyticsOnStopFlying(bool landed) { (void)landed; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStateDidChange(FlyingSceneState oldState, FlyingSceneState newState) override;
};

} // namespace Aerivo::Flying
