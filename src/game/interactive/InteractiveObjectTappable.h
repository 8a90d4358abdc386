#pragma once

#include "src/game/interactive/InteractiveObject.h"
#include "src/touch/ITouchAreaObserver.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkAudio {
class AudioSet;
}
namespace PelkTouch {
class TouchArea;
}

namespace Aerivo::Interactive {

// Starts its hub without a plane when a touch goes down on the object's touch area, then plays the object's
// "Audio_Tap" sound, which plays whether or not the hub ran its actions.
class InteractiveObjectTappable : public Engine::Behaviour, public PelkTouch::ITouchAreaObserver {
public:
    static constexpr const char* TapSoundName = "Audio_Tap";

    // The authored touch area, else the one on this object (looked up once).
    PelkTouch::TouchArea* TouchArea();
    // The authored hub, else the one on this object.
    Interactive::InteractiveObject* InteractiveObject();
    // The authored sounds, else those on this object (may be none).
    PelkAudio::AudioSet* Audio();

    void OnTouchCancelled(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchDown(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchEnter(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchExit(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchUp(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;

protected:
    // Hands the touch area the flight camera, so that it hit-tests through the flight view.
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectTappable);

    Engine::Ref<PelkTouch::TouchArea> m_TouchArea;
    bool m_TouchAreaLookedUp = false;
    Engine::Ref<Interactive::InteractiveObject> m_InteractiveObject;
    Engine::Ref<PelkAudio::AudioSet> m_Audio;
};

} // namespace Aerivo::Interactive
