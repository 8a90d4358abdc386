#pragma once

#include "src/layout/Align.h"
#include "src/touch/ISingleTouchObserver.h"
#include "src/utils/BounceScaleBehaviour.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"

namespace PelkNavigation {
class SceneController;
}

namespace PelkApp {

// An on-screen button that takes the touches inside its aligned box while enabled. A tap on it leads nowhere:
// the app never quits itself (its delayed quit is there for a scene that wants one).
class QuitButton : public Engine::Behaviour, public PelkTouch::ISingleTouchObserver {
    ENGINE_TYPE_ACCESS(QuitButton);

public:
    int Priority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }
    float TimeToWaitBeforeQuit() const { return m_TimeToWaitBeforeQuit; }
    void SetTimeToWaitBeforeQuit(float seconds) { m_TimeToWaitBeforeQuit = seconds; }

    // The button's components and the camera above it, found on first use.
    PelkLayout::Align* Align();
    // The first camera among the children of the artboard above the button.
    Engine::Camera* Camera();
    Engine::Renderer* Renderer();
    PelkUtils::BounceScaleBehaviour* Bounce();

    // There are a camera and a renderer, and the aligned box holds the touch in the button's plane.
    bool HitTest(const PelkTouch::Touch& touch);
    // Waits, then quits the application.
    Engine::Routine QuitAfterDelay(float seconds);
    static void Init(PelkNavigation::SceneController*) {}

    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    void OnTouchMoved(PelkTouch::Touch&) override {}
    void OnTouchEnded(PelkTouch::Touch& touch) override;
    void OnTouchCancelled(PelkTouch::Touch&) override {}

    void Reset() { m_Priority = QuitButton().m_Priority; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_Priority = 100;
    float m_TimeToWaitBeforeQuit = 0.0f;
    Engine::Ref<PelkLayout::Align> m_Align;
    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<Engine::Renderer> m_Renderer;
    Engine::Ref<PelkUtils::BounceScaleBehaviour> m_Bounce;
};

} // namespace PelkApp
