/*
 * Shows one of two hint buttons after a stretch of flight without touches. Start subscribes to the
 * scene's state changes, and the handler switches this behaviour on for flight and off for any
 * other state. While enabled, Update keeps the time of the last touch, picks the hint by the
 * plane's roll and retires above the altitude limit.
 */
#include "src/game/flying/HintController.h"

#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/ui/Button.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"

ENGINE_TYPE(Aerivo::Flying::HintController, "Aerivo.Flying.HintController") {
    type.Base<Engine::Behaviour>()
        .Field("m_LeftHint", &Self::m_LeftHint)
        .Field("m_RightHint", &Self::m_RightHint)
        .Field("m_IdleTime", &Self::m_IdleTime)
        .Field("m_DisableAltitude", &Self::m_DisableAltitude);
}

namespace Aerivo::Flying {

void HintController::SetHints(UI::Button* left, UI::Button* right) {
    m_LeftHint = left;
    m_RightHint = right;
}

void HintController::Start() {
    if (FlyingSceneController* scene = FlyingSceneController::Current())
        m_SceneStateConnection =
            scene->OnSceneStateDidChange().Add([this](FlyingSceneState oldState, FlyingSceneState newState) {
                OnSceneStateDidChange(oldState, newState);
            });
}

void HintController::OnDestroy() {
    // The handler captures this, so the connection must not outlive the component.
    m_SceneStateConnection.Disconnect();
}

void HintController::OnSceneStateDidChange(FlyingSceneState oldState, FlyingSceneState newState) {
    (void)oldState;
    if (newState == FlyingSceneState::Flying) {
        // The idle clock restarts with the flight; a time left from an earlier one could bring a
        // hint up at once.
        m_LastTouchTime = Engine::Time::Time();
        SetEnabled(true);
    } else {
        ShutDown();
    }
}

void HintController::ShutDown() {
    // A hint left unassigned in the content is skipped.
    if (UI::Button* left = LeftHint()) left->Hide();
    if (UI::Button* right = RightHint()) right->Hide();
    SetEnabled(false);
}

void HintController::Update() {
    const float now = Engine::Time::Time();
    // Any finger on the screen, whether or not a handler took it.
    if (Engine::Input::TouchCount() > 0) {
        m_LastTouchTime = now;
        if (UI::Button* left = LeftHint()) left->Hide();
        if (UI::Button* right = RightHint()) right->Hide();
    }
    PlaneController* plane = PlaneController::Current();
    if (!plane || !plane->IsFlying()) return;
    // With the default 10 seconds, a last touch at 50 lets a hint appear once the clock passes 60.
    if (now - m_LastTouchTime > m_IdleTime) {
        UI::Button* hint = plane->HasRolled() ? LeftHint() : RightHint();
        if (hint && !hint->IsVisible()) hint->Show();
    }
    // Checked last, so a hint shown earlier in this same frame is hidden again.
    if (plane->Altitude() > m_DisableAltitude && plane->IsInUse()) ShutDown();
}

} // namespace Aerivo::Flying
