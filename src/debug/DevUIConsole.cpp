/*
 * Draws the console page and the toasts, and keeps the message groups that decide which messages
 * become toasts. Text logged through the menu goes to m_LogHandler; DrainConsole later moves
 * queued messages into m_ConsoleMessages and asks IsToastable about each that is not forced. The
 * groups stay sorted, with the first one deciding for messages that no other group claims, and
 * changes to them are written to the stored settings. Pressing a message on the page aims the
 * debug camera at its object, while pressing a toast opens the page.
 */
#include "src/debug/DevUI.h"

#include "src/debug/BugReporter.h"
#include "src/debug/DevUILogHandler.h"
#include "src/debug/SerializableConsoleMessageGroups.h"
#include "src/debug/json/DevUI.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/data/Files.h"
#include "engine/data/StoredSettings.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIEvent.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUILayoutUtility.h"
#include "engine/gui/GUIUtility.h"
#include "engine/input/Screen.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

namespace PelkDebug {

// --- the console ---------------------------------------------------------------------------------------------

void DevUI::DrawDevUIConsolePage(DevUIPage& page) {
    const Engine::GUIEvent& event = Engine::GUIEvent::Current();
    const bool repaint = event.Type() == Engine::EventType::Repaint;
    // A drag over the page means the user is scrolling by hand; with auto-scroll left on, the next
    // repaint would pull the list back to its end.
    if (event.Type() == Engine::EventType::MouseDrag) {
        // The page's visible rectangle, from the menu's coordinates into this scroll view's.
        const float s = Scale();
        // LastRect is in menu units and the conversion wants screen pixels: at scale 2, (10, 20,
        // 300, 200) becomes (20, 40, 600, 400).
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
    // The former state is combined with the new condition and restored after the two buttons, so a
    // GUI that was already disabled stays disabled.
    const bool enabled = Engine::GUI::GetEnabled();
    Engine::GUI::SetEnabled(enabled && !sending);
    if (Engine::GUILayout::Button(sending ? "Exporting..." : "Export", ButtonStyle(), {Engine::GUILayout::Width(130)}))
        reporter->SendBugReport();
    if (Engine::GUILayout::Button("Write to file", ButtonStyle(), {Engine::GUILayout::Width(130)}))
        WriteConsoleToFile();
    Engine::GUI::SetEnabled(enabled);
    // The first style can speak for the others because AdjustConsoleWordWrap writes one value into
    // them all.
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
    // With a page height of 500 and a button height of 30 the list gets 430; when the page is
    // lower than 130, the minimum of 60 holds.
    m_ConsoleScroller = Engine::GUILayout::BeginScrollView(m_ConsoleScroller, {Engine::GUILayout::Height(listHeight)});
    Engine::Rect last;
    for (const ConsoleMessage& message : m_ConsoleMessages) {
        DrawDevUIConsoleMessage(message);
        // Layout rectangles are real only during Repaint. After the loop this holds the rectangle
        // of the newest message.
        if (repaint) last = Engine::GUILayoutUtility::GetLastRect();
    }
    Engine::GUILayout::EndScrollView();
    Engine::GUILayout::EndVertical();
    // The scroll view is already closed, so the new offset shows from the next pass on.
    if (repaint && m_ConsoleAutoScroll) m_ConsoleScroller = Engine::Vector2(0.0f, last.YMax());
}

// Each message is a toggle that is on while its object is the debug camera's target, so messages
// with the same object light up together.
void DevUI::DrawDevUIConsoleMessage(const ConsoleMessage& message) {
    Engine::Transform* target = GetObjectTransform(message.Context());
    const bool on = target && DebugCameraTarget() == target;
    // The log type's numeric value is the index, so the styles must stand in the order of the
    // enumeration, one for each type.
    const Engine::GUIStyle& style = *m_ConsoleMessageStyles[static_cast<size_t>(message.LogType)];
    if (Engine::GUILayout::Toggle(on, message.Content, style) == on) return;
    if (!on) {
        // A message without a transform does nothing when pressed, and its toggle stays off.
        if (target) SetDebugCameraTarget(target);
        return;
    }
    // Switching off clears the target and also disables the camera, so that its picture leaves the
    // screen.
    SetDebugCameraTarget(nullptr);
    DebugCamera()->SetEnabled(false);
}

void DevUI::AdjustConsoleWordWrap(bool wrap) {
    for (Engine::GUIStyle* style : m_ConsoleMessageStyles)
        style->wordWrap = wrap;
}

// Each style is clamped by itself, so differences can vanish at the limits: 29 and 30 both become
// 30 on a step up, and both 29 on the step back.
void DevUI::AdjustConsoleFontSize(int delta) {
    for (Engine::GUIStyle* style : m_ConsoleMessageStyles)
        style->fontSize = std::clamp(style->fontSize + delta, 6, 30);
}

// Removing the old connection first keeps a repeated call from adding the menu's state to a report
// twice.
void DevUI::SubscribeToBugReports() {
    UnsubscribeFromBugReports();
    m_BugReportConnection = BugReporter::Instance()->OnCreateBugReport().Add(this, &DevUI::OnCreateBugReport);
}

// Through the reporter's Instance, which makes a reporter again when it is gone.
void DevUI::UnsubscribeFromBugReports() {
    BugReporter::Instance()->OnCreateBugReport().Remove(m_BugReportConnection);
}

void DevUI::OnCreateBugReport(BugReport& report) {
    report.Add(AppInfoBugReportKey, Json::DevUI::Create(*this));
}

std::string DevUI::GetSystemInfoDump() {
    return BugReporter::GetSystemInfoDump();
}

// Appends the whole console at each press, so the file keeps earlier exports and a message can
// occur in it more than once.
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

// Needs m_LogHandler to be set, as do the two methods below.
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

// Rewrites the braces in two steps before the text goes in as the format's argument. First an
// empty pair gets a space, then each brace is doubled: {"a":{}} turns into {"a":{ }} and then into
// {{"a":{{ }}}}.
void DevUI::LogJson(Engine::LogType type, const Engine::Object* context, std::string_view format, std::string json) {
    std::string spaced;
    for (size_t i = 0; i < json.size(); ++i) {
        if (json[i] == '{' && i + 1 < json.size() && json[i + 1] == '}') {
            spaced += "{ }";
            // Skips the closing brace, which has just been written together with the opening one.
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

// Without a log handler the default applies, so TrimConsole can ask at any time; setting a maximum
// then has no effect.
int DevUI::MaxConsoleMessages() const {
    return m_LogHandler ? m_LogHandler->MaxMessages() : DevUILogHandler::DefaultMaxMessages;
}

void DevUI::SetMaxConsoleMessages(int maximum) {
    if (m_LogHandler) m_LogHandler->SetMaxMessages(maximum);
}

// --- console groups and toasts ------------------------------------------------------------------------------

Engine::GameObject* DevUI::AddConsoleMessageGroup(const std::string& name, int order) {
    // Makes an object under the menu to serve as the group's context: messages logged with the
    // returned object belong to the group.
    Engine::GameObject* context = Engine::GameObject::Create(GroupContextPrefix + name);
    context->GetTransform()->SetParent(GetTransform(), false);
    AddConsoleMessageGroup(name, context, order);
    return context;
}

void DevUI::AddConsoleMessageGroup(const std::string& name, Engine::Object* context, int order) {
    // A group that exists, perhaps from the stored settings, keeps its order and toast level; the
    // order passed in counts for a new one alone.
    if (!FindConsoleMessageGroup(name)) {
        ConsoleMessageGroup group(name);
        group.SetOrder(order);
        AddConsoleMessageGroup(std::move(group));
        SaveConsoleMessageGroups();
    }
    // The group that sorts first ("Ungrouped") decides for messages of no group, so it never takes a context.
    if (context && m_ConsoleMessageGroups.front()->Name() != name) FindConsoleMessageGroup(name)->AddContext(context);
}

// The first group added under a name wins, and a later one with the same name is dropped along
// with its toast level.
void DevUI::AddConsoleMessageGroup(ConsoleMessageGroup group) {
    if (FindConsoleMessageGroup(group.Name())) return;
    // Name and level are read before the move below, which may leave the group without them.
    const std::string name = group.Name();
    const int level = static_cast<int>(group.ToastLevel());
    m_ConsoleMessageGroups.push_back(std::make_unique<ConsoleMessageGroup>(std::move(group)));
    // Lower orders come first and equal orders go by name. IsToastable depends on this, as it
    // treats the front group differently from the rest.
    std::stable_sort(m_ConsoleMessageGroups.begin(), m_ConsoleMessageGroups.end(), [](const auto& a, const auto& b) {
        return a->Order() != b->Order() ? a->Order() < b->Order() : a->Name() < b->Name();
    });
    std::unique_ptr<Popup> popup = CreatePopup<ConsoleMessageLevel>();
    popup->SetSelectedIndex(level);
    // Set after the starting index, so that choosing this index cannot trigger a save. The name is
    // captured instead of a pointer, and the group is looked up again at each change.
    popup->OnSelectionDidChange = [this, name](int, int selected) {
        if (ConsoleMessageGroup* changed = FindConsoleMessageGroup(name)) {
            // Popup index and level value are taken as the same number, here and for the starting
            // index above.
            changed->SetToastLevel(static_cast<ConsoleMessageLevel>(selected));
            SaveConsoleMessageGroups();
        }
    };
    m_ToastGroupPopups[name] = std::move(popup);
}

void DevUI::AddBuiltInGroups() {
    // This one goes first: were "DevUI" added to an empty list, it would be the front group and
    // would not get its context. The lowest possible order then keeps "Ungrouped" in front of
    // groups with a higher one.
    AddConsoleMessageGroup("Ungrouped", nullptr, INT_MIN);
    AddConsoleMessageGroup("DevUI", this, INT_MIN + 1);
}

// The menu keeps ownership of the group returned. The pointer survives sorting, which moves the
// unique pointers and not the groups themselves.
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

// Writes the complete list each time, replacing what was stored before.
void DevUI::SaveConsoleMessageGroups() const {
    SerializableConsoleMessageGroups stored;
    for (const auto& group : m_ConsoleMessageGroups)
        stored.Groups.push_back(*group);
    Engine::StoredSettings::SetString(PrefKeyConsoleMessageGroups, stored.ToJson());
}

// A stored text in no form this menu reads is reported once and left to the next save, which replaces it.
void DevUI::LoadConsoleMessageGroups() {
    // No stored key is the normal state before the first save, so nothing is logged.
    if (!Engine::StoredSettings::HasKey(PrefKeyConsoleMessageGroups)) return;
    const std::string text = Engine::StoredSettings::GetString(PrefKeyConsoleMessageGroups);
    const std::optional<SerializableConsoleMessageGroups> stored = SerializableConsoleMessageGroups::FromJson(text);
    if (!stored) {
        Engine::Log::WarningFormat(this, "DevUI: The stored console groups \"{0}\" are unreadable; they are made anew",
                                   PrefKeyConsoleMessageGroups);
        return;
    }
    // Goes through the overload that does not save, so loading leaves the stored text as it is.
    // Names already present are skipped.
    for (const ConsoleMessageGroup& group : stored->Groups)
        AddConsoleMessageGroup(group);
}

// Deletes the stored text alone. The groups in memory stay, and the next save writes them again.
void DevUI::EraseConsoleMessageGroups() {
    Engine::StoredSettings::DeleteKey(PrefKeyConsoleMessageGroups);
}

// Asserts share a level with exceptions, so one toast setting covers both.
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

// One claiming group with a high enough level is sufficient. If groups claim the context but none
// has the level, there is no toast, even when the front group would allow one. Messages with no
// context, or one nobody claims, are left to the front group.
bool DevUI::IsToastable(const ConsoleMessage& message) const {
    if (m_ConsoleMessageGroups.empty()) return false;
    const ConsoleMessageLevel level = ConvertLogType(message.LogType);
    if (const Engine::Object* context = message.Context()) {
        bool claimed = false;
        // Starts at 1 because the front group holds no contexts and serves as the fallback below.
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
    // Half the screen's width and a quarter of its height, divided by the scale in the GUI matrix
    // to get menu units: 1920 by 1080 pixels at scale 2 give 480 by 135.
    const Engine::Vector2 size(width * 0.5f / matrix(0, 0), height * 0.25f / matrix(1, 1));
    const Engine::Vector2 center = Engine::GUIUtility::ScreenToGUIPoint(Engine::Vector2(width * 0.5f, height * 0.75f));
    const Engine::Rect area(center.x - size.x / 2, center.y - size.y / 2, size.x, size.y);
    Engine::GUILayout::BeginArea(area);
    Engine::GUILayout::BeginVertical(BoxStyle());
    const Engine::Color color = Engine::GUI::GetColor();
    // Copies: a press changes the menu while the loop runs.
    const size_t first = m_ToastMessages.size() > ToastsShown ? m_ToastMessages.size() - ToastsShown : 0;
    // Older toasts beyond ToastsShown are left out: with two too many, the copy starts at index 2.
    const std::vector<ConsoleMessage> shown(m_ToastMessages.begin() + static_cast<std::ptrdiff_t>(first),
                                            m_ToastMessages.end());
    for (const ConsoleMessage& toast : shown) {
        Engine::GUILayout::BeginHorizontal();
        Engine::GUILayout::FlexibleSpace();
        Engine::Color faded = color;
        // Alpha is 1 at an age of 8.5 and falls evenly to 0 at ToastLifetime, so a toast has faded
        // out by the time it is erased.
        faded.a = 1.0f - Engine::Mathf::InverseLerp(8.5f, ToastLifetime, toast.Age());
        Engine::GUI::SetColor(faded);
        DrawToastConsoleMessage(toast, area.width - 20);
        Engine::GUILayout::FlexibleSpace();
        Engine::GUILayout::EndHorizontal();
    }
    // Puts back the colour from before the loop, or later drawing would inherit the last toast's
    // fading.
    Engine::GUI::SetColor(color);
    Engine::GUILayout::EndVertical();
    Engine::GUILayout::FlexibleSpace();
    Engine::GUILayout::EndArea();
}

namespace {

// Characters, not bytes: a cut never splits one.
size_t CharacterCount(const std::string& text) {
    // In UTF-8 the second and later bytes of a character have the form 10xxxxxx. Leaving them out
    // counts "aé", three bytes long, as 2.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string FirstCharacters(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((text[i] & 0xC0) == 0x80) continue;
        // The cut falls just before the first character too many: two characters of "aéb" end at
        // byte 3, which gives "aé". A text with no more than count characters comes back whole.
        if (seen++ == count) return text.substr(0, i);
    }
    return text;
}

} // namespace

// Draws the message as a button showing its first line, shortened to about maxWidth. The DevUI bar
// in its minimized state uses it as well as the toast window.
void DevUI::DrawToastConsoleMessage(const ConsoleMessage& message, float maxWidth) {
    std::string text = message.Message();
    const size_t lineBreak = text.find('\n');
    const bool cut = lineBreak != std::string::npos;
    if (cut) text.resize(lineBreak);
    const Engine::GUIStyle& style = *m_ConsoleMessageStyles[static_cast<size_t>(message.LogType)];
    const float width = style.CalcSize(text).x;
    const size_t length = CharacterCount(text);
    if (width > maxWidth && length > 0) {
        // Estimates the fit from the average character width: 100 characters 600 wide average 6,
        // so 50 fit into 300, and 47 are kept with three dots. The minimum of 4 leaves at least
        // one character beside the dots.
        const long fitting = std::max(4L, std::lround(maxWidth / (width / static_cast<float>(length))));
        if (length > static_cast<size_t>(fitting))
            text = FirstCharacters(text, static_cast<size_t>(fitting) - 3) + "...";
    } else if (cut) {
        text += "...";
    }
    if (!Engine::GUILayout::Button(text, style, {Engine::GUILayout::MaxWidth(maxWidth)})) return;
    SetState(DevUIState::Visible);
    // The page is searched by name, as its index can vary. Without a "Console" page the selection
    // stays as it was.
    for (size_t i = 0; i < m_Pages.size(); ++i) {
        if (m_Pages[i]->Name() == "Console") {
            PagesPopup().SetSelectedIndex(static_cast<int>(i));
            break;
        }
    }
    // Makes the list jump to its newest messages when the page is next repainted.
    m_ConsoleAutoScroll = true;
}

} // namespace PelkDebug
