#pragma once

#include "src/debug/ConsoleMessage.h"
#include "src/debug/ConsoleMessageGroup.h"
#include "src/debug/ConsoleMessageLevel.h"
#include "src/debug/DebugOnGUIClient.h"
#include "src/debug/DevUIPage.h"
#include "src/debug/Popup.h"
#include "src/touch/ISingleTouchObserver.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EventConnection.h"
#include "engine/core/FormatArg.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector3.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <nlohmann/ordered_map.hpp>

#include <array>
#include <deque>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace PelkDebug {

class BugReport;
class DevUILogHandler;

// The hidden developer menu, drawn with the immediate-mode GUI over the app. It exists from start-up and stays
// invisible and inert until the top-left square is held for 20 seconds (0.75 once it has shown) and the ":-)"
// button that then shows for 3 seconds is pressed. Open, it is a window docked to one side of the screen (or
// covering it) whose popup selects a page; other components add pages and debug GUI clients of their own.
//
// It takes over the engine's log: at creation its handler replaces the log's one and passes every call on to it,
// keeping a copy of each message in a bounded console. Messages may come from any thread; they wait in the
// handler's locked queue until the next GUI layout pass. Each subsystem that logs asks for a message group and
// passes the object it gets back as the context of its messages; a group's toast level decides which of its
// messages also show as fading toasts, while the menu is closed too. Everything else runs on the main thread, on
// the unscaled clock, so the menu works while the game's time stands still.
class DevUI : public Engine::Behaviour, public PelkTouch::ISingleTouchObserver {
public:
    enum class DevUIState { Hidden = 0, Button = 1, Visible = 2, Minimized = 3 };
    enum class WindowLocation { Top = 0, Bottom = 1, Left = 2, Right = 3 };
    using DrawPage = DevUIPage::DrawPage;
    using PostDrawPage = DevUIPage::PostDrawPage;
    using DebugOnGUI = DebugOnGUIClient::DebugOnGUI;
    using ConsoleMessage = PelkDebug::ConsoleMessage;
    using ConsoleMessageGroup = PelkDebug::ConsoleMessageGroup;
    using ConsoleMessageLevel = PelkDebug::ConsoleMessageLevel;

    static constexpr const char* ObjectName = "DevUI";
    static constexpr const char* SkinName = "DevUISkin";
    // The build service's manifest, a text asset in the built-in resource folder (absent from local builds).
    static constexpr const char* CloudBuildManifestName = "CloudBuildManifest";
    static constexpr const char* GroupContextPrefix = "AutoGroupContext-";
    // Stored setting holding every group's name, toast level and order.
    static constexpr const char* PrefKeyConsoleMessageGroups = "DevUI.ConsoleMessageGroups";
    // In the persistent data folder; each "Write to file" appends the whole console.
    static constexpr const char* ExportedConsoleFileName = "exportedConsole.txt";
    // The section every bug report carries.
    static constexpr const char* AppInfoBugReportKey = "appInfo";
    static constexpr float ToastLifetime = 10.0f;
    static constexpr size_t ToastsShown = 10;
    // Above every touch observer of the game.
    static constexpr int TouchPriority = 10000;
    // Above the game's cameras.
    static constexpr float DebugCameraDepth = 100.0f;
    // Entry 0 stands for the screen's own scale.
    static constexpr std::array<float, 8> ScalePresets = {1.0f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f};
    static constexpr float FirstHoldTime = 20.0f;
    static constexpr float LaterHoldTime = 0.75f;
    static constexpr float ButtonShowTime = 3.0f;

    DevUI();
    DevUI(const DevUI&);
    ~DevUI() override;

    // The live menu, or null.
    static DevUI* Current();
    // The live menu; when there is none, a new object "DevUI" with the menu, kept across scene loads.
    static DevUI* Instance();
    // Run at load time, so the menu exists from start-up.
    static void CreateDevUI();

    // --- state ---------------------------------------------------------------------------------------------
    virtual DevUIState State() const { return m_State; }
    // A new state restarts the state clock and the hold; `Button` shortens every later hold to 0.75 s.
    virtual void SetState(DevUIState state);
    virtual float StateStartTime() const { return m_StateStartTime; }
    virtual void SetStateStartTime(float time) { m_StateStartTime = time; }
    virtual float StateTime() const;
    void Show() { SetState(DevUIState::Visible); }
    void Hide() { SetState(DevUIState::Hidden); }

