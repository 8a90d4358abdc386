/*
 * Keeps the developer menu's lists of pages and debug GUI clients and draws its built-in pages.
 * The static add calls go through the menu instance, which stores a shared object and returns a
 * raw pointer to it. Adding or removing a page also refreshes the pages popup, so that its rows
 * follow the page order. RunClients and RemoveInvalidPages drop entries whose owner or callback is
 * gone. Popups on the settings page are drawn in two steps, inside the page and again after it,
 * both from the page's last rectangle and scroll position.
 */
#include "src/debug/DevUI.h"

#include "src/debug/DevUILogHandler.h"
#include "src/debug/json/DevUI.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/TextAsset.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUILayoutUtility.h"
#include "engine/physics2d/LayerMask.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace PelkDebug {

namespace {

// Shared by the settings rows, so that their controls start in one column.
constexpr float SettingsLabelWidth = 200.0f;

} // namespace

// --- pages and clients ---------------------------------------------------------------------------------------

DevUIPage* DevUI::AddPage(const std::string& name, Engine::Object* contextObject, DrawPage draw, PostDrawPage postDraw,
                          bool silent, bool availableInRelease) {
    DevUI* menu = Instance();
    // Callers must expect null: with availableInRelease false nothing is added, though the menu
    // instance has already been asked for.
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
    // Goes straight to the menu's own handler, which queues the line and forwards it; without a
    // handler the line is dropped.
    if (m_LogHandler) m_LogHandler->LogFormat(type, context, format, args);
}

// Returns a pointer that the list keeps alive, so a caller must not use it after the page is
// removed unless it holds a share of its own.
DevUIPage* DevUI::AddPage(std::shared_ptr<DevUIPage> page, bool silent) {
    if (!page) return nullptr;
    m_Pages.push_back(page);
    // The page must already be in m_Pages, since RebuildPageNames reads that list. The test lets
    // pages be added while there is no popup.
    if (m_PagesPopup) m_PagesPopup->SetListContent(RebuildPageNames());
    if (silent) return page.get();
    if (Engine::Object* context = page->ContextObject.Get()) {
        const Engine::FormatArg args[] = {Engine::MakeFormatArg(page->Name())};
        LogThroughHandler(Engine::LogType::Log, context, "DevUI: Added Page: {0}", args);
    } else if (page->ContextGroup) {
        // The first object serves as the log line's context; an empty group, or a first object
        // that is gone, gives null and the line is still written.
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
    // Done while the page is still in the list, hence the 2: with five pages, removing index 2
    // while 3 is selected selects 3, the last index once four remain. A selection before the
    // removed page stays as it is, and removing the only page gives 0 instead of -1.
    if (popup.SelectedIndex() >= index) popup.SetSelectedIndex(std::max(0, static_cast<int>(m_Pages.size()) - 2));
    const std::shared_ptr<DevUIPage> page = m_Pages[static_cast<size_t>(index)];
    Engine::Log::WarningFormat(page->ContextObject.Get(), "DevUI: Removed Page: {0}", page->Name());
    m_Pages.erase(m_Pages.begin() + index);
    popup.SetListContent(RebuildPageNames());
}

void DevUI::RemoveClient(int index) {
    if (index < 0 || index >= static_cast<int>(m_Clients.size())) return;
    // This share keeps the client alive past the erase, until the function returns.
    const std::shared_ptr<DebugOnGUIClient> client = m_Clients[static_cast<size_t>(index)];
    Engine::Log::WarningFormat(client->ContextObject.Get(), "DevUI: Removed Client: {0}", client->Name());
    m_Clients.erase(m_Clients.begin() + index);
}

// Row i of the result belongs to m_Pages[i], which is what lets RemovePage compare the popup's
// selected index with a page index.
Popup::ContentList DevUI::RebuildPageNames() const {
    Popup::ContentList names;
    names.reserve(m_Pages.size());
    for (const auto& page : m_Pages)
        names.push_back(page->MenuContent());
    return names;
}

void DevUI::RunClients() {
    // Walks backwards, so that RemoveClient(i) shifts only entries already passed. A client that a
    // callback appends lies beyond the index and waits for the next call.
    for (int i = static_cast<int>(m_Clients.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(m_Clients.size())) continue; // a client's callback removed others
        // A callback may remove its own client; without this share the function object would be
        // destroyed while it runs.
        const std::shared_ptr<DebugOnGUIClient> client = m_Clients[static_cast<size_t>(i)];
        // Comes before the enabled test, so a disabled client whose owner is gone is dropped too.
        if (!client->ContextObject || !client->OnDebugGUI) {
            RemoveClient(i);
            continue;
        }
        if (client->IsEnabled()) client->OnDebugGUI();
    }
}

void DevUI::RemoveInvalidPages() {
    // Pages below m_FirstRemovablePageIndex stay even when invalid. Going down keeps the indices
    // still to be visited unchanged after a removal.
    for (int i = static_cast<int>(m_Pages.size()) - 1; i >= m_FirstRemovablePageIndex; --i)
        if (!m_Pages[static_cast<size_t>(i)] || m_Pages[static_cast<size_t>(i)]->IsInvalid()) RemovePage(i);
}

void DevUI::DrawPopupInPage(Popup& popup, DevUIPage& page) {
    // The popup draws into a given rectangle, so its size is first reserved in the layout;
    // otherwise the next control would take the same place.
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
    // Rounds to the nearest whole number, so 499.6 becomes 500 where a plain cast would give 499.
    // The result is stored on each pass, moved or not.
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
        // A group without a popup still gets its row, with the label alone.
        if (Popup* popup = ToastGroupPopup(group->Name())) DrawPopupInPage(*popup, page);
        Engine::GUILayout::FlexibleSpace();
        Engine::GUILayout::EndHorizontal();
    }
    Engine::GUILayout::EndVertical();
    // Stands after the loop, so the message groups are not being walked when the button acts on
    // them.
    if (Engine::GUILayout::Button("Erase\nSaved\nSettings")) EraseConsoleMessageGroups();
    Engine::GUILayout::EndHorizontal();
    Engine::GUILayout::EndVertical();
}

