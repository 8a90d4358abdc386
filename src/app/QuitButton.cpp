/*
 * Registers the button with the touch dispatcher while it is enabled and claims a touch that
 * begins inside its box. HitTest makes that decision from the camera, the renderer and the align
 * component, which the getters look up lazily and cache. A getter that finds nothing leaves its
 * Ref empty and searches again on the next call.
 */
#include "src/app/QuitButton.h"

#include "src/layout/Artboard.h"
#include "src/touch/CameraUtils.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/routine/Seconds.h"

ENGINE_TYPE(PelkApp::QuitButton, "PelkApp.QuitButton") {
    type.Base<Engine::Behaviour>()
        .Field("Priority", &Self::m_Priority)
        .Field("TimeToWaitBeforeQuit", &Self::m_TimeToWaitBeforeQuit);
}

namespace PelkApp {

// The priority is handed over here; SetPriority only stores its value and tells the dispatcher
// nothing, so a change needs a new registration.
void QuitButton::OnEnable() {
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance())
        dispatcher->Add(static_cast<PelkTouch::ISingleTouchObserver*>(this), m_Priority, true);
}

void QuitButton::OnDisable() {
    // Removal matters only to a dispatcher that is already there, hence Existing() and not the
    // Instance() of OnEnable. The cast names the same base pointer that was added.
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing())
        dispatcher->Remove(static_cast<PelkTouch::ISingleTouchObserver*>(this));
}

PelkLayout::Align* QuitButton::Align() {
    if (!m_Align) m_Align = GetComponent<PelkLayout::Align>();
    return m_Align.Get();
}

Engine::Camera* QuitButton::Camera() {
    // Goes up to the artboard first and then down, so the camera need not be a parent or child of
    // the button.
    if (!m_Camera)
        if (auto* artboard = GetComponentInParent<PelkLayout::Artboard>(true))
            m_Camera = artboard->GetComponentInChildren<Engine::Camera>(true);
    return m_Camera.Get();
}

Engine::Renderer* QuitButton::Renderer() {
    if (!m_Renderer) m_Renderer = GetComponentInChildren<Engine::Renderer>(true);
    return m_Renderer.Get();
}

PelkUtils::BounceScaleBehaviour* QuitButton::Bounce() {
    if (!m_Bounce) m_Bounce = GetComponentInChildren<PelkUtils::BounceScaleBehaviour>(true);
    return m_Bounce.Get();
}

bool QuitButton::HitTest(const PelkTouch::Touch& touch) {
    Engine::Camera* camera = Camera();
    PelkLayout::Align* align = Align();
    if (!camera || !Renderer() || !align) return false;
    const Engine::Vector3 point = PelkTouch::CameraUtils::TouchToWorldPoint(touch, GetTransform(), camera);
    const Engine::Bounds bounds = align->Bounds();
    const Engine::Vector3 lo = bounds.Min(), hi = bounds.Max();
    // Only x and y count, edges included: a box from (0, 0) to (2, 1) holds the point (2, 1) but
    // not (2.1, 1), whatever z is. The renderer only has to exist; the box comes from the align
    // component.
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
}

bool QuitButton::OnTouchBegan(PelkTouch::Touch& touch) {
    return HitTest(touch);
}

void QuitButton::OnTouchEnded(PelkTouch::Touch& touch) {
    if (touch.IsTap()) HitTest(touch);
}

Engine::Routine QuitButton::QuitAfterDelay(float seconds) {
    co_await Engine::Seconds(seconds);
    Engine::Application::Quit();
}

} // namespace PelkApp
