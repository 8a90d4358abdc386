#pragma once

#include "src/touch/ISingleTouchObserver.h"
#include "src/touch/Touch.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

#include <cstdint>
#include <functional>

namespace Engine {
class Camera;
class Collider2D;
class Transform;
} // namespace Engine

namespace Aerivo::UI {

// The game's button, placed in the world. Its first child carries the visuals: a damped spring scales it, it pops
// in from nothing when shown, swells while a finger holds the button, springs back on release and shrinks to
// nothing before it is switched off when hidden. A press calls one callback with one reference object.
class Button : public Engine::Behaviour, public PelkTouch::ISingleTouchObserver {
public:
    enum class ButtonState : int32_t { Active = 0, Hiding = 1, Hidden = 2 };
    using PressCallback = std::function<void(Engine::Object*)>;

    virtual bool ActOnTouchDown() const { return m_ActOnTouchDown; }
    virtual void SetActOnTouchDown(bool act) { m_ActOnTouchDown = act; }
    // The authored camera, else the first camera on the button or below it, else on its parent or below that, else
    // the scene's main camera; kept once found.
    virtual Engine::Camera* Camera();
    virtual bool DontUseDownTouch() const { return m_DontUseDownTouch; }
    virtual void SetDontUseDownTouch(bool dont) { m_DontUseDownTouch = dont; }
    virtual bool HideAfterPress() const { return m_HideAfterPress; }
    virtual void SetHideAfterPress(bool hide) { m_HideAfterPress = hide; }
    // The scale child's own active flag.
    virtual bool IsVisible();
    virtual void SetIsVisible(bool visible);
    virtual const PressCallback& OnButtonPressed() const { return m_OnButtonPressed; }
    virtual void SetOnButtonPressed(PressCallback callback) { m_OnButtonPressed = std::move(callback); }
    virtual int Priority() const { return m_Priority; }
    virtual Engine::Object* ReferenceObject() const { return m_ReferenceObject.Get(); }
    virtual void SetReferenceObject(Engine::Object* object) { m_ReferenceObject = object; }
    // The scale child's local scale.
    virtual Engine::Vector3 Scale();
    virtual void SetScale(const Engine::Vector3& scale);
    // The first child; a button without children warns and scales itself.
    virtual Engine::Transform* ScaleTransform();
    virtual bool StartHidden() const { return m_StartHidden; }
    // The touch the button holds, or null.
    virtual PelkTouch::Touch* Touch() const { return m_Touch.get(); }
    virtual void SetTouch(PelkTouch::TouchPtr touch) { m_Touch = std::move(touch); }
    // The first 2D collider on the button or below it; without one, a trigger box on the scale child that covers
    // the child's renderers (1 x 1 when it has none).
    virtual Engine::Collider2D* TouchCollider();
    virtual Engine::Transform* Transform();

    // Keeps the callback and the reference object for every later press.
    virtual void Setup(PressCallback onPressed, Engine::Object* referenceObject);
    // From Hidden or Hiding: grows from nothing.
    virtual void Show();
    virtual void ShowImmediate();
    // From Active: shrinks to nothing, then switches the visuals off.
    virtual void Hide();
    virtual void HideImmediate();

    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    void OnTouchMoved(PelkTouch::Touch& touch) override;
    void OnTouchEnded(PelkTouch::Touch& touch) override;
    void OnTouchCancelled(PelkTouch::Touch& touch) override;

    // The authoring defaults: priority 100, starting hidden, hiding after a press, pressing on release.
    virtual void Reset();

    virtual float DampingScale() const { return 6.0f; }
    // Not read by the button.
    virtual float Duration() const { return 1.0f; }
    // The scale child's local scale when the button was first set up or started: the shown size.
    virtual Engine::Vector3 InitialScale() const { return m_InitialScale; }
    virtual void SetInitialScale(const Engine::Vector3& scale) { m_InitialScale = scale; }
    virtual bool IsAcceptingTouches() const { return m_State == ButtonState::Active; }
    virtual bool IsInitialized() const { return m_IsInitialized; }
    virtual void SetIsInitialized(bool initialized) { m_IsInitialized = initialized; }
    // Still springing: away from the target or moving, unless the scale went below zero.
    virtual bool IsScaleChanging();
    virtual Engine::Vector3 ScaleVelocity() const { return m_ScaleVelocity; }
    virtual void SetScaleVelocity(const Engine::Vector3& velocity) { m_ScaleVelocity = velocity; }
    virtual ButtonState State() const { return m_State; }
    virtual void SetState(ButtonState state) { m_State = state; }
    virtual float Strength() const { return 0.75f; }
    virtual Engine::Vector3 TargetScale() const { return m_TargetScale; }
    virtual void SetTargetScale(const Engine::Vector3& scale) { m_TargetScale = scale; }
    virtual Engine::Vector3 TouchScale() const { return m_InitialScale * 1.125f; }

    // Whether the screen point, taken to the button's depth through its camera, lies in the touch collider.
    virtual bool HitTest(const Engine::Vector2& screenPoint);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Calls the press callback with the reference object, then hides when the button hides after a press.
    virtual void DoPress();
    // One step of the spring over the frame time.
    virtual void UpdateScale(float deltaTime);

private:
    ENGINE_TYPE_ACCESS(Button);

    // Reads the shown size once, before anything uses it.
    void Initialize();
    bool Holds(const PelkTouch::Touch& touch) const { return m_Touch.get() == &touch; }

    Engine::Ref<Engine::Camera> m_Camera;
    int m_Priority = 100;
    Engine::Ref<Engine::Transform> m_ScaleTransform;
    bool m_StartHidden = true;
    bool m_HideAfterPress = true;
    bool m_ActOnTouchDown = false;
    bool m_DontUseDownTouch = false;
    PressCallback m_OnButtonPressed;
    Engine::Ref<Engine::Object> m_ReferenceObject;
    PelkTouch::TouchPtr m_Touch;
    Engine::Ref<Engine::Collider2D> m_TouchCollider;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Vector3 m_InitialScale;
    bool m_IsInitialized = false;
    Engine::Vector3 m_ScaleVelocity;
    ButtonState m_State = ButtonState::Active;
    Engine::Vector3 m_TargetScale;
};

} // namespace Aerivo::UI
