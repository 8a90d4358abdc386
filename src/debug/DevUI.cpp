/*
 * Runs the developer menu's life: creation at load time, log takeover, state changes, window
 * geometry, cached styles and popups, and the touch test. Awake sets things up in a fixed order,
 * with the log handler first, then the skin, then pages, console styles and message groups. The
 * button style, the list style and the popups wait until something first asks for them and are
 * then kept. Each menu rectangle is stored in GUI units and in screen pixels, and touches are
 * tested against the pixel copy. OnDestroy gives the log back only when the menu being destroyed
 * is still the current one.
 */
#include "src/debug/DevUI.h"

#include "src/debug/DevUILogHandler.h"
#include "src/debug/FrameRateStatsWindow.h"
#include "src/debug/MemoryStatsWindow.h"
#include "src/debug/json/DevUI.h"
#include "src/layout/ScreenUtility.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Format.h"
#include "engine/core/LoadTimeRoutines.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUIUtility.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

ENGINE_TYPE(PelkDebug::DevUI::DevUIState, "PelkDebug.DevUI.DevUIState") {
    type.Value("Hidden", Self::Hidden)
        .Value("Button", Self::Button)
        .Value("Visible", Self::Visible)
        .Value("Minimized", Self::Minimized);
}

ENGINE_TYPE(PelkDebug::DevUI::WindowLocation, "PelkDebug.DevUI.WindowLocation") {
    type.Value("Top", Self::Top).Value("Bottom", Self::Bottom).Value("Left", Self::Left).Value("Right", Self::Right);
}

ENGINE_TYPE(PelkDebug::DevUI, "PelkDebug.DevUI") {
    type.Base<Engine::Behaviour>();
}

namespace PelkDebug {

namespace {

// Set by Awake and by Instance; OnDestroy clears it only if it still refers to the menu being
// destroyed.
Engine::Ref<DevUI> s_Current;

constexpr float DefaultButtonHeight = 32.0f;
constexpr float DebugCameraSmoothTime = 0.25f;
constexpr float DebugCameraDistance = -5.0f;

} // namespace

ENGINE_STATIC_RESET(DevUI::ResetStatics);
ENGINE_LOAD_TIME_ROUTINE(AfterSceneLoad, 20, DevUI::CreateDevUI);

void DevUI::ResetStatics() {
    s_Current = nullptr;
}

DevUI::DevUI() = default;

// A copy is a new menu: it takes the log over again when it wakes, with nothing of the original's.
DevUI::DevUI(const DevUI& other) : Engine::Behaviour(other), m_skin(other.m_skin) {}

DevUI::~DevUI() {
    // The log shares ownership of the handler, so the handler can outlive the menu and has to be
    // cut loose here as well as in OnDestroy.
    if (m_LogHandler) m_LogHandler->Detach();
}

DevUI* DevUI::Current() {
    return s_Current.Get();
}

DevUI* DevUI::Instance() {
    if (DevUI* live = s_Current.Get()) return live;
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    DevUI* instance = object->AddComponent<DevUI>();
    // Awake makes the same assignment; repeating it here means the reference is set whether or not
    // Awake has run by now.
    s_Current = instance;
    Engine::Object::DontDestroyOnLoad(object);
    return instance;
}

void DevUI::CreateDevUI() {
    Instance();
}

// --- life ----------------------------------------------------------------------------------------------------

void DevUI::Awake() {
    // The present handler is read before the new one is installed, so the chain leads to the old
    // handler and not back to itself.
    m_LogHandler = std::make_shared<DevUILogHandler>(Engine::Log::GetLogHandler());
    Engine::Log::SetLogHandler(m_LogHandler);
    s_Current = this;
    // Comes after the handler swap, so an error about a missing skin already passes through the
    // menu's own handler.
    LoadSkin();
    AddPage(std::make_shared<DevUIPage>(
                "Settings", this, [this](DevUIPage& page) { DrawDevUISettingsPage(page); },
                [this](DevUIPage& page) { DrawDevUISettingsPagePost(page); }),
            true);
    AddPage(std::make_shared<DevUIPage>("External", this, [this](DevUIPage& page) { DrawDevUIClientsPage(page); }),
            true);
    AddPage(std::make_shared<DevUIPage>("Console", this, [this](DevUIPage& page) { DrawDevUIConsolePage(page); }),
            true);
    m_RequiredButtonDownTime = FirstHoldTime;
    // Taken right after the three built-in pages, so pages added later, such as the build page
    // from Start, can be removed.
    m_FirstRemovablePageIndex = static_cast<int>(m_Pages.size());
    BuildConsoleStyles();
    // Stored groups are loaded before the built-in ones are added: a group already known by name
    // is found again instead of being made anew, which keeps the user's saved settings.
    LoadConsoleMessageGroups();
    AddBuiltInGroups();
}

void DevUI::Start() {
    AddStatisticsWindows();
    InitializeCloudBuildInfo();
    m_IsFullScreen = PelkLayout::ScreenUtility::IsPhone();
    SubscribeToBugReports();
}

// Memory first: the windows register as clients in the order they start.
void DevUI::AddStatisticsWindows() {
    GetGameObject()->AddComponent<MemoryStatsWindow>();
    GetGameObject()->AddComponent<FrameRateStatsWindow>();
}

void DevUI::OnDestroy() {
    // If another menu has become current, the log's handler belongs to that menu; restoring this
    // one's predecessor would cut the newer handler out of the chain.
    if (s_Current.Get() == this) {
        s_Current = nullptr;
        if (m_LogHandler && m_LogHandler->Previous()) Engine::Log::SetLogHandler(m_LogHandler->Previous());
    }
    if (m_LogHandler) m_LogHandler->Detach();
    UnsubscribeFromBugReports();
}

void DevUI::OnEnable() {
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance())
        dispatcher->Add(this, TouchPriority, true);
}