    // --- geometry and look ---------------------------------------------------------------------------------
    // GUI units are Scale pixels: the screen's points-to-pixels ratio, or the preset the scale popup selects.
    float Scale();
    static float GetScreenScale();
    WindowLocation WindowDockLocation();
    void SetWindowDockLocation(WindowLocation location);
    bool IsFullScreen() const { return m_IsFullScreen; }
    void SetIsFullScreen(bool fullScreen) { m_IsFullScreen = fullScreen; }
    float RequiredButtonDownTime() const { return m_RequiredButtonDownTime; }
    void SetRequiredButtonDownTime(float seconds) { m_RequiredButtonDownTime = seconds; }
    bool ButtonDownThisFrame() const { return m_ButtonDownThisFrame; }
    float ButtonDownTime() const { return m_ButtonDownTime; }

    // In GUI units; setting one also sets its twin in screen pixels (top-left origin) through the GUI matrix.
    const Engine::Rect& ButtonRect() const { return m_ButtonRect; }
    void SetButtonRect(const Engine::Rect& rect);
    const Engine::Rect& WindowRect() const { return m_WindowRect; }
    void SetWindowRect(const Engine::Rect& rect);
    const Engine::Rect& WindowRectMinimized() const { return m_WindowRectMinimized; }
    void SetWindowRectMinimized(const Engine::Rect& rect);
    const Engine::Rect& ButtonRectScreenspace() const { return m_ButtonRectScreenspace; }
    const Engine::Rect& WindowRectScreenspace() const { return m_WindowRectScreenspace; }
    const Engine::Rect& WindowRectMinimizedScreenspace() const { return m_WindowRectMinimizedScreenspace; }
    // The window in GUI units for a screen of the current size.
    static Engine::Rect GetBaseWindowRect(WindowLocation location, float scale, bool fullScreen);

    const Engine::Asset<Engine::GUISkin>& Skin() const { return m_skin; }
    void SetSkin(Engine::Asset<Engine::GUISkin> skin) { m_skin = std::move(skin); }
    // The skin's button with a fixed height (32 when the skin gives none), and the same without margins.
    const Engine::GUIStyle& ButtonStyle();
    const Engine::GUIStyle& PopupListStyle();
    // One per log type, by value (Error, Assert, Warning, Log, Exception): the skin's "Console<Type>" style, else
    // the skin's label style itself.
    const std::array<Engine::GUIStyle*, 5>& ConsoleMessageStyles() const { return m_ConsoleMessageStyles; }

    Popup& PagesPopup();
    Popup& ScalePopup();
    Popup& WindowDockPopup();
    // A popup over the names of the enumeration T in the menu's styles.
    template <class T> std::unique_ptr<Popup> CreatePopup() {
        auto popup = Popup::Create<T>(Engine::Rect(0, 0, 100, ButtonStyle().fixedHeight), Engine::GUIContent(),
                                      ButtonStyle(), BoxStyle(), PopupListStyle());
        popup->SetSelectedIndex(0);
        return popup;
    }
    void DrawFullScreenToggle();
    void DrawCloseButton();

    // --- pages and clients ---------------------------------------------------------------------------------
    // Each makes the menu when it is missing, then adds nothing and returns null unless `availableInRelease`.
    static DevUIPage* AddPage(const std::string& name, Engine::Object* contextObject, DrawPage draw,
                              PostDrawPage postDraw = {}, bool silent = false, bool availableInRelease = false);
    static DevUIPage* AddGroupPage(const std::string& name, std::shared_ptr<DevUIPage::ObjectGroup> group,
                                   DrawPage draw, PostDrawPage postDraw = {}, bool silent = false,
                                   bool availableInRelease = false);
    static DebugOnGUIClient* AddDebugOnGUI(const std::string& name, Engine::Object* contextObject, DebugOnGUI callback,
                                           bool silent = false, bool availableInRelease = false);
    DevUIPage* AddPage(std::shared_ptr<DevUIPage> page, bool silent);
    DebugOnGUIClient* AddDebugClient(std::shared_ptr<DebugOnGUIClient> client, bool silent);
    // A selection at or after the index moves to what will be the last page.
    void RemovePage(int index);
    void RemoveClient(int index);
    Popup::ContentList RebuildPageNames() const;
    const std::vector<std::shared_ptr<DevUIPage>>& Pages() const { return m_Pages; }
    const std::vector<std::shared_ptr<DebugOnGUIClient>>& Clients() const { return m_Clients; }
    // Pages before it (the built-in ones) are never removed.
    int FirstRemovablePageIndex() const { return m_FirstRemovablePageIndex; }
    int CurrentPageIndex() { return PagesPopup().SelectedIndex(); }
    void SetCurrentPageIndex(int index) { PagesPopup().SetSelectedIndex(index); }
    const std::string& CloudBuildInfo() const { return m_CloudBuildInfo; }
    // Reads the build manifest and adds the "CloudBuild" page when there is one.
    void InitializeCloudBuildInfo();
    // A table of the group's objects: active toggle, name, position, layer, and a debug-camera toggle per row.
    static void DefaultDrawGroupPage(DevUIPage& page);
    void DrawDevUISettingsPage(DevUIPage& page);
    void DrawDevUISettingsPagePost(DevUIPage& page);
    void DrawDevUIClientsPage(DevUIPage& page);
    void DrawDevUICloudBuildPage(DevUIPage& page);
    void DrawDevUIConsolePage(DevUIPage& page);

