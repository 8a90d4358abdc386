/*
 * Watches for touches that begin on its colliders, answering false to each so that it never
 * reports one as taken. OnEnable switches the colliders off and registers with the touch
 * dispatcher, using the rank of the depth layer above as priority. A touch that hits raises
 * m_OnTrigger and, if taps are enabled, starts a routine that follows it until it ends or stops
 * being a tap. A depth change registers the sensor again with the current rank.
 */
#include "src/playset/core/PassiveTouchSensor.h"

#include "src/touch/TouchDispatcher.h"
#include "src/utils/depth/Layer.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(PelkPlayset::Core::PassiveTouchSensor, "PelkPlayset.Core.PassiveTouchSensor") {
    type.Base<Engine::Behaviour>().Field("m_Camera", &Self::m_Camera).Field("m_IsTapEnabled", &Self::m_IsTapEnabled);
}

namespace PelkPlayset::Core {

Engine::Camera* PassiveTouchSensor::Camera() {
    if (!m_Camera) m_Camera = Engine::Camera::Main();
    return m_Camera.Get();
}

PelkUtils::Depth::Layer* PassiveTouchSensor::Layer() {
    if (!m_Layer) m_Layer = GetComponentInParent<PelkUtils::Depth::Layer>();
    return m_Layer.Get();
}

const std::vector<Engine::Ref<Engine::Collider2D>>& PassiveTouchSensor::Colliders() {
    // The search runs once, on first use, so colliders added later are not picked up. A flag marks
    // it as done because an empty list is also a valid result and would otherwise be searched for
    // again on each call.
    if (!m_HasColliders) {
        for (Engine::Collider2D* collider : GetComponentsInChildren<Engine::Collider2D>())
            m_Colliders.emplace_back(collider);
        m_HasColliders = true;
    }
    return m_Colliders;
}

int PassiveTouchSensor::Priority() {
    PelkUtils::Depth::Layer* layer = Layer();
    return layer ? layer->Rank() : 0;
}

bool PassiveTouchSensor::HitTest(const PelkTouch::Touch& touch) {
    Engine::Camera* camera = Camera();
    if (!camera) return false;
    const Engine::Vector2 screen = touch.Position();
    const Engine::Vector3 world = camera->ScreenToWorldPoint(Engine::Vector3(screen.x, screen.y, 0.0f));
    for (const Engine::Ref<Engine::Collider2D>& ref : Colliders()) {
        Engine::Collider2D* collider = ref.Get();
        if (!collider) continue;
        // The colliders are kept disabled between tests, so each one is enabled just for its own
        // query. It is switched off again before the result is looked at, so an early return on a
        // hit leaves none enabled.
        collider->SetEnabled(true);
        const bool hit = collider->OverlapPoint(Engine::Vector2(world.x, world.y));
        collider->SetEnabled(false);
        if (hit) return true;
    }
    return false;
}

void PassiveTouchSensor::SetCollidersEnabled(bool enabled) {
    for (const Engine::Ref<Engine::Collider2D>& ref : Colliders()) {
        if (Engine::Collider2D* collider = ref.Get()) collider->SetEnabled(enabled);
    }
}

bool PassiveTouchSensor::OnTouchBegan(PelkTouch::Touch& touch) {
    if (HitTest(touch)) {
        m_OnTrigger.Raise();
        // Only a shared record can be watched beyond this call.
        if (PelkTouch::TouchPtr held = touch.weak_from_this().lock(); m_IsTapEnabled && held)
            StartRoutine(DetectTap(std::move(held)));
    }
    return false;
}

void PassiveTouchSensor::OnTouchMoved(PelkTouch::Touch&) {}

void PassiveTouchSensor::OnTouchEnded(PelkTouch::Touch&) {}

void PassiveTouchSensor::OnTouchCancelled(PelkTouch::Touch&) {}

Engine::Routine PassiveTouchSensor::DetectTap(PelkTouch::TouchPtr touch) {
    // Checks once per frame. A touch that ends while it still counts as a tap raises m_OnTap; one
    // that stops being a tap first finishes the routine without an event. The routine's own
    // TouchPtr keeps the record alive between frames.
    while (touch->IsTap()) {
        if (touch->IsEnded()) {
            m_OnTap.Raise();
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

void PassiveTouchSensor::OnEnable() {
    SetCollidersEnabled(false);
    // Dropping an earlier subscription first keeps the depth handler from being added twice.
    Unsubscribe();
    if (PelkUtils::Depth::Layer* layer = Layer()) {
        layer->OnDepthDidChange().Add(this, &PassiveTouchSensor::HandleDepthDidChange);
        m_Subscribed = layer;
    }
    Register();
}

void PassiveTouchSensor::OnDisable() {
    Unsubscribe();
    // Asking for the dispatcher here would create one while scenes are torn down.
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing()) dispatcher->Remove(this);
}

void PassiveTouchSensor::Register() {
    if (!IsActiveAndEnabled()) return;
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance())
        dispatcher->Add(this, Priority(), false);
}

void PassiveTouchSensor::Unsubscribe() {
    // Uses the remembered layer instead of calling Layer(), so the handler comes off the same
    // layer it was added to. A repeated call finds null and does nothing.
    if (PelkUtils::Depth::Layer* subscribed = m_Subscribed.Get())
        subscribed->OnDepthDidChange().Remove(this, &PassiveTouchSensor::HandleDepthDidChange);
    m_Subscribed = nullptr;
}

void PassiveTouchSensor::HandleDepthDidChange(PelkUtils::Depth::Layer*) {
    // The rank is read only while registering, so a new depth has to be handed to the dispatcher
    // through another Add.
    Register();
}

} // namespace PelkPlayset::Core
