/*
 * Connects an overlay button to the touch dispatcher and turns a tap on it into an event. Enabling
 * registers the button and disabling removes it; in between, a touch that begins inside the bounds
 * is tested again when it ends. Components are looked up on first need and kept, and one that was
 * not found is searched for again at the next call.
 */
#include "src/biz/Button.h"

#include "src/biz/Content.h"
#include "src/layout/Align.h"
#include "src/layout/Scale.h"
#include "src/touch/CameraUtils.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

ENGINE_TYPE(PelkBiz::Button, "PelkBiz.Button") {
    type.Base<Engine::Behaviour>().Field("m_Priority", &Self::m_Priority);
}

namespace PelkBiz {

void Button::OnEnable() {
    // The priority is handed over here, so a later SetPriority takes effect at the next enable.
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance())
        dispatcher->Add(static_cast<PelkTouch::ISingleTouchObserver*>(this), m_Priority, true);
}

void Button::OnDisable() {
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing())
        dispatcher->Remove(static_cast<PelkTouch::ISingleTouchObserver*>(this));
}

PelkLayout::Align* Button::Align() {
    if (!m_Align) m_Align = GetComponent<PelkLayout::Align>();
    return m_Align.Get();
}

Engine::Camera* Button::Camera() {
    if (!m_Camera)
        if (Content* content = GetComponentInParent<Content>(true))
            m_Camera = content->GetComponentInChildren<Engine::Camera>(false);
    return m_Camera.Get();
}

Engine::Renderer* Button::Renderer() {
    if (!m_Renderer) m_Renderer = GetComponentInChildren<Engine::Renderer>(true);
    return m_Renderer.Get();
}

PelkLayout::Scale* Button::Scale() {
    if (!m_Scale) m_Scale = GetComponent<PelkLayout::Scale>();
    return m_Scale.Get();
}

bool Button::HitTest(const PelkTouch::Touch& touch) {
    Engine::Camera* camera = Camera();
    PelkLayout::Align* align = Align();
    // The renderer has to exist but plays no further part; the bounds come from the align.
    if (!camera || !Renderer() || !align) return false;
    const Engine::Bounds bounds = align->Bounds();
    return bounds.Contains(PelkTouch::CameraUtils::TouchToWorldPoint(touch, GetTransform(), camera));
}

void Button::OnTouchEnded(PelkTouch::Touch& touch) {
    // The finger may have moved off the button since the touch began, so its position is tested
    // again.
    if (touch.IsTap() && HitTest(touch)) m_OnTap.Raise(this);
}

} // namespace PelkBiz
