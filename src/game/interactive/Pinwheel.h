#pragma once

#include "src/game/RotateTransform.h"
#include "src/touch/ITouchAreaObserver.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/routine/Routine.h"

namespace Aerivo::Interactive {

// A pinwheel that spins while the plane passes through it or for a moment after a tap; its whirr follows the spin
// and slides down once the wheel is off.
class Pinwheel : public Engine::Behaviour, public PelkTouch::ITouchAreaObserver {
    ENGINE_TYPE_ACCESS(Pinwheel);

public:
    // Switches the wheel on for m_SpinTimeOnTouch seconds, then off unless the plane is inside.
    Engine::Routine EnableWheelForDuration();

    void OnTouchCancelled(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
    void OnTouchDown(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchEnter(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
    void OnTouchExit(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
    void OnTouchUp(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}

    Aerivo::RotateTransform* Rotator() const { return m_Rotator.Get(); }
    void SetRotator(Aerivo::RotateTransform* rotator) { m_Rotator = rotator; }
    float SpinTimeOnTouch() const { return m_SpinTimeOnTouch; }
    void SetSpinTimeOnTouch(float seconds) { m_SpinTimeOnTouch = seconds; }
    Engine::AudioSource* Sound() const { return m_Sound.Get(); }
    void SetSound(Engine::AudioSource* sound) { m_Sound = sound; }
    Engine::Collider2D* ColliderRef() const { return m_ColliderRef.Get(); }
    const Engine::Color& CurrentColor() const { return m_CurrentColor; }
    void SetCurrentColor(const Engine::Color& color) { m_CurrentColor = color; }

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

private:
    void SetRotating(bool on);

    Engine::Ref<Aerivo::RotateTransform> m_Rotator;
    float m_SpinTimeOnTouch = 1.0f;
    Engine::Ref<Engine::AudioSource> m_Sound;
    Engine::Ref<Engine::Collider2D> m_ColliderRef;
    Engine::Color m_CurrentColor{};
};

} // namespace Aerivo::Interactive
