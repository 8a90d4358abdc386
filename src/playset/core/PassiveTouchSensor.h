#pragma once

#include "src/touch/ISingleTouchObserver.h"
#include "src/touch/Touch.h"
#include "src/utils/depth/Layer.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"
// The handles need the complete types.
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"

#include <vector>

namespace PelkPlayset::Core {

// Tells when a touch begins over its 2D colliders, and when such a touch ends as a tap, without ever claiming the
// touch: whatever lies below still gets it. Its colliders stay disabled except inside its own hit test, so they
// take part in no physics and no other test. It hears touches at its depth layer's rank.
class PassiveTouchSensor : public Engine::Behaviour, public PelkTouch::ISingleTouchObserver {
public:
    // A touch began over the sensor.
    Engine::EventSink<> OnTrigger() { return m_OnTrigger; }
    // That touch then ended as a tap (only with taps enabled).
    Engine::EventSink<> OnTap() { return m_OnTap; }

    // The authored camera, else the main camera (then kept).
    Engine::Camera* Camera();
    void SetCamera(Engine::Camera* camera) { m_Camera = camera; }
    // The first depth layer on this object or above (then kept).
    PelkUtils::Depth::Layer* Layer();
    bool IsTapEnabled() const { return m_IsTapEnabled; }
    void SetIsTapEnabled(bool enabled) { m_IsTapEnabled = enabled; }
    // The 2D colliders of the object and its active descendants, gathered once.
    const std::vector<Engine::Ref<Engine::Collider2D>>& Colliders();
    // The layer's rank, 0 without a layer.
    int Priority();

    // Whether the touch's screen point, at depth 0 through the camera, lies on one of the colliders (each enabled
    // for its own test only); false without a camera.
    bool HitTest(const PelkTouch::Touch& touch);
    void SetCollidersEnabled(bool enabled);

    // A hit raises OnTrigger and, with taps enabled, watches the touch for a tap. Never claims the touch.
    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    void OnTouchMoved(PelkTouch::Touch& touch) override;
    void OnTouchEnded(PelkTouch::Touch& touch) override;
    void OnTouchCancelled(PelkTouch::Touch& touch) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(PassiveTouchSensor);

    void Register();
    void Unsubscribe();
    void HandleDepthDidChange(PelkUtils::Depth::Layer* layer);
    // From the frame the touch began: gives up once it is no longer a tap, raises OnTap once it has ended.
    Engine::Routine DetectTap(PelkTouch::TouchPtr touch);

    Engine::Event<> m_OnTrigger;
    Engine::Event<> m_OnTap;
    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<PelkUtils::Depth::Layer> m_Layer;
    bool m_IsTapEnabled = false;
    std::vector<Engine::Ref<Engine::Collider2D>> m_Colliders;
    bool m_HasColliders = false;
    Engine::Ref<PelkUtils::Depth::Layer> m_Subscribed;
};

} // namespace PelkPlayset::Core
