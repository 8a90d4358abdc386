/*
 * Runs a touch button as a small state machine on top of a spring. Touch callbacks, Show and Hide
 * pick a state or a target scale; Update then moves the scale child towards that target and
 * switches it off once a hide has settled. The camera, scale child and collider are looked up on
 * first use and kept. Initialize has to record the authored scale before anything here writes to
 * it, because the shown and held sizes both derive from that value.
 */
#include "src/game/ui/Button.h"

#include "src/touch/TouchDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <cmath>

ENGINE_TYPE(Aerivo::UI::Button::ButtonState, "Aerivo.UI.Button.ButtonState") {
    type.Value("Active", Self::Active).Value("Hiding", Self::Hiding).Value("Hidden", Self::Hidden);
}

// Only authored settings and references are listed; the callback, held touch and spring state
// exist at run time alone.
ENGINE_TYPE(Aerivo::UI::Button, "Aerivo.UI.Button") {
    type.Base<Engine::Behaviour>()
        .Field("m_Camera", &Self::m_Camera)
        .Field("m_Priority", &Self::m_Priority)
        .Field("m_ScaleTransform", &Self::m_ScaleTransform)
        .Field("m_StartHidden", &Self::m_StartHidden)
        .Field("m_HideAfterPress", &Self::m_HideAfterPress)
        .Field("m_ActOnTouchDown", &Self::m_ActOnTouchDown)
        .Field("m_DontUseDownTouch", &Self::m_DontUseDownTouch)
        .Field("m_TouchCollider", &Self::m_TouchCollider)
        .Method("Show", &Self::Show)
        .Method("ShowImmediate", &Self::ShowImmediate)
        .Method("Hide", &Self::Hide)
        .Method("HideImmediate", &Self::HideImmediate);
}

namespace Aerivo::UI {

namespace {

// The box of the renderers on the object and below it, in the object's own space; none when there is no renderer
// or the box is flat.
bool LocalRendererBox(Engine::Transform* transform, Engine::Vector2& center, Engine::Vector2& size) {
    bool any = false;
    Engine::Vector3 min, max;
    for (const Engine::Renderer* renderer : transform->GetGameObject()->GetComponentsInChildren<Engine::Renderer>()) {
        Engine::Bounds box = renderer->GetBounds();
        // A renderer with an empty box counts as a point at its own position.
        if (box.Size() == Engine::Vector3::Zero()) box.center = renderer->GetTransform()->Position();
        // The first box replaces the unset corners, which would otherwise stretch the result.
        min = any ? Engine::Vector3::Min(min, box.Min()) : box.Min();
        max = any ? Engine::Vector3::Max(max, box.Max()) : box.Max();
        any = true;
    }
    if (!any) return false;
    const Engine::Vector3 a = transform->InverseTransformPoint(min);
    const Engine::Vector3 b = transform->InverseTransformPoint(max);
    // A negative scale swaps the corners, hence the absolute values. Local x corners -2 and 1 give
    // width 3 and centre -0.5.
    size = {std::abs(b.x - a.x), std::abs(b.y - a.y)};
    center = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    return size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y);
}

} // namespace

Engine::Camera* Button::Camera() {
    if (m_Camera) return m_Camera.Get();
    Engine::Camera* camera = GetComponentInChildren<Engine::Camera>();
    if (!camera) {
        if (Engine::Transform* parent = Transform()->Parent())
            camera = parent->GetGameObject()->GetComponentInChildren<Engine::Camera>();
    }
    if (!camera) camera = Engine::Camera::Main();
    // When the whole search fails, null is stored and the next call searches again.
    m_Camera = camera;
    return camera;
}

bool Button::IsVisible() {
    return ScaleTransform()->GetGameObject()->ActiveSelf();
}

void Button::SetIsVisible(bool visible) {
    ScaleTransform()->GetGameObject()->SetActive(visible);
}

Engine::Vector3 Button::Scale() {
    return ScaleTransform()->LocalScale();
}

