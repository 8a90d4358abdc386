/*
 * Ties a scene's root controller to the shared trip record and to the optional transition
 * callbacks. Enabling subscribes to the record and runs both handlers at once; disabling removes
 * those subscriptions through the remembered reference. Start applies the frame rate and physics
 * step, and each transition hook runs the base version first and its callback last.
 */
#include "src/game/SceneController.h"

#include "src/game/DeviceUtil.h"
#include "src/game/StoryManager.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::SceneController, "Aerivo.SceneController") {
    type.Base<PelkNavigation::SceneController>();
}

namespace Aerivo {

namespace {

void SetTouchDispatcherEnabled(bool enabled) {
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance())
        dispatcher->SetEnabled(enabled);
}

} // namespace

float SceneController::FixedDeltaTime() const {
    return DeviceUtil::IsSlowDevice() ? 1.0f / 30.0f : 0.02f;
}

int SceneController::TargetFrameRate() const {
    return DeviceUtil::IsSlowDevice() ? 30 : 60;
}

void SceneController::OnPassengersDidChange(IStory*, const PassengerList&) {}

void SceneController::OnPlaneDidChange(IStory*) {}

// Both values come through virtual calls, so a subclass can change the pace by overriding the
// getters alone. On a slow device they match at 30 a second; otherwise 60 frames meet 50 physics
// steps a second, so some frames run no step.
void SceneController::InitSettings() {
    Engine::Application::SetTargetFrameRate(TargetFrameRate());
    Engine::Time::SetFixedDeltaTime(FixedDeltaTime());
}

void SceneController::OnEnable() {
    PelkNavigation::SceneController::OnEnable();
    StoryManager* record = StoryManager::Instance();
    m_Story = record;
    if (!record) return;
    record->OnPlaneDidChange().Add(this, &SceneController::OnPlaneDidChange);
    record->OnPassengersDidChange().Add(this, &SceneController::OnPassengersDidChange);
    // The events report later changes only, so the handlers are called by hand to pick up the
    // present state; nullopt says there is no earlier list.
    OnPlaneDidChange(record);
    OnPassengersDidChange(record, std::nullopt);
}

void SceneController::OnDisable() {
    PelkNavigation::SceneController::OnDisable();
    // The local pointer serves the two removals after the member is cleared. Asking Instance here
    // instead could create a record during teardown.
    StoryManager* record = m_Story.Get();
    m_Story = nullptr;
    if (!record) return;
    record->OnPlaneDidChange().Remove(this, &SceneController::OnPlaneDidChange);
    record->OnPassengersDidChange().Remove(this, &SceneController::OnPassengersDidChange);
}

void SceneController::Start() {
    PelkNavigation::SceneController::Start();
    InitFramesPerSecond();
    InitSettings();
}

void SceneController::OnSceneWillTransitionIn(PelkNavigation::SceneController* controller,
                                              PelkNavigation::SceneTransition* transition) {
    PelkNavigation::SceneController::OnSceneWillTransitionIn(controller, transition);
    if (SceneWillTransitionIn()) SceneWillTransitionIn()(this, transition);
}

void SceneController::OnSceneDidTransitionIn(PelkNavigation::SceneController* controller,
                                             PelkNavigation::SceneTransition* transition) {
    PelkNavigation::SceneController::OnSceneDidTransitionIn(controller, transition);
    if (SceneDidTransitionIn()) SceneDidTransitionIn()(this, transition);
}

void SceneController::OnSceneWillTransitionOut(PelkNavigation::SceneController* controller,
                                               PelkNavigation::SceneTransition* transition) {
    PelkNavigation::SceneController::OnSceneWillTransitionOut(controller, transition);
    // Touches go off before the callback runs, so the callback already finds input disabled.
    SetTouchDispatcherEnabled(false);
    if (SceneWillTransitionOut()) SceneWillTransitionOut()(this, transition);
}

void SceneController::OnSceneDidTransitionOut(PelkNavigation::SceneController* controller,
                                              PelkNavigation::SceneTransition* transition) {
    PelkNavigation::SceneController::OnSceneDidTransitionOut(controller, transition);
    // Undoes the switch-off made in OnSceneWillTransitionOut, so the two hooks must come as a
    // pair.
    SetTouchDispatcherEnabled(true);
    if (SceneDidTransitionOut()) SceneDidTransitionOut()(this, transition);
}

} // namespace Aerivo
