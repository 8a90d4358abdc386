#pragma once

#include "src/touch/ISingleTouchObserver.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Camera;
class Renderer;
} // namespace Engine

namespace PelkLayout {
class Align;
class Scale;
} // namespace PelkLayout

namespace PelkBiz {

// The overlay's tappable element: while enabled it claims (and swallows) a touch that begins inside the bounds
// of its align component, seen through the overlay's camera, and reports a tap that also ends inside. It draws
// nothing itself; a renderer below it must exist.
class Button : public Engine::Behaviour, public PelkTouch::ISingleTouchObserver {
    ENGINE_TYPE_ACCESS(Button);

public:
    using ButtonEvent = Engine::Event<Button*>;

    int Priority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }
    ButtonEvent::Sink OnTap() { return m_OnTap; }

    // Looked up on first use and kept.
    PelkLayout::Align* Align();
    // The first active camera below the nearest content above the button.
    Engine::Camera* Camera();
    // On the button's object or below it.
    Engine::Renderer* Renderer();
    PelkLayout::Scale* Scale();

    // The align's bounds hold the touch's world point at the button's depth, edges included.
    bool HitTest(const PelkTouch::Touch& touch);

    bool OnTouchBegan(PelkTouch::Touch& touch) override { return HitTest(touch); }
    void OnTouchMoved(PelkTouch::Touch&) override {}
    void OnTouchEnded(PelkTouch::Touch& touch) override;
    void OnTouchCancelled(PelkTouch::Touch&) override {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<PelkLayout::Align> m_Align;
    Engine::Ref<Engine::Camera> m_Camera;
    int m_Priority = 100;
    Engine::Ref<Engine::Renderer> m_Renderer;
    Engine::Ref<PelkLayout::Scale> m_Scale;
    ButtonEvent m_OnTap;
};

} // namespace PelkBiz