void DevUI::OnDisable() {
    // Nothing to leave when no dispatcher is held, and none is made for it (this also runs while the engine ends).
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing()) dispatcher->Remove(this);
    // The blocker is a separate canvas image, so it would go on covering the app's UI after the
    // menu stopped drawing.
    SetUIBlockerActive(false);
}

void DevUI::Update() {
    // Fetched before the target is checked, so the camera exists from the first update, even if
    // nothing is ever followed.
    Engine::Camera* camera = DebugCamera();
    Engine::Transform* target = m_DebugCameraTarget.Get();
    if (!target) {
        camera->SetEnabled(false);
        return;
    }
    camera->SetEnabled(true);
    Engine::Transform* transform = DebugCameraTransform();
    // Only the position follows the target; a target at (2, 1, 0) gives a goal of (2, 1, -5). The
    // velocity field carries the damping from one frame to the next.
    const Engine::Vector3 goal = target->Position() + Engine::Vector3(0.0f, 0.0f, DebugCameraDistance);
    transform->SetPosition(Engine::Vector3::SmoothDamp(transform->Position(), goal, m_DebugCameraVelocity,
                                                       DebugCameraSmoothTime, Engine::Time::UnscaledDeltaTime()));
}

void DevUI::LoadSkin() {
    if (m_skin) return;
    m_skin = Engine::Resources::Load<Engine::GUISkin>(SkinName);
    if (m_skin) return;
    Engine::Log::Error(Engine::Format("DevUI: Could not load the skin \"{0}\"; using a default skin", SkinName), this);
    // The menu dereferences the skin without checking it, so a failed load must still leave one in
    // place.
    m_skin = Engine::GUISkin::CreateDefault();
}

void DevUI::BuildConsoleStyles() {
    // The order has to match the numeric log types, because the array is indexed by them: entry 2
    // looks up "ConsoleWarning".
    static constexpr const char* names[] = {"Error", "Assert", "Warning", "Log", "Exception"};
    for (size_t i = 0; i < m_ConsoleMessageStyles.size(); ++i) {
        Engine::GUIStyle* style = m_skin->FindStyle(std::string("Console") + names[i]);
        // These are borrowed pointers into the skin, valid only while that skin lives. Types
        // without a style of their own share the label style, so changing one of them changes them
        // all.
        m_ConsoleMessageStyles[i] = style ? style : &m_skin->label;
    }
}

// --- state ---------------------------------------------------------------------------------------------------