    // --- UI blocker and debug camera -----------------------------------------------------------------------
    // A nearly clear canvas image over what the menu shows, so the app's canvas UI under it does not react.
    void UpdateUIBlocker();
    void CreateUIBlocker();
    void SetUIBlockerActive(bool active);
    Engine::UI::RectTransform* BlockerTransform() const { return m_BlockerTransform.Get(); }
    void SetBlockerTransform(Engine::UI::RectTransform* transform) { m_BlockerTransform = transform; }
    // `rect` in screen pixels from the top-left, on a full-stretch transform of a one-pixel-per-unit canvas.
    static void ResizeRectTransform(Engine::UI::RectTransform* transform, const Engine::Rect& rect);
    static void AffixTo(Engine::Transform* parent, Engine::Transform* child);
    // A quarter-screen view in the corner away from the window, following DebugCameraTarget; made on first use.
    Engine::Camera* DebugCamera();
    Engine::Transform* DebugCameraTransform();
    Engine::Transform* DebugCameraTarget() const { return m_DebugCameraTarget.Get(); }
    void SetDebugCameraTarget(Engine::Transform* target) { m_DebugCameraTarget = target; }
    static void LookAt(Engine::Transform* target);
    static Engine::Rect GetDebugCameraRect(WindowLocation location);
    // The transform of a component or of a scene object; null for anything else, for null and for the destroyed.
    static Engine::Transform* GetObjectTransform(Engine::Object* object);
    void OnWindowDockLocationDidChange(int oldIndex, int newIndex);

    // --- touch ---------------------------------------------------------------------------------------------
    // Claims (and swallows) a touch on what the menu shows; never in `Hidden`.
    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    void OnTouchMoved(PelkTouch::Touch&) override {}
    void OnTouchEnded(PelkTouch::Touch&) override {}
    void OnTouchCancelled(PelkTouch::Touch&) override {}

    // --- log and console -----------------------------------------------------------------------------------
    // The menu's own handler (queues for the console, then passes on to the replaced handler).
    const std::shared_ptr<DevUILogHandler>& LogHandler() const { return m_LogHandler; }
    const std::shared_ptr<DevUILogHandler>& LogHandlerMessages() const { return m_LogHandler; }
    // The log handler's two operations and the queueing under them: any thread.
    void LogFormat(Engine::LogType type, const Engine::Object* context, std::string_view format,
                   std::span<const Engine::FormatArg> args);
    void LogException(const std::exception& exception, const Engine::Object* context);
    void AddToConsole(Engine::LogType type, std::string message, const Engine::Object* context, bool forceToast);
    // `json` as the one argument of `format`, every brace doubled ("{}" first becomes "{ }").
    void LogJson(Engine::LogType type, const Engine::Object* context, std::string_view format, std::string json);

    int MaxConsoleMessages() const;
    void SetMaxConsoleMessages(int maximum);
    // Oldest first.
    const std::deque<ConsoleMessage>& ConsoleMessages() const { return m_ConsoleMessages; }
    std::vector<ConsoleMessage> ConsoleMessagesCopy() const {
        return std::vector<ConsoleMessage>(m_ConsoleMessages.begin(), m_ConsoleMessages.end());
    }
    Engine::Vector2 ConsoleScroller() const { return m_ConsoleScroller; }
    void SetConsoleScroller(Engine::Vector2 scroller) { m_ConsoleScroller = scroller; }
    // Keep the newest message in view.
    bool ConsoleAutoScroll() const { return m_ConsoleAutoScroll; }
    void SetConsoleAutoScroll(bool follow) { m_ConsoleAutoScroll = follow; }
    void DrawDevUIConsoleMessage(const ConsoleMessage& message);
    void AdjustConsoleWordWrap(bool wrap);
    // Every console style's font size moves by `delta`, within 6..30.
    void AdjustConsoleFontSize(int delta);
    static std::string GetSystemInfoDump();

