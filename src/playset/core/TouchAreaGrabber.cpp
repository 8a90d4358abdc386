/*
 * Turns touch area callbacks into grabs and releases of one grabbable. Down and enter both lead to
 * Grab with the area's camera, up and cancel both to Release, and the mode is weighed in Grab
 * alone. Touches arrive as references and are turned into shared pointers first, since a hold
 * needs shared ownership.
 */
#include "src/playset/core/TouchAreaGrabber.h"

#include "src/playset/core/Grabbable.h"
#include "src/touch/TouchArea.h"

#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"

ENGINE_TYPE(PelkPlayset::Core::TouchAreaGrabber::GrabberMode, "PelkPlayset.Core.TouchAreaGrabber.GrabberMode") {
    type.Value("FirstTouch", Self::FirstTouch).Value("LastTouch", Self::LastTouch);
}

ENGINE_TYPE(PelkPlayset::Core::TouchAreaGrabber, "PelkPlayset.Core.TouchAreaGrabber") {
    type.Base<Engine::Behaviour>().Field("m_Grabbable", &Self::m_Grabbable).Field("m_Mode", &Self::m_Mode);
}

namespace PelkPlayset::Core {

Grabbable* TouchAreaGrabber::Grabbable() {
    // True lets the search reach inactive objects too; a failed search is not remembered and runs
    // again at the next call.
    if (!m_Grabbable) m_Grabbable = GetComponentInChildren<Core::Grabbable>(true);
    return m_Grabbable.Get();
}

// The dispatcher's records are shared; one that is not cannot be held, so it grabs and releases nothing.
void TouchAreaGrabber::OnTouchCancelled(PelkTouch::TouchArea&, PelkTouch::Touch& touch) {
    Release(touch.weak_from_this().lock());
}

void TouchAreaGrabber::OnTouchDown(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) {
    Grab(touchArea.Camera(), touch.weak_from_this().lock());
}

void TouchAreaGrabber::OnTouchEnter(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) {
    Grab(touchArea.Camera(), touch.weak_from_this().lock());
}

void TouchAreaGrabber::OnTouchExit(PelkTouch::TouchArea&, PelkTouch::Touch&) {}

void TouchAreaGrabber::OnTouchUp(PelkTouch::TouchArea&, PelkTouch::Touch& touch) {
    Release(touch.weak_from_this().lock());
}

void TouchAreaGrabber::Grab(Engine::Camera* camera, PelkTouch::TouchPtr touch) {
    Core::Grabbable* grabbable = Grabbable();
    if (!grabbable || !touch) return;
    // With finger A holding, finger B is ignored in FirstTouch mode, while in LastTouch mode B
    // takes over and A's later release has no effect.
    if (m_Mode == GrabberMode::LastTouch || !grabbable->IsGrabbed()) grabbable->Grab(camera, std::move(touch));
}

void TouchAreaGrabber::Release(const PelkTouch::TouchPtr& touch) {
    if (Core::Grabbable* grabbable = Grabbable()) grabbable->Release(touch);
}

} // namespace PelkPlayset::Core
