#include "src/debug/DevUI.h"

#include "src/debug/BugReporter.h"
#include "src/debug/DevUILogHandler.h"
#include "src/debug/FrameRateStatsWindow.h"
#include "src/debug/MemoryStatsWindow.h"
#include "src/debug/SerializableConsoleMessageGroups.h"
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
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/data/Files.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/data/StoredSettings.h"
#include "engine/data/TextAsset.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIEvent.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUILayoutUtility.h"
#include "engine/gui/GUIUtility.h"
#include "engine/input/Screen.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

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

Engine::Ref<DevUI> s_Current;

constexpr float DefaultButtonHeight = 32.0f;
constexpr float SettingsLabelWidth = 200.0f;
constexpr float DebugCameraSmoothTime = 0.25f;
constexpr float DebugCameraDistance = -5.0f;
// Over every canvas of the game, whenever it was made.
constexpr int BlockerSortingOrder = 32767;

bool IsPass(Engine::EventType type) {
    return Engine::GUIEvent::Current().Type() == type;
}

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
    if (m_LogHandler) m_LogHandler->Detach();
}

DevUI* DevUI::Current() {
    return s_Current.Get();
}

DevUI* DevUI::Instance() {
    if (DevUI* live = s_Current.Get()) return live;
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    DevUI* instance = object->AddComponent<DevUI>();
    s_Current = instance;
    Engine::Object::DontDestroyOnLoad(object);
    return instance;
}

void DevUI::CreateDevUI() {
    Instance();
}

// --- life ----------------------------------------------------------------------------------------------------