    // --- console groups and toasts -------------------------------------------------------------------------
    // A new child object "AutoGroupContext-<name>" that becomes a context of the group `name` (made with `order`
    // when there is none of that name, and saved with the others). Messages logged with it land in the group.
    Engine::GameObject* AddConsoleMessageGroup(const std::string& name, int order);
    // Finds or makes the group; the context joins it unless this group sorts first.
    void AddConsoleMessageGroup(const std::string& name, Engine::Object* context, int order);
    // Ignored when a group of that name exists.
    void AddConsoleMessageGroup(ConsoleMessageGroup group);
    ConsoleMessageGroup* FindConsoleMessageGroup(const std::string& name) const;
    // By order, then name.
    std::vector<ConsoleMessageGroup*> ConsoleMessageGroups() const;
    Popup* ToastGroupPopup(const std::string& name) const;
    // Oldest first.
    const std::vector<ConsoleMessage>& ToastMessages() const { return m_ToastMessages; }
    void SaveConsoleMessageGroups() const;
    void LoadConsoleMessageGroups();
    // The groups in memory stay, and are written again at the next save.
    static void EraseConsoleMessageGroups();
    static ConsoleMessageLevel ConvertLogType(Engine::LogType type);
    bool IsToastable(const ConsoleMessage& message) const;
    void DrawToastWindow();
    // A button of the message's first line, cut to fit `maxWidth` with "..."; pressing it opens the console.
    void DrawToastConsoleMessage(const ConsoleMessage& message, float maxWidth);

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGUI() override;

private:
    const Engine::GUIStyle& BoxStyle() const;
    void LoadSkin();
    void BuildConsoleStyles();
    void AddBuiltInGroups();
    void DrainConsole();
    void TrimConsole();
    void WriteConsoleToFile();
    // Steps that the bug reports and statistics windows fill in.
    void AddStatisticsWindows();
    void SubscribeToBugReports();
    void UnsubscribeFromBugReports();
    // Adds the "appInfo" section.
    void OnCreateBugReport(BugReport& report);

    void RunClients();
    void RemoveInvalidPages();
    void DrawHidden();
    void DrawButton();
    void DrawVisible();
    void DrawMinimized();
    void LogThroughHandler(Engine::LogType type, const Engine::Object* context, std::string_view format,
                           std::span<const Engine::FormatArg> args);
    // A popup drawn in the layout flow inside a page: the layout reserves its draw rectangle.
    void DrawPopupInPage(Popup& popup, DevUIPage& page);
    Engine::Rect ScreenRectOf(const Engine::Rect& guiRect) const;

    Engine::Asset<Engine::GUISkin> m_skin;
    std::unique_ptr<Engine::GUIStyle> m_ButtonStyle, m_PopupListStyle;
    std::array<Engine::GUIStyle*, 5> m_ConsoleMessageStyles{};
    Engine::Rect m_ButtonRect, m_WindowRect, m_WindowRectMinimized;
    Engine::Rect m_ButtonRectScreenspace, m_WindowRectScreenspace, m_WindowRectMinimizedScreenspace;
    std::unique_ptr<Popup> m_PagesPopup, m_ScalePopup, m_WindowDockPopup;
    DevUIState m_State = DevUIState::Hidden;
    float m_StateStartTime = 0.0f;
    bool m_ButtonDownThisFrame = false;
    float m_ButtonDownTime = 0.0f;
    bool m_IsFullScreen = false;
    float m_RequiredButtonDownTime = FirstHoldTime;

    std::vector<std::shared_ptr<DevUIPage>> m_Pages;
    std::vector<std::shared_ptr<DebugOnGUIClient>> m_Clients;
    int m_FirstRemovablePageIndex = 0;
    std::string m_CloudBuildInfo;

    Engine::Ref<Engine::UI::RectTransform> m_BlockerTransform;
    Engine::Ref<Engine::Camera> m_DebugCamera;
    Engine::Ref<Engine::Transform> m_DebugCameraTransform;
    Engine::Vector3 m_DebugCameraVelocity;
    Engine::Ref<Engine::Transform> m_DebugCameraTarget;

    std::shared_ptr<DevUILogHandler> m_LogHandler;
    std::deque<ConsoleMessage> m_ConsoleMessages;
    Engine::Vector2 m_ConsoleScroller;
    bool m_ConsoleAutoScroll = true;
    // Kept sorted by order, then name.
    std::vector<std::unique_ptr<ConsoleMessageGroup>> m_ConsoleMessageGroups;
    // In the order the groups were added, which the settings page draws them in.
    nlohmann::ordered_map<std::string, std::unique_ptr<Popup>> m_ToastGroupPopups;
    std::vector<ConsoleMessage> m_ToastMessages;

    Engine::EventConnection m_BugReportConnection;
};

} // namespace PelkDebug
