/*
 * Builds the version text once at start, watches the touch count in Update and draws the overlay
 * while Display is set. Update starts one routine per hold; a hold that lasts long enough starts a
 * second routine, which keeps the box up until game time reaches DisplayExpiryTime. OnGUI may push
 * that time back when the manifest is unfolded, and the display routine picks this up because it
 * reads the field again each frame.
 */
#include "src/biz/VersionDisplayUtil.h"

#include "src/biz/Controller.h"
#include "src/biz/Facade.h"
#include "src/biz/Native.h"
#include "src/platform/PlatformExtensions.h"
#include "src/platform/PlatformUtil.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/data/TextAsset.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUILayoutUtility.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Seconds.h"

#include <nlohmann/json.hpp>

#include <algorithm>

ENGINE_TYPE(PelkBiz::VersionDisplayUtil, "PelkBiz.VersionDisplayUtil") {
    type.Base<Engine::Behaviour>();
}

namespace PelkBiz {

namespace {

// Returns the style by value, so callers can change size and slant without altering the skin.
Engine::GUIStyle SkinLabel() {
    const Engine::Asset<Engine::GUISkin>& skin = Engine::GUI::GetSkin();
    return skin ? skin->label : Engine::GUIStyle("label");
}

} // namespace

void VersionDisplayUtil::Start() {
    Controller* controller = Controller::Instance();
    PelkBiz::Native* native = controller ? controller->Native() : nullptr;
    const std::string version = native ? native->BundleVersion() : std::string();
    const std::string code = native ? native->BundleVersionCode() : std::string();
    VersionText = version + "." + code + " (" +
                  PelkPlatform::PlatformExtensions::Name(PelkPlatform::PlatformUtil::ActivePlatform()) +
                  ") built with " + Engine::Application::EngineName + " " + Engine::Application::EngineVersion;
    if (const auto manifest = Engine::Resources::Load<Engine::TextAsset>(BuildManifestPath))
        CloudBuildInfo = ParseBuildInfo(manifest->Text());
}

std::optional<VersionDisplayUtil::BuildInfo> VersionDisplayUtil::ParseBuildInfo(const std::string& text) {
    // With exceptions off, malformed text parses to a discarded value; that is not an object, so
    // it takes the same error path below. The ordered type keeps the entries in file order.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    bool valid = json.is_object();
    BuildInfo info;
    if (valid)
        for (const auto& [key, value] : json.items()) {
            // One value that is not a text rejects the whole manifest: {"branch": "main", "build":
            // 12} yields no entries at all, not just "branch".
            if (!value.is_string()) {
                valid = false;
                break;
            }
            info[key] = value.get<std::string>();
        }
    if (!valid) {
        Engine::Log::Error("[PelkBiz] The build manifest \"BuildManifest\" is not a JSON object of texts; the "
                           "version overlay shows the version alone.");
        return std::nullopt;
    }
    return info;
}

void VersionDisplayUtil::Update() {
    const bool held = Engine::Input::TouchCount() >= MinTouchCount;
    // The handle doubles as the state of the hold. It stays set after the hold routine has
    // finished, so fingers left on the screen do not trigger a second showing; they must lift
    // first.
    if (held && !m_TouchingCoroutine) {
        m_TouchingCoroutine = StartRoutine(HoldRoutine());
    } else if (!held && m_TouchingCoroutine) {
        // Ends a wait still in progress: after lifting at 2 s, the next hold counts its 3 s from
        // the start.
        StopRoutine(*m_TouchingCoroutine);
        m_TouchingCoroutine.reset();
    }
}

Engine::Routine VersionDisplayUtil::HoldRoutine() {
    co_await Engine::Seconds(static_cast<float>(TouchDuration));
    // Its own routine: lifting the fingers ends the hold, not the showing.
    StartRoutine(DisplayRoutine());
}

Engine::Routine VersionDisplayUtil::DisplayRoutine() {
    Facade::TrackEvent("Display Version");
    ShowExtendedInfo = false;
    Display = true;
    ExtendDisplayExpiryTime(static_cast<float>(DisplayDuration));
    // A hold repeated while the box is up runs a second copy of this routine. Both wait on the
    // same expiry time, so the older one does not hide the box early.
    while (Engine::Time::Time() < DisplayExpiryTime)
        co_await Engine::NextFrame();
    Display = false;
}

void VersionDisplayUtil::ExtendDisplayExpiryTime(float seconds) {
    // Shown at game second 100, the box expires at 110; unfolded at 104, it expires at 124.
    DisplayExpiryTime = std::max(DisplayExpiryTime, Engine::Time::Time() + seconds);
}

const Engine::GUIStyle& VersionDisplayUtil::VersionStyle() {
    // The skin is read just once, so a skin set later does not reach the cached style.
    if (!m_VersionStyle) {
        m_VersionStyle = SkinLabel();
        m_VersionStyle->fontSize = 24;
        m_VersionStyle->fontStyle = Engine::UI::FontStyle::Bold;
    }
    return *m_VersionStyle;
}

const Engine::GUIStyle& VersionDisplayUtil::CloudBuildStyle() {
    if (!m_CloudBuildStyle) {
        m_CloudBuildStyle = SkinLabel();
        m_CloudBuildStyle->fontSize = 18;
    }
    return *m_CloudBuildStyle;
}

const Engine::GUIStyle& VersionDisplayUtil::CloudBuildRightStyle() {
    if (!m_CloudBuildRightStyle) {
        // Starts from the other manifest style and so inherits its size of 18.
        m_CloudBuildRightStyle = CloudBuildStyle();
        m_CloudBuildRightStyle->fontStyle = Engine::UI::FontStyle::Italic;
        m_CloudBuildRightStyle->alignment = Engine::UI::TextAnchor::MiddleRight;
        m_CloudBuildRightStyle->margin.right = std::max(m_CloudBuildRightStyle->margin.right, 10);
    }
    return *m_CloudBuildRightStyle;
}

void VersionDisplayUtil::OnGUI() {
    if (!Display) return;
    using Engine::GUILayout;
    const float width = static_cast<float>(Engine::Screen::Width());
    // With a height of 2400 and a safe area whose upper edge is at 2300, the box starts 100 below
    // the top of the screen.
    const float height = static_cast<float>(Engine::Screen::Height());
    // The safe area counts from the bottom, the GUI from the top.
    GUILayout::BeginArea(Engine::Rect(0, height - Engine::Screen::SafeArea().YMax(), width, height));
    const Engine::Asset<Engine::GUISkin>& skin = Engine::GUI::GetSkin();
    GUILayout::BeginVertical(skin ? skin->box : Engine::GUIStyle("box"));
    GUILayout::BeginHorizontal();
    GUILayout::FlexibleSpace();
    GUILayout::Label(VersionText, VersionStyle());
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();
    if (CloudBuildInfo) {
        const bool wasShown = ShowExtendedInfo;
        // With no content and no style the toggle is invisible; it lies over the row just laid
        // out, which makes the version line itself the button.
        ShowExtendedInfo = Engine::GUI::Toggle(Engine::GUILayoutUtility::GetLastRect(), ShowExtendedInfo,
                                               Engine::GUIContent(), Engine::GUIStyle::None());
        // Only the change from folded to unfolded extends the time. Extending on every pass would
        // keep moving the expiry, and an unfolded box would not hide.
        if (ShowExtendedInfo && !wasShown) ExtendDisplayExpiryTime(ExtendedInfoDuration);
        if (ShowExtendedInfo) {
            GUILayout::Space(10);
            for (const auto& [key, value] : *CloudBuildInfo) {
                GUILayout::BeginHorizontal();
                // Keys get 30% of the screen width, 324 of 1080, so the values line up in a
                // column.
                GUILayout::Label(key + ":", CloudBuildRightStyle(), {GUILayout::Width(0.3f * width)});
                GUILayout::Label(value, CloudBuildStyle());
                GUILayout::EndHorizontal();
            }
        }
    }
    GUILayout::EndVertical();
    GUILayout::FlexibleSpace();
    GUILayout::EndArea();
}

} // namespace PelkBiz