void DevUI::Awake() {
    m_LogHandler = std::make_shared<DevUILogHandler>(Engine::Log::GetLogHandler());
    Engine::Log::SetLogHandler(m_LogHandler);
    s_Current = this;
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
    m_FirstRemovablePageIndex = static_cast<int>(m_Pages.size());
    BuildConsoleStyles();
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
    if (s_Current.Get() == this) {
        s_Current = nullptr;
        // Only while the log still holds this menu's handler: a later handler keeps its own predecessor.
        if (m_LogHandler && Engine::Log::GetLogHandler() == m_LogHandler && m_LogHandler->Previous())
            Engine::Log::SetLogHandler(m_LogHandler->Previous());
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
    SetUIBlockerActive(false);
}

void DevUI::Update() {
    Engine::Camera* camera = DebugCamera();
    Engine::Transform* target = m_DebugCameraTarget.Get();
    if (!target) {
        camera->SetEnabled(false);
        return;
    }
    camera->SetEnabled(true);
    Engine::Transform* transform = DebugCameraTransform();
    const Engine::Vector3 goal = target->Position() + Engine::Vector3(0.0f, 0.0f, DebugCameraDistance);
    transform->SetPosition(Engine::Vector3::SmoothDamp(transform->Position(), goal, m_DebugCameraVelocity,
                                                       DebugCameraSmoothTime, Engine::Time::UnscaledDeltaTime()));
}

void DevUI::LoadSkin() {
    if (m_skin) return;
    m_skin = Engine::Resources::Load<Engine::GUISkin>(SkinName);
    if (m_skin) return;
    Engine::Log::Error(Engine::Format("DevUI: Could not load the skin \"{0}\"; using a default skin", SkinName), this);
    m_skin = Engine::GUISkin::CreateDefault();
}

void DevUI::BuildConsoleStyles() {
    static constexpr const char* names[] = {"Error", "Assert", "Warning", "Log", "Exception"};
    for (size_t i = 0; i < m_ConsoleMessageStyles.size(); ++i) {
        Engine::GUIStyle* style = m_skin->FindStyle(std::string("Console") + names[i]);
        m_ConsoleMessageStyles[i] = style ? style : &m_skin->label;
    }
}

// --- state ---------------------------------------------------------------------------------------------------

void DevUI::SetState(DevUIState state) {
    if (state == m_State) return;
    m_State = state;
    SetStateStartTime(Engine::Time::UnscaledTime());
    m_ButtonDownThisFrame = false;
    m_ButtonDownTime = 0.0f;
    if (state == DevUIState::Button) m_RequiredButtonDownTime = LaterHoldTime;
}

float DevUI::StateTime() const {
    return Engine::Time::UnscaledTime() - StateStartTime();
}

// --- geometry and look ---------------------------------------------------------------------------------------

float DevUI::Scale() {
    const int selected = ScalePopup().SelectedIndex();
    if (selected <= 0 || selected >= static_cast<int>(ScalePresets.size())) return GetScreenScale();
    return ScalePresets[static_cast<size_t>(selected)];
}

float DevUI::GetScreenScale() {
    return PelkLayout::ScreenUtility::PointsToPixelsRatio();
}

DevUI::WindowLocation DevUI::WindowDockLocation() {
    return static_cast<WindowLocation>(WindowDockPopup().SelectedIndex());
}

void DevUI::SetWindowDockLocation(WindowLocation location) {
    WindowDockPopup().SetSelectedIndex(static_cast<int>(location));
}

Engine::Rect DevUI::ScreenRectOf(const Engine::Rect& guiRect) const {
    const Engine::Vector2 corner = Engine::GUIUtility::GUIToScreenPoint(Engine::Vector2(guiRect.x, guiRect.y));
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
    return Engine::Rect(0, 0, w, h / 2);
}

const Engine::GUIStyle& DevUI::BoxStyle() const {
    return m_skin->box;
}

const Engine::GUIStyle& DevUI::ButtonStyle() {
    if (!m_ButtonStyle) {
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

// --- the GUI pass --------------------------------------------------------------------------------------------

void DevUI::OnGUI() {
    if (m_LogHandler) m_LogHandler->PublishClock(Engine::Time::UnscaledTime());
    const bool layout = IsPass(Engine::EventType::Layout);
    if (layout) DrainConsole();
    TrimConsole();
    RunClients();
    if (layout) RemoveInvalidPages();
    if (m_skin) Engine::GUI::SetSkin(m_skin);
    const float s = Scale();
    Engine::GUI::SetMatrix(Engine::Matrix4x4::Scale(Engine::Vector3(s, s, 1.0f)));
    DrawToastWindow();
    const float side = std::clamp(static_cast<float>(Engine::Screen::Height()) / s * 0.125f, 48.0f, 200.0f);
    SetButtonRect(Engine::Rect(0, 0, side, side));
    SetWindowRect(GetBaseWindowRect(WindowDockLocation(), s, m_IsFullScreen));
    switch (m_State) {
        case DevUIState::Hidden:
            DrawHidden();
            break;
        case DevUIState::Button:
            DrawButton();
            break;
        case DevUIState::Visible:
            DrawVisible();
            break;
        case DevUIState::Minimized:
            DrawMinimized();
            break;
    }
    if (IsPass(Engine::EventType::Repaint)) UpdateUIBlocker();
}

// The queue stays locked while its messages move into the console and the toasts are chosen.
void DevUI::DrainConsole() {
    if (!m_LogHandler) return;
    m_LogHandler->Drain([this](std::deque<ConsoleMessage>& queue) {
        while (!queue.empty()) {
            m_ConsoleMessages.push_back(std::move(queue.front()));
            queue.pop_front();
            const ConsoleMessage& message = m_ConsoleMessages.back();
            if (message.ForceToast || IsToastable(message)) m_ToastMessages.push_back(message);
        }
    });
}

void DevUI::TrimConsole() {
    const size_t maximum = static_cast<size_t>(std::max(0, MaxConsoleMessages()));
    while (m_ConsoleMessages.size() > maximum)
        m_ConsoleMessages.pop_front();
}

void DevUI::DrawHidden() {
    if (Engine::GUI::RepeatButton(m_ButtonRect, Engine::GUIContent::None(), Engine::GUIStyle::None()))
        m_ButtonDownThisFrame = true;
    if (!IsPass(Engine::EventType::Repaint)) return;
    if (!m_ButtonDownThisFrame) {
        m_ButtonDownTime = 0.0f;
        return;
    }
    m_ButtonDownThisFrame = false;
    m_ButtonDownTime += Engine::Time::UnscaledDeltaTime();
    if (m_ButtonDownTime > m_RequiredButtonDownTime) SetState(DevUIState::Button);
}

void DevUI::DrawButton() {
    if (Engine::GUI::Button(m_ButtonRect, ":-)")) SetState(DevUIState::Visible);
    if (m_State == DevUIState::Button && StateTime() > ButtonShowTime) SetState(DevUIState::Hidden);
}

void DevUI::DrawVisible() {
    const bool repaint = IsPass(Engine::EventType::Repaint);
    const Engine::Vector2 noScroll;
    Popup& pages = PagesPopup();
    const int index = pages.SelectedIndex();
    std::shared_ptr<DevUIPage> page =
        index >= 0 && index < static_cast<int>(m_Pages.size()) ? m_Pages[static_cast<size_t>(index)] : nullptr;

    Engine::GUILayout::BeginArea(m_WindowRect, Engine::GUIContent::None(), BoxStyle());
    Engine::GUILayout::BeginVertical(BoxStyle());
    Engine::GUILayout::BeginHorizontal();
    const Engine::Rect popupRect =
        Engine::GUILayoutUtility::GetRect(pages.DrawRect().width, pages.DrawRect().height, *pages.ButtonStyle);
    pages.DrawInsideContainer(popupRect, m_WindowRect, noScroll);
    if (page && !page->IsInvalid() && index >= m_FirstRemovablePageIndex) {
        if (!page->ContextGroup) {
            Engine::Transform* target = GetObjectTransform(page->ContextObject.Get());
            const bool enabled = Engine::GUI::GetEnabled();
            Engine::GUI::SetEnabled(enabled && target);
            if (Engine::GUILayout::Button("Look At", ButtonStyle())) SetDebugCameraTarget(target);
            Engine::GUI::SetEnabled(enabled);
        }
        if (Engine::GUILayout::Button("Remove", ButtonStyle())) {
            RemovePage(index);
            page = nullptr; // the rest of this pass draws the header alone
        }
    }
    Engine::GUILayout::FlexibleSpace();
    DrawFullScreenToggle();
    if (Engine::GUILayout::Button("Minimize", ButtonStyle())) SetState(DevUIState::Minimized);
    DrawCloseButton();
    Engine::GUILayout::EndHorizontal();
    Engine::GUILayout::EndVertical();

    if (!page || page->IsInvalid()) {
        Engine::GUILayout::EndArea();
        pages.DrawOutsideContainer(m_WindowRect, noScroll);
        if (repaint && page && index >= 0 && index < static_cast<int>(m_Pages.size()) &&
            m_Pages[static_cast<size_t>(index)] == page)
            RemovePage(index);
        return;
    }
    page->Scroller = Engine::GUILayout::BeginScrollView(page->Scroller);
    page->OnPageDraw(*page);
    Engine::GUILayout::EndScrollView();
    if (repaint) page->LastRect = Engine::GUILayoutUtility::GetLastRect();
    Engine::GUILayout::EndArea();
    if (repaint) {
        page->LastRect.x += m_WindowRect.x;
        page->LastRect.y += m_WindowRect.y;
    }
    if (page->OnPostPageDraw) page->OnPostPageDraw(*page);
    pages.DrawOutsideContainer(m_WindowRect, noScroll);
}

void DevUI::DrawMinimized() {
    const Engine::GUIStyle& button = ButtonStyle();
    const Engine::GUIStyle& error = *m_ConsoleMessageStyles[0];
    const float h = std::max(button.fixedHeight + static_cast<float>(button.margin.Vertical()),
                             2.0f * (error.CalcHeight("X", 100.0f) + static_cast<float>(error.margin.Vertical()))) +
                    static_cast<float>(BoxStyle().padding.Vertical());
    SetWindowRectMinimized(Engine::Rect(m_WindowRect.x, 0, m_WindowRect.width, h));
    Engine::GUILayout::BeginArea(m_WindowRectMinimized, Engine::GUIContent::None(), BoxStyle());
    Engine::GUILayout::BeginVertical(BoxStyle());
    Engine::GUILayout::BeginHorizontal({Engine::GUILayout::MaxHeight(h)});

    std::vector<ConsoleMessage> recent;
    const auto& messages = ConsoleMessages();
    for (size_t i = messages.size() > 2 ? messages.size() - 2 : 0; i < messages.size(); ++i)
        if (messages[i].Age() < 15.0f) recent.push_back(messages[i]);
    if (!recent.empty()) {
        Engine::GUILayout::BeginVertical();
        const Engine::Color color = Engine::GUI::GetColor();
        for (const ConsoleMessage& message : recent) {
            Engine::Color faded = color;
            faded.a = 1.0f - Engine::Mathf::InverseLerp(13.5f, 15.0f, message.Age());
            Engine::GUI::SetColor(faded);
            DrawToastConsoleMessage(message, m_WindowRect.width - 180);
        }
        Engine::GUI::SetColor(color);
        Engine::GUILayout::EndVertical();
    }

    Engine::GUILayout::FlexibleSpace();
    Engine::GUILayout::BeginVertical();
    Engine::GUILayout::FlexibleSpace();
    Engine::GUILayout::BeginHorizontal();
    if (Engine::GUILayout::Button("Restore", ButtonStyle())) SetState(DevUIState::Visible);
    DrawCloseButton();
    Engine::GUILayout::EndHorizontal();
    Engine::GUILayout::FlexibleSpace();
    Engine::GUILayout::EndVertical();
    Engine::GUILayout::EndHorizontal();
    Engine::GUILayout::EndVertical();
    Engine::GUILayout::EndArea();
}

// --- touch ---------------------------------------------------------------------------------------------------

bool DevUI::OnTouchBegan(PelkTouch::Touch& touch) {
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

// --- pages and clients ---------------------------------------------------------------------------------------

DevUIPage* DevUI::AddPage(const std::string& name, Engine::Object* contextObject, DrawPage draw, PostDrawPage postDraw,
                          bool silent, bool availableInRelease) {
    DevUI* menu = Instance();
    if (!availableInRelease) return nullptr;
    return menu->AddPage(std::make_shared<DevUIPage>(name, contextObject, std::move(draw), std::move(postDraw)),
                         silent);
}

DevUIPage* DevUI::AddGroupPage(const std::string& name, std::shared_ptr<DevUIPage::ObjectGroup> group, DrawPage draw,
                               PostDrawPage postDraw, bool silent, bool availableInRelease) {
    DevUI* menu = Instance();
    if (!availableInRelease) return nullptr;
    return menu->AddPage(std::make_shared<DevUIPage>(name, std::move(group), std::move(draw), std::move(postDraw)),
                         silent);
}

DebugOnGUIClient* DevUI::AddDebugOnGUI(const std::string& name, Engine::Object* contextObject, DebugOnGUI callback,
                                       bool silent, bool availableInRelease) {
    DevUI* menu = Instance();
    if (!availableInRelease) return nullptr;
    return menu->AddDebugClient(std::make_shared<DebugOnGUIClient>(name, contextObject, std::move(callback)), silent);
}

void DevUI::LogThroughHandler(Engine::LogType type, const Engine::Object* context, std::string_view format,
                              std::span<const Engine::FormatArg> args) {
    if (m_LogHandler) m_LogHandler->LogFormat(type, context, format, args);
}

DevUIPage* DevUI::AddPage(std::shared_ptr<DevUIPage> page, bool silent) {
    if (!page) return nullptr;
    m_Pages.push_back(page);
    if (m_PagesPopup) m_PagesPopup->SetListContent(RebuildPageNames());
    if (silent) return page.get();
    if (Engine::Object* context = page->ContextObject.Get()) {
        const Engine::FormatArg args[] = {Engine::MakeFormatArg(page->Name())};
        LogThroughHandler(Engine::LogType::Log, context, "DevUI: Added Page: {0}", args);
    } else if (page->ContextGroup) {
        const Engine::GameObject* first = page->ContextGroup->empty() ? nullptr : page->ContextGroup->front().Get();
        const Engine::FormatArg args[] = {Engine::MakeFormatArg(page->Name()),
                                          Engine::MakeFormatArg(static_cast<int>(page->ContextGroup->size()))};
        LogThroughHandler(Engine::LogType::Log, first, "DevUI: Added Group Page: {0} ({1} items)", args);
    }
    return page.get();
}

DebugOnGUIClient* DevUI::AddDebugClient(std::shared_ptr<DebugOnGUIClient> client, bool silent) {
    if (!client) return nullptr;
    m_Clients.push_back(client);
    if (!silent) {
        const Engine::FormatArg args[] = {Engine::MakeFormatArg(client->Name())};
        LogThroughHandler(Engine::LogType::Log, client->ContextObject.Get(), "DevUI: Added Client: {0}", args);
    }
    return client.get();
}

void DevUI::RemovePage(int index) {
    if (index < 0 || index >= static_cast<int>(m_Pages.size())) return;
    Popup& popup = PagesPopup();
    if (popup.SelectedIndex() >= index) popup.SetSelectedIndex(std::max(0, static_cast<int>(m_Pages.size()) - 2));
    const std::shared_ptr<DevUIPage> page = m_Pages[static_cast<size_t>(index)];
    Engine::Log::WarningFormat(page->ContextObject.Get(), "DevUI: Removed Page: {0}", page->Name());
    m_Pages.erase(m_Pages.begin() + index);
    popup.SetListContent(RebuildPageNames());
}

void DevUI::RemoveClient(int index) {
    if (index < 0 || index >= static_cast<int>(m_Clients.size())) return;
    const std::shared_ptr<DebugOnGUIClient> client = m_Clients[static_cast<size_t>(index)];
    Engine::Log::WarningFormat(client->ContextObject.Get(), "DevUI: Removed Client: {0}", client->Name());
    m_Clients.erase(m_Clients.begin() + index);
}

Popup::ContentList DevUI::RebuildPageNames() const {
    Popup::ContentList names;
    names.reserve(m_Pages.size());
    for (const auto& page : m_Pages)
        names.push_back(page->MenuContent());
    return names;
}

void DevUI::RunClients() {
    for (int i = static_cast<int>(m_Clients.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(m_Clients.size())) continue; // a client's callback removed others
        const std::shared_ptr<DebugOnGUIClient> client = m_Clients[static_cast<size_t>(i)];
        if (!client->ContextObject || !client->OnDebugGUI) {
            RemoveClient(i);
            continue;
        }
        if (client->IsEnabled()) client->OnDebugGUI();
    }
}

void DevUI::RemoveInvalidPages() {
    for (int i = static_cast<int>(m_Pages.size()) - 1; i >= m_FirstRemovablePageIndex; --i)
        if (!m_Pages[static_cast<size_t>(i)] || m_Pages[static_cast<size_t>(i)]->IsInvalid()) RemovePage(i);
}

void DevUI::DrawPopupInPage(Popup& popup, DevUIPage& page) {
    const Engine::Rect rect =
        Engine::GUILayoutUtility::GetRect(popup.DrawRect().width, popup.DrawRect().height, *popup.ButtonStyle);
    popup.DrawInsideContainer(rect, page.LastRect, page.Scroller);
}

void DevUI::DrawDevUISettingsPage(DevUIPage& page) {
    const auto labelWidth = {Engine::GUILayout::Width(SettingsLabelWidth)};
    Engine::GUILayout::BeginHorizontal();
    Engine::GUILayout::Label("GUI Scale:", labelWidth);
    DrawPopupInPage(ScalePopup(), page);
    Engine::GUILayout::FlexibleSpace();
    Engine::GUILayout::EndHorizontal();

    Engine::GUILayout::BeginHorizontal();
    Engine::GUILayout::Label(Engine::Format("Max Console Messages ({0}):", MaxConsoleMessages()), labelWidth);
    SetMaxConsoleMessages(static_cast<int>(
        std::lround(Engine::GUILayout::HorizontalSlider(static_cast<float>(MaxConsoleMessages()), 10.0f, 5000.0f))));
    Engine::GUILayout::EndHorizontal();

    Engine::GUILayout::BeginHorizontal();
    Engine::GUILayout::Label("Window Docking:", labelWidth);
    DrawPopupInPage(WindowDockPopup(), page);
    Engine::GUILayout::FlexibleSpace();
    Engine::GUILayout::EndHorizontal();

    Engine::GUILayout::BeginVertical(BoxStyle());
    Engine::GUILayout::Label("Show Toast Message Groups:");
    Engine::GUILayout::BeginHorizontal();
    Engine::GUILayout::Space(50);
    Engine::GUILayout::BeginVertical();
    for (ConsoleMessageGroup* group : ConsoleMessageGroups()) {
        Engine::GUILayout::BeginHorizontal();
        Engine::GUILayout::Label(group->Name(), labelWidth);
        if (Popup* popup = ToastGroupPopup(group->Name())) DrawPopupInPage(*popup, page);
        Engine::GUILayout::FlexibleSpace();
        Engine::GUILayout::EndHorizontal();
    }
    Engine::GUILayout::EndVertical();
    if (Engine::GUILayout::Button("Erase\nSaved\nSettings")) EraseConsoleMessageGroups();
    Engine::GUILayout::EndHorizontal();
    Engine::GUILayout::EndVertical();
}

void DevUI::DrawDevUISettingsPagePost(DevUIPage& page) {
    ScalePopup().DrawOutsideContainer(page.LastRect, page.Scroller);
    WindowDockPopup().DrawOutsideContainer(page.LastRect, page.Scroller);
    for (const auto& [name, popup] : m_ToastGroupPopups)
        popup->DrawOutsideContainer(page.LastRect, page.Scroller);
}

void DevUI::DrawDevUIClientsPage(DevUIPage&) {
    if (m_Clients.empty()) {
        Engine::GUILayout::Label("There are no debug OnGUI clients added");
        return;
    }
    const Engine::Color color = Engine::GUI::GetColor();
    const auto clients = m_Clients; // a change handler may add or remove clients
    for (const auto& client : clients) {
        Engine::GUI::SetColor(client->IsEnabled() ? Engine::Color(0, 1, 0, 1) : Engine::Color(1, 0, 0, 1));
        client->SetIsEnabled(Engine::GUILayout::Toggle(client->IsEnabled(), client->ToggleContent, m_skin->button));
    }
    Engine::GUI::SetColor(color);
}

void DevUI::DrawDevUICloudBuildPage(DevUIPage&) {
    Engine::GUILayout::Label(m_CloudBuildInfo);
}

void DevUI::DrawDevUIConsolePage(DevUIPage& page) {
    const Engine::GUIEvent& event = Engine::GUIEvent::Current();
    const bool repaint = event.Type() == Engine::EventType::Repaint;
    if (event.Type() == Engine::EventType::MouseDrag) {
        // The page's visible rectangle, from the menu's coordinates into this scroll view's.
        const float s = Scale();
        const Engine::Rect screen(page.LastRect.x * s, page.LastRect.y * s, page.LastRect.width * s,
                                  page.LastRect.height * s);
        if (Engine::GUIUtility::ScreenToGUIRect(screen).Contains(event.MousePosition())) m_ConsoleAutoScroll = false;
    }

    Engine::GUILayout::BeginHorizontal();
    Engine::GUILayout::FlexibleSpace();
    if (Engine::GUILayout::Button("System Info", ButtonStyle(), {Engine::GUILayout::Width(130)}))
        Engine::Log::Info(GetSystemInfoDump());
    BugReporter* reporter = BugReporter::Instance();
    const bool sending = reporter->IsSendingBugReport();
    const bool enabled = Engine::GUI::GetEnabled();
    Engine::GUI::SetEnabled(enabled && !sending);
    if (Engine::GUILayout::Button(sending ? "Exporting..." : "Export", ButtonStyle(), {Engine::GUILayout::Width(130)}))
        reporter->SendBugReport();
    if (Engine::GUILayout::Button("Write to file", ButtonStyle(), {Engine::GUILayout::Width(130)}))
        WriteConsoleToFile();
    Engine::GUI::SetEnabled(enabled);
    const bool wrap = m_ConsoleMessageStyles[0]->wordWrap;
    if (Engine::GUILayout::Toggle(wrap, "Wrap", ButtonStyle(), {Engine::GUILayout::MinWidth(50)}) != wrap)
        AdjustConsoleWordWrap(!wrap);
    Engine::GUILayout::Space(10);
    if (Engine::GUILayout::Button("f-", ButtonStyle(), {Engine::GUILayout::MinWidth(50)})) AdjustConsoleFontSize(-1);
    if (Engine::GUILayout::Button("F+", ButtonStyle(), {Engine::GUILayout::MinWidth(50)})) AdjustConsoleFontSize(1);
    Engine::GUILayout::Space(10);
    m_ConsoleAutoScroll =
        Engine::GUILayout::Toggle(m_ConsoleAutoScroll, "\u02C7", ButtonStyle(), {Engine::GUILayout::MinWidth(50)});
    Engine::GUILayout::EndHorizontal();

    // The list fills what the page shows below the row (a scroll view inside the page's would get no room).
    const float listHeight = std::max(60.0f, page.LastRect.height - ButtonStyle().fixedHeight - 40.0f);
    Engine::GUILayout::BeginVertical(BoxStyle());
    m_ConsoleScroller = Engine::GUILayout::BeginScrollView(m_ConsoleScroller, {Engine::GUILayout::Height(listHeight)});
    Engine::Rect last;
    for (const ConsoleMessage& message : m_ConsoleMessages) {
        DrawDevUIConsoleMessage(message);
        if (repaint) last = Engine::GUILayoutUtility::GetLastRect();
    }
    Engine::GUILayout::EndScrollView();
    Engine::GUILayout::EndVertical();
    if (repaint && m_ConsoleAutoScroll) m_ConsoleScroller = Engine::Vector2(0.0f, last.YMax());
}

void DevUI::DrawDevUIConsoleMessage(const ConsoleMessage& message) {
    Engine::Transform* target = GetObjectTransform(message.Context());
    const bool on = target && DebugCameraTarget() == target;
    const Engine::GUIStyle& style = *m_ConsoleMessageStyles[static_cast<size_t>(message.LogType)];
    if (Engine::GUILayout::Toggle(on, message.Content, style) == on) return;
    if (!on) {
        if (target) SetDebugCameraTarget(target);
        return;
    }
    SetDebugCameraTarget(nullptr);
    DebugCamera()->SetEnabled(false);
}

void DevUI::AdjustConsoleWordWrap(bool wrap) {
    for (Engine::GUIStyle* style : m_ConsoleMessageStyles)
        style->wordWrap = wrap;
}

void DevUI::AdjustConsoleFontSize(int delta) {
    for (Engine::GUIStyle* style : m_ConsoleMessageStyles)
        style->fontSize = std::clamp(style->fontSize + delta, 6, 30);
}

void DevUI::SubscribeToBugReports() {
    UnsubscribeFromBugReports();
    m_BugReporter = BugReporter::Instance();
    m_BugReportConnection = m_BugReporter->OnCreateBugReport().Add(this, &DevUI::OnCreateBugReport);
}

void DevUI::UnsubscribeFromBugReports() {
    if (BugReporter* reporter = m_BugReporter.Get()) reporter->OnCreateBugReport().Remove(m_BugReportConnection);
    m_BugReporter = nullptr;
}

void DevUI::OnCreateBugReport(BugReport& report) {
    report.Add(AppInfoBugReportKey, Json::DevUI::Create(*this));
}

std::string DevUI::GetSystemInfoDump() {
    return BugReporter::GetSystemInfoDump();
}

void DevUI::WriteConsoleToFile() {
    const std::string path =
        (std::filesystem::path(Engine::Files::PersistentDataPath()) / ExportedConsoleFileName).string();
    std::string text;
    for (const ConsoleMessage& message : m_ConsoleMessages)
        text += message.Message() + "\n";
    std::string error;
    if (Engine::Files::Append(path, text, &error))
        Engine::Log::InfoFormat("Wrote console log to file {0}", path);
    else
        Engine::Log::WarningFormat("Could not write console log to file {0}: {1}", path, error);
}

void DevUI::LogFormat(Engine::LogType type, const Engine::Object* context, std::string_view format,
                      std::span<const Engine::FormatArg> args) {
    m_LogHandler->LogFormat(type, context, format, args);
}

void DevUI::LogException(const std::exception& exception, const Engine::Object* context) {
    m_LogHandler->LogException(exception, context);
}

void DevUI::AddToConsole(Engine::LogType type, std::string message, const Engine::Object* context, bool forceToast) {
    m_LogHandler->AddToConsole(type, std::move(message), context, forceToast);
}

void DevUI::LogJson(Engine::LogType type, const Engine::Object* context, std::string_view format, std::string json) {
    std::string spaced;
    for (size_t i = 0; i < json.size(); ++i) {
        if (json[i] == '{' && i + 1 < json.size() && json[i + 1] == '}') {
            spaced += "{ }";
            ++i;
        } else {
            spaced += json[i];
        }
    }
    std::string doubled;
    for (char c : spaced) {
        if (c == '{' || c == '}') doubled += c;
        doubled += c;
    }
    const Engine::FormatArg args[] = {Engine::MakeFormatArg(doubled)};
    LogFormat(type, context, format, args);
}

int DevUI::MaxConsoleMessages() const {
    return m_LogHandler ? m_LogHandler->MaxMessages() : DevUILogHandler::DefaultMaxMessages;
}

void DevUI::SetMaxConsoleMessages(int maximum) {
    if (m_LogHandler) m_LogHandler->SetMaxMessages(maximum);
}

void DevUI::InitializeCloudBuildInfo() {
    const Engine::Asset<Engine::TextAsset> manifest =
        Engine::Resources::Load<Engine::TextAsset>(CloudBuildManifestName);
    if (!manifest) {
        m_CloudBuildInfo = "Build not created on CloudBuild";
        return;
    }
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(manifest->Text(), nullptr, false);
    if (!json.is_object()) {
        Engine::Log::Error(
            Engine::Format("DevUI: The build manifest \"{0}\" is not a JSON object; no \"CloudBuild\" page",
                           CloudBuildManifestName),
            this);
        m_CloudBuildInfo = "Build not created on CloudBuild";
        return;
    }
    m_CloudBuildInfo = "CloudBuild Info:\n";
    for (const auto& [key, value] : json.items())
        m_CloudBuildInfo +=
            Engine::Format("{0}: {1}\n", key, value.is_string() ? value.get<std::string>() : value.dump());
    AddPage(std::make_shared<DevUIPage>("CloudBuild", this, [this](DevUIPage& page) { DrawDevUICloudBuildPage(page); }),
            true);
}

void DevUI::DefaultDrawGroupPage(DevUIPage& page) {
    if (!page.ContextGroup) {
        Engine::GUILayout::Label("Invalid page group; list of objects destroyed.");
        return;
    }
    if (page.ContextGroup->empty()) {
        Engine::GUILayout::Label("No objects in page group.");
        return;
    }
    DevUI* menu = Instance();
    const Engine::GUILayoutOption on = Engine::GUILayout::Width(32);
    const Engine::GUILayoutOption name = Engine::GUILayout::MinWidth(250);
    const Engine::GUILayoutOption position = Engine::GUILayout::Width(200);
    const Engine::GUILayoutOption layer = Engine::GUILayout::Width(120);
    Engine::GUILayout::BeginHorizontal();
    Engine::GUILayout::Label("On", {on});
    Engine::GUILayout::Label(Engine::Format("Name ({0} total objects)", page.ContextGroup->size()), {name});
    Engine::GUILayout::Label("Position", {position});
    Engine::GUILayout::Label("Layer", {layer});
    Engine::GUILayout::EndHorizontal();
    const Engine::Color color = Engine::GUI::GetColor();
    for (const Engine::Ref<Engine::GameObject>& ref : *page.ContextGroup) {
        Engine::GameObject* object = ref.Get();
        if (!object) continue;
        Engine::GUI::SetColor(object->ActiveInHierarchy() ? Engine::Color::White() : Engine::Color::Grey());
        Engine::GUILayout::BeginHorizontal();
        const bool active = Engine::GUILayout::Toggle(object->ActiveSelf(), Engine::GUIContent::None(), {on});
        if (active != object->ActiveSelf()) object->SetActive(active);
        Engine::GUILayout::Label(object->Name(), {name});
        const Engine::Vector3 p = object->GetTransform()->Position();
        Engine::GUILayout::Label(Engine::Format("({0:F2}, {1:F2}, {2:F2})", p.x, p.y, p.z), {position});
        Engine::GUILayout::Label(Engine::LayerMask::LayerToName(object->Layer()), {layer});
        Engine::GUILayout::EndHorizontal();
        Engine::GUI::SetColor(Engine::Color::White());
        Engine::Transform* transform = object->GetTransform();
        const bool targeted = menu->DebugCameraTarget() == transform;
        const bool target = Engine::GUI::Toggle(Engine::GUILayoutUtility::GetLastRect(), targeted,
                                                Engine::GUIContent::None(), *menu->ConsoleMessageStyles()[0]);
        if (target != targeted) menu->SetDebugCameraTarget(target ? transform : nullptr);
    }
    Engine::GUI::SetColor(color);
}

// --- UI blocker and debug camera -----------------------------------------------------------------------------

void DevUI::UpdateUIBlocker() {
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
    rect->SetAnchorMin(Engine::Vector2(0, 0));
    rect->SetAnchorMax(Engine::Vector2(1, 1));
    m_BlockerTransform = rect;
}

void DevUI::SetUIBlockerActive(bool active) {
    if (Engine::UI::RectTransform* blocker = m_BlockerTransform.Get()) blocker->GetGameObject()->SetActive(active);
}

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
    if (!m_DebugCameraTransform) DebugCamera();
    return m_DebugCameraTransform.Get();
}

void DevUI::LookAt(Engine::Transform* target) {
    Instance()->SetDebugCameraTarget(target);
}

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

Engine::Transform* DevUI::GetObjectTransform(Engine::Object* object) {
    if (auto* component = dynamic_cast<Engine::Component*>(object)) return component->GetTransform();
    if (auto* gameObject = dynamic_cast<Engine::GameObject*>(object)) return gameObject->GetTransform();
    return nullptr;
}

void DevUI::OnWindowDockLocationDidChange(int, int) {
    if (Engine::Camera* camera = m_DebugCamera.Get()) camera->SetViewportRect(GetDebugCameraRect(WindowDockLocation()));
}

// --- console groups and toasts ------------------------------------------------------------------------------

Engine::GameObject* DevUI::AddConsoleMessageGroup(const std::string& name, int order) {
    Engine::GameObject* context = Engine::GameObject::Create(GroupContextPrefix + name);
    context->GetTransform()->SetParent(GetTransform(), false);
    AddConsoleMessageGroup(name, context, order);
    return context;
}

void DevUI::AddConsoleMessageGroup(const std::string& name, Engine::Object* context, int order) {
    if (!FindConsoleMessageGroup(name)) {
        ConsoleMessageGroup group(name);
        group.SetOrder(order);
        AddConsoleMessageGroup(std::move(group));
        SaveConsoleMessageGroups();
    }
    // The group that sorts first ("Ungrouped") decides for messages of no group, so it never takes a context.
    if (context && m_ConsoleMessageGroups.front()->Name() != name) FindConsoleMessageGroup(name)->AddContext(context);
}

void DevUI::AddConsoleMessageGroup(ConsoleMessageGroup group) {
    if (FindConsoleMessageGroup(group.Name())) return;
    const std::string name = group.Name();
    const int level = static_cast<int>(group.ToastLevel());
    m_ConsoleMessageGroups.push_back(std::make_unique<ConsoleMessageGroup>(std::move(group)));
    std::stable_sort(m_ConsoleMessageGroups.begin(), m_ConsoleMessageGroups.end(), [](const auto& a, const auto& b) {
        return a->Order() != b->Order() ? a->Order() < b->Order() : a->Name() < b->Name();
    });
    std::unique_ptr<Popup> popup = CreatePopup<ConsoleMessageLevel>();
    popup->SetSelectedIndex(level);
    popup->OnSelectionDidChange = [this, name](int, int selected) {
        if (ConsoleMessageGroup* changed = FindConsoleMessageGroup(name)) {
            changed->SetToastLevel(static_cast<ConsoleMessageLevel>(selected));
            SaveConsoleMessageGroups();
        }
    };
    m_ToastGroupPopups[name] = std::move(popup);
}

void DevUI::AddBuiltInGroups() {
    AddConsoleMessageGroup("Ungrouped", nullptr, INT_MIN);
    AddConsoleMessageGroup("DevUI", this, INT_MIN + 1);
}

ConsoleMessageGroup* DevUI::FindConsoleMessageGroup(const std::string& name) const {
    for (const auto& group : m_ConsoleMessageGroups)
        if (group->Name() == name) return group.get();
    return nullptr;
}

std::vector<ConsoleMessageGroup*> DevUI::ConsoleMessageGroups() const {
    std::vector<ConsoleMessageGroup*> groups;
    for (const auto& group : m_ConsoleMessageGroups)
        groups.push_back(group.get());
    return groups;
}

Popup* DevUI::ToastGroupPopup(const std::string& name) const {
    const auto found = m_ToastGroupPopups.find(name);
    return found == m_ToastGroupPopups.end() ? nullptr : found->second.get();
}

void DevUI::SaveConsoleMessageGroups() const {
    SerializableConsoleMessageGroups stored;
    for (const auto& group : m_ConsoleMessageGroups)
        stored.Groups.push_back(*group);
    Engine::StoredSettings::SetString(PrefKeyConsoleMessageGroups, stored.ToJson());
}

// A stored text in no form this menu reads is reported once and left to the next save, which replaces it.
void DevUI::LoadConsoleMessageGroups() {
    if (!Engine::StoredSettings::HasKey(PrefKeyConsoleMessageGroups)) return;
    const std::string text = Engine::StoredSettings::GetString(PrefKeyConsoleMessageGroups);
    const std::optional<SerializableConsoleMessageGroups> stored = SerializableConsoleMessageGroups::FromJson(text);
    if (!stored) {
        Engine::Log::WarningFormat(this, "DevUI: The stored console groups \"{0}\" are unreadable; they are made anew",
                                   PrefKeyConsoleMessageGroups);
        return;
    }
    for (const ConsoleMessageGroup& group : stored->Groups)
        AddConsoleMessageGroup(group);
}

void DevUI::EraseConsoleMessageGroups() {
    Engine::StoredSettings::DeleteKey(PrefKeyConsoleMessageGroups);
}

DevUI::ConsoleMessageLevel DevUI::ConvertLogType(Engine::LogType type) {
    switch (type) {
        case Engine::LogType::Error:
            return ConsoleMessageLevel::Errors;
        case Engine::LogType::Assert:
            return ConsoleMessageLevel::Exceptions;
        case Engine::LogType::Warning:
            return ConsoleMessageLevel::Warnings;
        case Engine::LogType::Log:
            return ConsoleMessageLevel::Messages;
        case Engine::LogType::Exception:
            return ConsoleMessageLevel::Exceptions;
    }
    return ConsoleMessageLevel::None;
}

bool DevUI::IsToastable(const ConsoleMessage& message) const {
    if (m_ConsoleMessageGroups.empty()) return false;
    const ConsoleMessageLevel level = ConvertLogType(message.LogType);
    if (const Engine::Object* context = message.Context()) {
        bool claimed = false;
        for (size_t i = 1; i < m_ConsoleMessageGroups.size(); ++i) {
            ConsoleMessageGroup& group = *m_ConsoleMessageGroups[i];
            if (!group.IncludesContext(context)) continue;
            if (group.ToastLevel() >= level) return true;
            claimed = true;
        }
        if (claimed) return false;
    }
    return m_ConsoleMessageGroups.front()->ToastLevel() >= level;
}

void DevUI::DrawToastWindow() {
    if (m_ToastMessages.empty()) return;
    std::erase_if(m_ToastMessages, [](const ConsoleMessage& toast) { return toast.Age() > ToastLifetime; });
    if (m_ToastMessages.empty()) return;
    const Engine::Matrix4x4& matrix = Engine::GUI::GetMatrix();
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    const Engine::Vector2 size(width * 0.5f / matrix(0, 0), height * 0.25f / matrix(1, 1));
    const Engine::Vector2 center = Engine::GUIUtility::ScreenToGUIPoint(Engine::Vector2(width * 0.5f, height * 0.75f));
    const Engine::Rect area(center.x - size.x / 2, center.y - size.y / 2, size.x, size.y);
    Engine::GUILayout::BeginArea(area);
    Engine::GUILayout::BeginVertical(BoxStyle());
    const Engine::Color color = Engine::GUI::GetColor();
    // Copies: a press changes the menu while the loop runs.
    const size_t first = m_ToastMessages.size() > ToastsShown ? m_ToastMessages.size() - ToastsShown : 0;
    const std::vector<ConsoleMessage> shown(m_ToastMessages.begin() + static_cast<std::ptrdiff_t>(first),
                                            m_ToastMessages.end());
    for (const ConsoleMessage& toast : shown) {
        Engine::GUILayout::BeginHorizontal();
        Engine::GUILayout::FlexibleSpace();
        Engine::Color faded = color;
        faded.a = 1.0f - Engine::Mathf::InverseLerp(8.5f, ToastLifetime, toast.Age());
        Engine::GUI::SetColor(faded);
        DrawToastConsoleMessage(toast, area.width - 20);
        Engine::GUILayout::FlexibleSpace();
        Engine::GUILayout::EndHorizontal();
    }
    Engine::GUI::SetColor(color);
    Engine::GUILayout::EndVertical();
    Engine::GUILayout::FlexibleSpace();
    Engine::GUILayout::EndArea();
}

namespace {

// Characters, not bytes: a cut never splits one.
size_t CharacterCount(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string FirstCharacters(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((text[i] & 0xC0) == 0x80) continue;
        if (seen++ == count) return text.substr(0, i);
    }
    return text;
}

} // namespace

void DevUI::DrawToastConsoleMessage(const ConsoleMessage& message, float maxWidth) {
    std::string text = message.Message();
    const size_t lineBreak = text.find('\n');
    const bool cut = lineBreak != std::string::npos;
    if (cut) text.resize(lineBreak);
    const Engine::GUIStyle& style = *m_ConsoleMessageStyles[static_cast<size_t>(message.LogType)];
    const float width = style.CalcSize(text).x;
    const size_t length = CharacterCount(text);
    if (width > maxWidth && length > 0) {
        const long fitting = std::max(4L, std::lround(maxWidth / (width / static_cast<float>(length))));
        if (length > static_cast<size_t>(fitting))
            text = FirstCharacters(text, static_cast<size_t>(fitting) - 3) + "...";
    } else if (cut) {
        text += "...";
    }
    if (!Engine::GUILayout::Button(text, style, {Engine::GUILayout::MaxWidth(maxWidth)})) return;
    SetState(DevUIState::Visible);
    for (size_t i = 0; i < m_Pages.size(); ++i) {
        if (m_Pages[i]->Name() == "Console") {
            PagesPopup().SetSelectedIndex(static_cast<int>(i));
            break;
        }
    }
    m_ConsoleAutoScroll = true;
}

} // namespace PelkDebug