void Button::SetScale(const Engine::Vector3& scale) {
    ScaleTransform()->SetLocalScale(scale);
}

Engine::Transform* Button::ScaleTransform() {
    if (m_ScaleTransform) return m_ScaleTransform.Get();
    if (Transform()->ChildCount() > 0) {
        m_ScaleTransform = Transform()->GetChild(0);
    } else {
        Engine::Log::Warning("Button needs a child for scaling and hiding", this);
        // Kept like a real child, so the warning comes once; hiding then deactivates the button's
        // own object.
        m_ScaleTransform = Transform();
    }
    return m_ScaleTransform.Get();
}

Engine::Collider2D* Button::TouchCollider() {
    if (m_TouchCollider) return m_TouchCollider.Get();
    // Inactive ones count: the scale child is off while the button is hidden, and its collider is still the one.
    m_TouchCollider = GetComponentInChildren<Engine::Collider2D>(true);
    if (m_TouchCollider) return m_TouchCollider.Get();

    Engine::Transform* child = ScaleTransform();
    auto* box = child->GetGameObject()->AddComponent<Engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    // Measured at the shown size, so that a button caught in the middle of its pop gets its full box.
    Initialize();
    // Show may have left the scale at zero, which has no usable inverse for the measurement. The
    // current scale is put back afterwards, so the animation continues undisturbed.
    const Engine::Vector3 scale = child->LocalScale();
    child->SetLocalScale(m_InitialScale);
    Engine::Vector2 center, size;
    if (LocalRendererBox(child, center, size)) {
        box->SetSize(size);
        box->SetOffset(center);
    } else {
        box->SetSize({1, 1});
    }
    child->SetLocalScale(scale);
    m_TouchCollider = box;
    return box;
}

Engine::Transform* Button::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void Button::Setup(PressCallback onPressed, Engine::Object* referenceObject) {
    // Setup may run before Start, so the shown size is recorded by whichever comes first.
    Initialize();
    m_OnButtonPressed = std::move(onPressed);
    m_ReferenceObject = referenceObject;
}

void Button::Show() {
    // An Active button ignores the call, while one caught in the middle of hiding restarts from
    // zero.
    if (m_State != ButtonState::Hidden && m_State != ButtonState::Hiding) return;
    // Must precede the zero scale below, or zero would be recorded as the shown size.
    Initialize();
    SetScale(Engine::Vector3::Zero());
    m_TargetScale = m_InitialScale;
    SetIsVisible(true);
    m_State = ButtonState::Active;
}

void Button::ShowImmediate() {
    Initialize();
    m_State = ButtonState::Active;
    SetScale(m_InitialScale);
    // Scale and target agree, so the spring has no distance left to pull.
    m_TargetScale = m_InitialScale;
    SetIsVisible(true);
}

void Button::Hide() {
    if (m_State != ButtonState::Active) return;
    // Leaving Active refuses new touches at once, although the visuals stay until Update sees the
    // shrink settle.
    m_State = ButtonState::Hiding;
    m_TargetScale = Engine::Vector3::Zero();
}

void Button::HideImmediate() {
    // Scale and target stay as they are, since both ways of showing set them again.
    m_State = ButtonState::Hidden;
    SetIsVisible(false);
}

bool Button::OnTouchBegan(PelkTouch::Touch& touch) {
    // One finger at a time: a second touch is refused while the first is held.
    if (!IsAcceptingTouches() || m_Touch || !HitTest(touch.Position())) return false;
    m_Touch = touch.shared_from_this();
    // Set before a possible press, because Hide inside DoPress must have the last word on the
    // target.
    m_TargetScale = TouchScale();
    if (m_ActOnTouchDown) {
        if (IsAcceptingTouches()) DoPress();
        if (m_DontUseDownTouch) {
            m_Touch = nullptr;
            return false;
        }
    }
    return true;
}

