#pragma once

#include "src/touch/ITouchAreaObserver.h"
#include "src/touch/Touch.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <cstdint>

namespace Engine {
class Camera;
}

namespace PelkPlayset::Core {

class Grabbable;

// Hands the touches of the touch area on its object to a grabbable: a touch that goes down on (or slides onto) the
// area grabs, its end or cancel releases. A finger that slides off keeps holding.
class TouchAreaGrabber : public Engine::Behaviour, public PelkTouch::ITouchAreaObserver {
public:
    enum class GrabberMode : int32_t {
        FirstTouch = 0, // a held grabbable ignores further touches
        LastTouch = 1,  // a new touch takes the hold over
    };

    GrabberMode Mode() const { return m_Mode; }
    void SetMode(GrabberMode mode) { m_Mode = mode; }
    // The authored grabbable, else the first on this object or below (then kept).
    Core::Grabbable* Grabbable();

    void OnTouchCancelled(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchDown(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchEnter(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchExit(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchUp(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;

    // The grabbable's Grab, unless it is held already in FirstTouch mode.
    void Grab(Engine::Camera* camera, PelkTouch::TouchPtr touch);
    // The grabbable's Release, which ignores any touch but the holding one.
    void Release(const PelkTouch::TouchPtr& touch);

private:
    ENGINE_TYPE_ACCESS(TouchAreaGrabber);

    Engine::Ref<Core::Grabbable> m_Grabbable;
    GrabberMode m_Mode = GrabberMode::FirstTouch;
};

} // namespace PelkPlayset::Core
