/*
 * Keeps an overlay image behind the menu to catch pointer hits meant for the game's UI, and a
 * small camera that shows an object picked in the menu. OnGUI calls UpdateUIBlocker at Repaint,
 * and m_State then picks which of the menu's screen rectangles the image covers. Image and camera
 * are both made on first use and kept in members that later calls test before making another. The
 * camera's viewport follows the dock location, so that it stays away from the menu window.
 */
#include "src/debug/DevUI.h"

#include "src/debug/json/DevUI.h"

#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace PelkDebug {

namespace {

// Over every canvas of the game, whenever it was made.
constexpr int BlockerSortingOrder = 32767;

} // namespace

// --- UI blocker and debug camera -----------------------------------------------------------------------------

void DevUI::UpdateUIBlocker() {
    // Comes before the switch because each case works on the blocker's object.
    CreateUIBlocker();
    switch (m_State) {
        case DevUIState::Hidden:
            SetUIBlockerActive(false);
            return;
        case DevUIState::Button:
            SetUIBlockerActive(true);
            ResizeRectTransform(BlockerTransform(), m_ButtonRectScreenspace);
            return;
        case DevUIState::Visible:
            SetUIBlockerActive(true);
            ResizeRectTransform(BlockerTransform(), m_WindowRectScreenspace);
            return;
        case DevUIState::Minimized:
            SetUIBlockerActive(true);
            ResizeRectTransform(BlockerTransform(), m_WindowRectMinimizedScreenspace);
            return;
    }
}

// A canvas already below the menu's object is reused with its own settings; the setup in the
// branch applies to a new one.
void DevUI::CreateUIBlocker() {
    if (m_BlockerTransform) return;
    Engine::UI::Canvas* canvas = GetGameObject()->GetComponentInChildren<Engine::UI::Canvas>(true);
    if (!canvas) {
        Engine::GameObject* object = Engine::GameObject::Create("Canvas");
        AffixTo(GetTransform(), object->GetTransform());
        canvas = object->AddComponent<Engine::UI::Canvas>();
        canvas->SetRenderMode(Engine::UI::CanvasRenderMode::ScreenSpaceOverlay);
        canvas->SetPixelPerfect(true);
        canvas->SetSortingOrder(BlockerSortingOrder);
        auto* raycaster = object->AddComponent<Engine::UI::GraphicRaycaster>();
        raycaster->SetIgnoreReversedGraphics(true);
        raycaster->SetBlockingObjects(Engine::UI::BlockingObjects::None);
        auto* scaler = object->AddComponent<Engine::UI::CanvasScaler>();
        // With this mode and a scale factor of 1, one canvas unit is one screen pixel, which
        // ResizeRectTransform relies on.
        scaler->SetUiScaleMode(Engine::UI::CanvasScaleMode::ConstantPixelSize);
        scaler->SetScaleFactor(1.0f);
        scaler->SetReferencePixelsPerUnit(1.0f);
    }
    Engine::GameObject* blocker = Engine::GameObject::Create("UI Blocker");
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(blocker);
    AffixTo(canvas->GetTransform(), blocker->GetTransform());
    auto* image = blocker->AddComponent<Engine::UI::Image>();
    image->SetRaycastTarget(true);
    image->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.05f));
    // Anchors in opposite corners stretch the image over its parent, so its size delta means the
    // difference from the parent's size.
    rect->SetAnchorMin(Engine::Vector2(0, 0));
    rect->SetAnchorMax(Engine::Vector2(1, 1));
    m_BlockerTransform = rect;
}

void DevUI::SetUIBlockerActive(bool active) {
    if (Engine::UI::RectTransform* blocker = m_BlockerTransform.Get()) blocker->GetGameObject()->SetActive(active);
}

// Takes a rectangle in screen pixels with y counted downwards and flips y for the canvas. On a
// 1920 by 1080 screen the rectangle (0, 0, 200, 100) gives the position (100, 1030) and the size
// delta (-1720, -980).
void DevUI::ResizeRectTransform(Engine::UI::RectTransform* transform, const Engine::Rect& rect) {
    if (!transform) return;
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    transform->GetTransform()->SetPosition(Engine::Vector3(rect.Center().x, height - rect.Center().y, 0.0f));
    transform->SetSizeDelta(Engine::Vector2(rect.width - width, rect.height - height));
}

void DevUI::AffixTo(Engine::Transform* parent, Engine::Transform* child) {
    child->SetParent(parent, false);
    child->SetLocalPosition(Engine::Vector3());
    child->SetLocalRotation(Engine::Quaternion::Identity());
    child->SetLocalScale(Engine::Vector3(1, 1, 1));
}

// A new camera is enabled only when there is a target, and then starts one unit back along z: a
// target at (3, 2, 0) puts it at (3, 2, -1).
Engine::Camera* DevUI::DebugCamera() {
    if (Engine::Camera* camera = m_DebugCamera.Get()) return camera;
    Engine::GameObject* object = Engine::GameObject::Create("DevUI Debug Camera");
    object->GetTransform()->SetParent(GetTransform(), false);
    Engine::Camera* camera = object->AddComponent<Engine::Camera>();
    camera->SetDepth(DebugCameraDepth);
    camera->SetViewportRect(GetDebugCameraRect(WindowDockLocation()));
    if (Engine::Transform* target = m_DebugCameraTarget.Get()) {
        object->GetTransform()->SetPosition(target->Position() + Engine::Vector3(0, 0, -1));
        camera->SetEnabled(true);
    } else {
        camera->SetEnabled(false);
    }
    m_DebugCamera = camera;
    m_DebugCameraTransform = object->GetTransform();
    return camera;
}

Engine::Transform* DevUI::DebugCameraTransform() {
    // Called for its side effect: making the camera also fills m_DebugCameraTransform.
    if (!m_DebugCameraTransform) DebugCamera();
    return m_DebugCameraTransform.Get();
}

void DevUI::LookAt(Engine::Transform* target) {
    Instance()->SetDebugCameraTarget(target);
}

// The result is in fractions of the screen, a quarter of each side. It lies across from the
// window: a window on the left gives x = 0.75, one on the right gives x = 0.
Engine::Rect DevUI::GetDebugCameraRect(WindowLocation location) {
    switch (location) {
        case WindowLocation::Top:
            return Engine::Rect(0.0f, 0.0f, 0.25f, 0.25f);
        case WindowLocation::Bottom:
            return Engine::Rect(0.75f, 0.75f, 0.25f, 0.25f);
        case WindowLocation::Left:
            return Engine::Rect(0.75f, 0.0f, 0.25f, 0.25f);
        case WindowLocation::Right:
            return Engine::Rect(0.0f, 0.75f, 0.25f, 0.25f);
    }
    return Engine::Rect(0.0f, 0.0f, 0.25f, 0.25f);
}

// Null, or an object that is neither component nor game object, gives null, which the callers take
// as nothing to look at.
Engine::Transform* DevUI::GetObjectTransform(Engine::Object* object) {
    if (auto* component = dynamic_cast<Engine::Component*>(object)) return component->GetTransform();
    if (auto* gameObject = dynamic_cast<Engine::GameObject*>(object)) return gameObject->GetTransform();
    return nullptr;
}

// Does not create a camera: one made later reads the dock location itself.
void DevUI::OnWindowDockLocationDidChange(int, int) {
    if (Engine::Camera* camera = m_DebugCamera.Get()) camera->SetViewportRect(GetDebugCameraRect(WindowDockLocation()));
}

} // namespace PelkDebug