// Second half of the popups placed by DrawDevUISettingsPage. It runs outside the window, so it
// needs the same rectangle and scroll position to find their places. A popup added to that page
// needs a call here as well.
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
    // The tint set for each client stays in force for later controls, so the colour found here is
    // put back after the loop.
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

void DevUI::InitializeCloudBuildInfo() {
    const Engine::Asset<Engine::TextAsset> manifest =
        Engine::Resources::Load<Engine::TextAsset>(CloudBuildManifestName);
    if (!manifest) {
        m_CloudBuildInfo = "Build not created on CloudBuild";
        return;
    }
    // With exceptions turned off, text that does not parse gives a discarded value, which is not
    // an object; broken JSON and a top-level array therefore both end in the branch below. The
    // ordered type keeps the keys in the manifest's order.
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
    // Strings are written bare and other values as JSON: {"a":"x","n":3} gives the lines "a: x"
    // and "n: 3", where dump would have put quotes around x.
    for (const auto& [key, value] : json.items())
        m_CloudBuildInfo +=
            Engine::Format("{0}: {1}\n", key, value.is_string() ? value.get<std::string>() : value.dump());
    // Reached only with a usable manifest, so otherwise the menu has no such page. The menu is
    // both the page's owner and the object its callback captures.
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
    // Counts the references in the list, including those whose object is gone and which get no row
    // below.
    Engine::GUILayout::Label(Engine::Format("Name ({0} total objects)", page.ContextGroup->size()), {name});
    Engine::GUILayout::Label("Position", {position});
    Engine::GUILayout::Label("Layer", {layer});
    Engine::GUILayout::EndHorizontal();
    const Engine::Color color = Engine::GUI::GetColor();
    for (const Engine::Ref<Engine::GameObject>& ref : *page.ContextGroup) {
        Engine::GameObject* object = ref.Get();
        if (!object) continue;
        // The tint follows the state in the hierarchy while the toggle shows the object's own
        // flag, so an object switched on under an inactive parent appears ticked but grey.
        Engine::GUI::SetColor(object->ActiveInHierarchy() ? Engine::Color::White() : Engine::Color::Grey());
        Engine::GUILayout::BeginHorizontal();
        const bool active = Engine::GUILayout::Toggle(object->ActiveSelf(), Engine::GUIContent::None(), {on});
        // SetActive is called on a change only, not on each GUI pass.
        if (active != object->ActiveSelf()) object->SetActive(active);
        Engine::GUILayout::Label(object->Name(), {name});
        const Engine::Vector3 p = object->GetTransform()->Position();
        Engine::GUILayout::Label(Engine::Format("({0:F2}, {1:F2}, {2:F2})", p.x, p.y, p.z), {position});
        Engine::GUILayout::Label(Engine::LayerMask::LayerToName(object->Layer()), {layer});
        Engine::GUILayout::EndHorizontal();
        Engine::GUI::SetColor(Engine::Color::White());
        Engine::Transform* transform = object->GetTransform();
        const bool targeted = menu->DebugCameraTarget() == transform;
        // Lays a toggle over the row that EndHorizontal has just closed, so the row itself picks
        // the camera target. A layout call placed in between would change what GetLastRect
        // returns.
        const bool target = Engine::GUI::Toggle(Engine::GUILayoutUtility::GetLastRect(), targeted,
                                                Engine::GUIContent::None(), *menu->ConsoleMessageStyles()[0]);
        // Writes on a change only: otherwise each row that is not the target would set null and
        // clear the target chosen in another row.
        if (target != targeted) menu->SetDebugCameraTarget(target ? transform : nullptr);
    }
    Engine::GUI::SetColor(color);
}

} // namespace PelkDebug
