#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkTouch {
class TouchArea;
}

namespace Aerivo::Utility {

// When it starts, hands its touch area (the authored one, else the one on its object) the flight camera, so that
// the area hit-tests through the flight view.
class SetTouchAreaCameraOnStart : public Engine::Behaviour {
public:
    PelkTouch::TouchArea* TouchArea();

protected:
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(SetTouchAreaCameraOnStart);

    Engine::Ref<PelkTouch::TouchArea> m_TouchArea;
};

} // namespace Aerivo::Utility