void DevUI::SetState(DevUIState state) {
    // Setting the current state again must not restart its clock or discard a hold in progress.
    if (state == m_State) return;
    m_State = state;
    SetStateStartTime(Engine::Time::UnscaledTime());
    m_ButtonDownThisFrame = false;
    m_ButtonDownTime = 0.0f;
    // Showing the button once is enough: from then on a hold of 0.75 seconds replaces the initial
    // 20, even after the menu is hidden again.
    if (state == DevUIState::Button) m_RequiredButtonDownTime = LaterHoldTime;
}

float DevUI::StateTime() const {
    return Engine::Time::UnscaledTime() - StateStartTime();
}

// --- geometry and look ---------------------------------------------------------------------------------------

float DevUI::Scale() {
    const int selected = ScalePopup().SelectedIndex();
    // Entry 0 and indices outside the table use the screen's own ratio, so the 1.0 stored at entry
    // 0 is never returned. Index 4 gives 1.5.
    if (selected <= 0 || selected >= static_cast<int>(ScalePresets.size())) return GetScreenScale();
    return ScalePresets[static_cast<size_t>(selected)];
}

float DevUI::GetScreenScale() {
    return PelkLayout::ScreenUtility::PointsToPixelsRatio();
}

DevUI::WindowLocation DevUI::WindowDockLocation() {
    // The cast relies on the popup listing the locations in the order of their values, from Top at
    // 0 to Right at 3.
    return static_cast<WindowLocation>(WindowDockPopup().SelectedIndex());
}

void DevUI::SetWindowDockLocation(WindowLocation location) {
    WindowDockPopup().SetSelectedIndex(static_cast<int>(location));
}

Engine::Rect DevUI::ScreenRectOf(const Engine::Rect& guiRect) const {
    const Engine::Vector2 corner = Engine::GUIUtility::GUIToScreenPoint(Engine::Vector2(guiRect.x, guiRect.y));
    // The size is converted as if it were a point, which holds while the GUI matrix scales without
    // an offset. At scale 2, (10, 20, 100, 50) becomes (20, 40, 200, 100).
    const Engine::Vector2 size = Engine::GUIUtility::GUIToScreenPoint(Engine::Vector2(guiRect.width, guiRect.height));
    return Engine::Rect(corner.x, corner.y, size.x, size.y);
}

void DevUI::SetButtonRect(const Engine::Rect& rect) {
    m_ButtonRect = rect;
    m_ButtonRectScreenspace = ScreenRectOf(rect);
}

void DevUI::SetWindowRect(const Engine::Rect& rect) {
    m_WindowRect = rect;
    m_WindowRectScreenspace = ScreenRectOf(rect);
}

void DevUI::SetWindowRectMinimized(const Engine::Rect& rect) {
    m_WindowRectMinimized = rect;
    m_WindowRectMinimizedScreenspace = ScreenRectOf(rect);
}

Engine::Rect DevUI::GetBaseWindowRect(WindowLocation location, float scale, bool fullScreen) {
    // Dividing by the scale turns pixels into GUI units, so the scale must not be zero. A 1080 x
    // 1920 screen at scale 2 measures 540 x 960, and Bottom yields (0, 480, 540, 480).
    const float k = 1.0f / scale;
    const float w = k * static_cast<float>(Engine::Screen::Width());
    const float h = k * static_cast<float>(Engine::Screen::Height());
    if (fullScreen) return Engine::Rect(0, 0, w, h);
    switch (location) {
        case WindowLocation::Top:
            return Engine::Rect(0, 0, w, h / 2);
        case WindowLocation::Bottom:
            return Engine::Rect(0, h / 2, w, h / 2);
        case WindowLocation::Left:
            return Engine::Rect(0, 0, w / 2, h);
        case WindowLocation::Right:
            return Engine::Rect(w / 2, 0, w / 2, h);
    }
    // Reached only by a value outside the enumeration, which is docked like Top.
    return Engine::Rect(0, 0, w, h / 2);
}

const Engine::GUIStyle& DevUI::BoxStyle() const {
    return m_skin->box;
}

