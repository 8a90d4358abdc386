#include "src/game/flying/FlyingSceneController.h"

#include "engine/data/Reflect.h"
#include "src/game/utility/SceneCurrent.h"

ENGINE_TYPE(Aerivo::Flying::FlyingSceneController, "Aerivo.Flying.FlyingSceneController") {
    type.Base<Aerivo::SceneController>();
}

namespace Aerivo::Flying {

using Current_ = Utility::SceneCurrent<FlyingSceneController>;

FlyingSceneController* FlyingSceneController::Current() {
    return Current_::Get();
}

void FlyingSceneController::OnEnable() {
    SceneController::OnEnable();
    Current_::Enable(this);
}

void FlyingSceneController::OnDisable() {
    SceneController::OnDisable();
    Current_::Disable(this);
}

bool FlyingSceneController::LeavingHangar() {
    SetState(FlyingSceneState::PreparingToLoad);
    return State() == FlyingSceneState::PreparingToLoad;
}

void FlyingSceneController::PassingAirportToExit() {
    if (State() == FlyingSceneState::Flying) SetState(FlyingSceneState::PlaneExitingPreMoments);
}

void FlyingSceneController::ArrivedBackAtAirport() {
    if (State() == FlyingSceneState::PlaneExitingPreMoments) SetState(FlyingSceneState::ShowingMoments);
}

void FlyingSceneController::OnStateDidChange(FlyingSceneState oldState, FlyingSceneState newState) {
    OnSceneStateDidChange.Raise(oldState, newState);
}

} // namespace Aerivo::Flying
