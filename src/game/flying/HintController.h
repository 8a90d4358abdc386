#pragma once

#include "src/game/flying/FlyingSceneState.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::UI {
class Button;
}

namespace Aerivo::Flying {

// Shows a sign for the side the plane faces once the child has left the screen alone in flight for a while;
// it retires for the rest of the flight once the child has flown high under a finger. It runs only in flight.
class HintController : public Engine::Behaviour {
public:
    UI::Button* LeftHint() const { return m_LeftHint.Get(); }
    UI::Button* RightHint() const { return m_RightHint.Get(); }
    void SetHints(UI::Button* left, UI::Button* right);
    float LastTouchTime() const { return m_LastTouchTime; }

    void OnSceneStateDidChange(FlyingSceneState oldState, FlyingSceneState newState);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    ENGINE_TYPE_ACCESS(HintController);

    // Both hints hidden and no more frames until the next flight.
    void ShutDown();

    Engine::Ref<UI::Button> m_LeftHint;
    Engine::Ref<UI::Button> m_RightHint;
    float m_IdleTime = 10.0f;
    float m_DisableAltitude = 70.0f;
    float m_LastTouchTime = 0.0f;
    Engine::EventConnection m_SceneStateConnection;
};

} // namespace Aerivo::Flying