const Engine::GUIStyle& DevUI::ButtonStyle() {
    if (!m_ButtonStyle) {
        // Works on a copy, so filling in the missing height leaves the skin's own button style
        // untouched.
        m_ButtonStyle = std::make_unique<Engine::GUIStyle>(m_skin->button);
        if (m_ButtonStyle->fixedHeight == 0.0f) m_ButtonStyle->fixedHeight = DefaultButtonHeight;
    }
    return *m_ButtonStyle;
}

const Engine::GUIStyle& DevUI::PopupListStyle() {
    if (!m_PopupListStyle) {
        const float height = ButtonStyle().fixedHeight != 0.0f ? ButtonStyle().fixedHeight : DefaultButtonHeight;
        m_PopupListStyle = std::make_unique<Engine::GUIStyle>(m_skin->button);
        m_PopupListStyle->margin = Engine::UI::RectOffset();
        m_PopupListStyle->fixedHeight = height;
    }
    return *m_PopupListStyle;
}

Popup& DevUI::PagesPopup() {
    if (!m_PagesPopup) {
        Popup::ContentList names = RebuildPageNames();
        // The first name is copied before the list is moved into the popup below; an empty list
        // gives blank content instead of reading a missing front element.
        Engine::GUIContent first = names.empty() ? Engine::GUIContent() : *names.front();
        m_PagesPopup = Popup::Create(Engine::Rect(0, 0, 300, ButtonStyle().fixedHeight), std::move(first),
                                     std::move(names), ButtonStyle(), BoxStyle(), PopupListStyle());
        m_PagesPopup->SetSelectedIndex(0);
    }
    return *m_PagesPopup;
}

Popup& DevUI::ScalePopup() {
    if (!m_ScalePopup) {
        Popup::ContentList list{std::make_shared<Engine::GUIContent>("Default")};
        // Starts at 1 because "Default" takes the place of preset 0, which keeps popup indices
        // equal to the preset indices that Scale reads.
        for (size_t i = 1; i < ScalePresets.size(); ++i)
            list.push_back(std::make_shared<Engine::GUIContent>(Engine::Format("{0:F1}x", ScalePresets[i])));
        m_ScalePopup = Popup::Create(Engine::Rect(0, 0, 100, ButtonStyle().fixedHeight), Engine::GUIContent(),
                                     std::move(list), ButtonStyle(), BoxStyle(), PopupListStyle());
        m_ScalePopup->SetSelectedIndex(0);
    }
    return *m_ScalePopup;
}

Popup& DevUI::WindowDockPopup() {
    if (!m_WindowDockPopup) {
        m_WindowDockPopup = CreatePopup<WindowLocation>();
        // CreatePopup selected entry 0 before the callback below was attached, so the handler is
        // run once by hand for the starting side. The popup is already stored, so a handler asking
        // for it does not build a second one.
        OnWindowDockLocationDidChange(0, 0);
        m_WindowDockPopup->OnSelectionDidChange = [this](int oldIndex, int newIndex) {
            OnWindowDockLocationDidChange(oldIndex, newIndex);
        };
    }
    return *m_WindowDockPopup;
}

void DevUI::DrawFullScreenToggle() {
    m_IsFullScreen = Engine::GUILayout::Toggle(m_IsFullScreen, "Full", ButtonStyle());
}

void DevUI::DrawCloseButton() {
    if (Engine::GUILayout::Button("Close", ButtonStyle())) SetState(DevUIState::Hidden);
}

// --- touch ---------------------------------------------------------------------------------------------------

bool DevUI::OnTouchBegan(PelkTouch::Touch& touch) {
    // Touches count y from the bottom while the stored rectangles count from the top: on a
    // 1920-pixel-high screen, a touch at y 1900 is tested at 20.
    const Engine::Vector2 p(touch.Position().x, static_cast<float>(Engine::Screen::Height()) - touch.Position().y);
    switch (m_State) {
        case DevUIState::Hidden:
            return false;
        case DevUIState::Button:
            return m_ButtonRectScreenspace.Contains(p);
        case DevUIState::Visible:
            return m_WindowRectScreenspace.Contains(p);
        case DevUIState::Minimized:
            return m_WindowRectMinimizedScreenspace.Contains(p);
    }
    return false;
}

} // namespace PelkDebug