void Button::OnTouchMoved(PelkTouch::Touch& touch) {
    if (!Holds(touch)) return;
    const bool inside = HitTest(touch.Position());
    // The target changes only when the finger crosses the collider's edge, not on every move.
    if (inside != HitTest(touch.PreviousPosition())) m_TargetScale = inside ? TouchScale() : m_InitialScale;
}

void Button::OnTouchEnded(PelkTouch::Touch& touch) {
    if (!Holds(touch)) return;
    m_Touch = nullptr;
    // Comes before DoPress for the same reason: the other order would overwrite the zero target of
    // a hide.
    m_TargetScale = m_InitialScale;
    if (!m_ActOnTouchDown && IsAcceptingTouches() && HitTest(touch.Position())) DoPress();
}

void Button::OnTouchCancelled(PelkTouch::Touch& touch) {
    if (!Holds(touch)) return;
    m_Touch = nullptr;
    if (m_State == ButtonState::Active) m_TargetScale = m_InitialScale;
}

void Button::Reset() {
    // A default-constructed button supplies the values, so the defaults live only in the member
    // initialisers. References are left alone.
    const Button initial;
    m_Priority = initial.m_Priority;
    m_StartHidden = initial.m_StartHidden;
    m_HideAfterPress = initial.m_HideAfterPress;
    m_ActOnTouchDown = initial.m_ActOnTouchDown;
    m_DontUseDownTouch = initial.m_DontUseDownTouch;
}

bool Button::IsScaleChanging() {
    const Engine::Vector3 scale = Scale();
    // The limits are squared: 0.0001 means a distance of 0.01. A spring that overshoots below zero
    // while hiding counts as settled, so a mirrored button isn't shown.
    return ((scale - m_TargetScale).SqrMagnitude() > 0.0001f || m_ScaleVelocity.SqrMagnitude() > 0.001f) &&
           scale.x >= 0;
}

bool Button::HitTest(const Engine::Vector2& screenPoint) {
    const Engine::Camera* camera = Camera();
    Engine::Collider2D* collider = TouchCollider();
    if (!camera || !collider) return false;
    // Depth is measured along z, from the camera to the button.
    const float distance = Transform()->Position().z - camera->GetTransform()->Position().z;
    const Engine::Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, distance});
    return collider->OverlapPoint({world.x, world.y});
}

void Button::OnEnable() {
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance())
        dispatcher->Add(this, m_Priority, true);
}

void Button::OnDisable() {
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing()) dispatcher->Remove(this);
    // Unregistered, the button hears no end of the touch it holds; kept, it would refuse every later finger.
    m_Touch = nullptr;
}

void Button::Start() {
    Initialize();
    if (m_StartHidden)
        HideImmediate();
    else
        ShowImmediate();
}

void Button::Update() {
    UpdateScale(Engine::Time::DeltaTime());
    if (m_State == ButtonState::Hiding && !IsScaleChanging()) HideImmediate();
}

void Button::DoPress() {
    // The callback runs while the button is still Active; if it calls Hide itself, the Hide below
    // does nothing.
    if (m_OnButtonPressed) m_OnButtonPressed(m_ReferenceObject.Get());
    if (m_HideAfterPress) Hide();
}

void Button::UpdateScale(float deltaTime) {
    // The clamp keeps a long frame from reversing the velocity: from 1/6 s on, the factor is 0. At
    // rest with scale 0, target 1 and a 0.02 s frame, velocity becomes 0.75 and scale 0.015.
    m_ScaleVelocity = m_ScaleVelocity * Engine::Mathf::Clamp01(1.0f - DampingScale() * deltaTime);
    m_ScaleVelocity = m_ScaleVelocity + (m_TargetScale - Scale()) * Strength();
    SetScale(Scale() + m_ScaleVelocity * deltaTime);
}

void Button::Initialize() {
    if (m_IsInitialized) return;
    m_InitialScale = ScaleTransform()->LocalScale();
    m_IsInitialized = true;
}

} // namespace Aerivo::UI
