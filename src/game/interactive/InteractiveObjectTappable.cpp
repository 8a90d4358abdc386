/*
 * Turns a press on the touch area into a start of the hub and a tap sound. Start prepares the
 * touch area with the flight camera, and OnTouchDown does the work afterwards. The hub, the sounds
 * and the touch area may each be absent, and the step that needs the absent one is skipped.
 */
#include "src/game/interactive/InteractiveObjectTappable.h"

#include "src/audio/AudioSet.h"
#include "src/game/flying/CameraController.h"
#include "src/touch/TouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectTappable, "Aerivo.Interactive.InteractiveObjectTappable") {
    type.Base<Engine::Behaviour>()
        .Field("m_TouchArea", &Self::m_TouchArea)
        .Field("m_InteractiveObject", &Self::m_InteractiveObject)
        .Field("m_Audio", &Self::m_Audio);
}

namespace Aerivo::Interactive {

PelkTouch::TouchArea* InteractiveObjectTappable::TouchArea() {
    // The flag is set before the search, so a search that finds nothing is not repeated. The hub
    // and the sounds have no such flag and are searched for again while empty.
    if (!m_TouchArea && !m_TouchAreaLookedUp) {
        m_TouchAreaLookedUp = true;
        m_TouchArea = GetComponent<PelkTouch::TouchArea>();
    }
    return m_TouchArea.Get();
}

Interactive::InteractiveObject* InteractiveObjectTappable::InteractiveObject() {
    if (!m_InteractiveObject) m_InteractiveObject = GetComponent<Interactive::InteractiveObject>();
    return m_InteractiveObject.Get();
}

PelkAudio::AudioSet* InteractiveObjectTappable::Audio() {
    if (!m_Audio) m_Audio = GetComponent<PelkAudio::AudioSet>();
    return m_Audio.Get();
}

void InteractiveObjectTappable::Start() {
    Flying::CameraController* cameraController = Flying::CameraController::Current();
    PelkTouch::TouchArea* area = TouchArea();
    // This happens once, so a camera controller that becomes current later is not picked up here.
    if (cameraController && area) area->SetCamera(cameraController->Camera());
}

void InteractiveObjectTappable::OnTouchDown(PelkTouch::TouchArea&, PelkTouch::Touch&) {
    if (Interactive::InteractiveObject* hub = InteractiveObject()) hub->ExecuteActions();
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play(TapSoundName);
}

// Only the press counts; the other touch events are accepted and change nothing.
void InteractiveObjectTappable::OnTouchCancelled(PelkTouch::TouchArea&, PelkTouch::Touch&) {}
void InteractiveObjectTappable::OnTouchEnter(PelkTouch::TouchArea&, PelkTouch::Touch&) {}
void InteractiveObjectTappable::OnTouchExit(PelkTouch::TouchArea&, PelkTouch::Touch&) {}
void InteractiveObjectTappable::OnTouchUp(PelkTouch::TouchArea&, PelkTouch::Touch&) {}

} // namespace Aerivo::Interactive
