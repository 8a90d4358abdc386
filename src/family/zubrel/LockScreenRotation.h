#pragma once

#include "src/touch/ITouchAreaObserver.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Branding::Zubrel {

// Hears the touch area on its object and does nothing with it in this build.
class LockScreenRotation : public Engine::Behaviour, public PelkTouch::ITouchAreaObserver {
public:
    // This object's transform, looked up once.
    Engine::Transform* Transform();
    void SetLock(bool) {}

    void OnTouchCancelled(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
    void OnTouchDown(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
    void OnTouchEnter(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
    void OnTouchExit(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
    void OnTouchUp(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}

protected:
    void OnEnable() override {}

private:
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Branding::Zubrel
