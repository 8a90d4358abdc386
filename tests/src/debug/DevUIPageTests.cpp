/*
 * Checks the menu's pages, its OnGUI clients and the popups on the settings page. Pages and
 * clients are added through static calls that make the menu when there is none, and each belongs
 * to an object or a group. The menu drops them during a later Step once the owner is gone, so the
 * tests destroy, Step and then read the lists. Drawn content is checked through the recorded
 * controls, often by tapping one and looking at what changed in the menu.
 */
#include "DevUITest.h"

#include "src/debug/FrameRateStatsWindow.h"
#include "src/debug/MemoryStatsWindow.h"

#include "engine/data/AssetDatabase.h"
#include "engine/gui/GUILayout.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace DevUITests {
namespace {

using PelkDebug::DevUI;
using PelkDebug::DevUIPage;

// Reads the names from the popup that selects a page, not from the pages, so the tests also notice
// a popup that is out of step with the page list.
std::vector<std::string> PageNames(DevUI* devUI) {
    std::vector<std::string> names;
    for (const auto& entry : devUI->PagesPopup().ListContent())
        names.push_back(entry->text);
    return names;
}

void Nothing(DevUIPage&) {}

class DevUIPageTest : public DevUITest {
protected:
    // Pages that draw nothing, owned by one object each.
    DevUIPage* AddOwnedPage(const std::string& name, Engine::GameObject** owner = nullptr) {
        // Each page gets an owner of its own, so destroying one owner takes away one page. Of the
        // two flags at the end, the first keeps the add out of the log and the second makes the
        // page available in release, without which the add would return null.
        Engine::GameObject* object = Engine::GameObject::Create(name + " Owner");
        if (owner) *owner = object;
        return DevUI::AddPage(name, object, Nothing, {}, true, true);
    }
};

TEST_F(DevUIPageTest, AddsNotAvailableInReleaseAreRefusedButTheMenuIsMade) {
    const std::pair<const char*, std::function<bool()>> adds[] = {
        {"AddPage", [] { return DevUI::AddPage("P", Engine::GameObject::Create("o"), Nothing) == nullptr; }},
        {"AddGroupPage",
         [] { return DevUI::AddGroupPage("G", std::make_shared<DevUIPage::ObjectGroup>(), Nothing) == nullptr; }},
        {"AddDebugOnGUI", [] { return DevUI::AddDebugOnGUI("C", Engine::GameObject::Create("o"), [] {}) == nullptr; }},
    };
    for (const auto& [name, add] : adds) {
        // Each add has to start without a menu, or the one made by the add before it would satisfy
        // the check that follows.
        if (DevUI* live = DevUI::Current()) Engine::Object::DestroyImmediate(live->GetGameObject());
        EXPECT_TRUE(add()) << name;
        ASSERT_NE(DevUI::Current(), nullptr) << name;
        // Three pages are the built-in ones alone: the refused add left nothing behind in the page
        // list or the client list.
        EXPECT_EQ(DevUI::Current()->Pages().size(), 3u) << name;
        EXPECT_TRUE(DevUI::Current()->Clients().empty()) << name;
    }
}

TEST_F(DevUIPageTest, TheBuiltInPagesComeFirstAndThereIsNoBuildPageWithoutAManifest) {
    DevUI* devUI = Menu();
    EXPECT_EQ(PageNames(devUI), (std::vector<std::string>{"Settings", "External", "Console"}));
    // Built-in pages take the indices 0 to 2, so 3 is the first index a removable page can have.
    // Other tests select index 3 to reach the first page they added.
    EXPECT_EQ(devUI->FirstRemovablePageIndex(), 3);
    EXPECT_EQ(devUI->CloudBuildInfo(), "Build not created on CloudBuild");
    EXPECT_EQ(devUI->Skin()->box.name, "box");
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u) << "the skin loads";
}

TEST_F(DevUIPageTest, AddsAreLoggedThroughTheMenuUnlessSilent) {
    DevUI* devUI = Menu();
    Engine::GameObject* owner = Engine::GameObject::Create("Owner");
    auto crowd = std::make_shared<DevUIPage::ObjectGroup>(
        DevUIPage::ObjectGroup{Engine::GameObject::Create("a"), Engine::GameObject::Create("b")});
    DevUI::AddPage("Mine", owner, Nothing, {}, false, true);
    DevUI::AddPage("Quiet", owner, Nothing, {}, true, true);
    DevUI::AddGroupPage("Crowd", crowd, DevUI::DefaultDrawGroupPage, {}, false, true);
    DevUI::AddDebugOnGUI(
        "Stats", owner, [] {}, false, true);
    const std::vector<std::string> expected = {"DevUI: Added Page: Mine", "DevUI: Added Group Page: Crowd (2 items)",
                                               "DevUI: Added Client: Stats"};
    // The replaced handler has the lines at once, without a Step, whereas the console below needs
    // one first. The silent page "Quiet" is missing from both.
    EXPECT_EQ(previous->Texts(), expected) << "passed on to the replaced handler";
    Step();
    std::vector<std::string> captured;
    // Keeps the "Added" lines only, so other messages in the console do not disturb the
    // comparison.
    for (const auto& message : devUI->ConsoleMessages())
        if (message.Message().starts_with("DevUI: Added")) captured.push_back(message.Message());
    EXPECT_EQ(captured, expected) << "and kept by the menu";
    EXPECT_EQ(PageNames(devUI).back(), "Crowd");
}

TEST_F(DevUIPageTest, RemovingAPageMovesASelectionAtOrAfterItToTheNewLastPage) {
    DevUI* devUI = Menu();
    AddOwnedPage("Four");
    AddOwnedPage("Five");
    // The built-in pages take 0 to 2, "Four" is 3 and "Five" is 4. Removing the selected page 4
    // leaves 3 as the last index, and the selection moves there.
    devUI->SetCurrentPageIndex(4);
    devUI->RemovePage(4);
    EXPECT_EQ(devUI->CurrentPageIndex(), 3);
    EXPECT_EQ(PageNames(devUI), (std::vector<std::string>{"Settings", "External", "Console", "Four"}));
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "DevUI: Removed Page: Five"), 1u);
    // The new page takes index 4 again. Removing it while page 1 is selected must leave the
    // selection alone, since the pages before the removed one keep their indices.
    AddOwnedPage("Again");
    devUI->SetCurrentPageIndex(1);
    devUI->RemovePage(4);
    EXPECT_EQ(devUI->CurrentPageIndex(), 1) << "a page after the selection";
}

TEST_F(DevUIPageTest, APageWhoseOwnerIsDestroyedGoesAtTheNextLayoutPass) {
    DevUI* devUI = Menu();
    Engine::GameObject* owner = nullptr;
    AddOwnedPage("Owned", &owner);
    DevUIPage* renamed = AddOwnedPage("Kept");
    renamed->SetName("Renamed");
    EXPECT_EQ(PageNames(devUI).back(), "Renamed") << "the popup shows the page's own content";
    Engine::Object::DestroyImmediate(owner);
    // Destroying the owner does not touch the list by itself: the three built-in and two added
    // pages are still there until the menu's next pass finds the owner gone.
    EXPECT_EQ(devUI->Pages().size(), 5u);
    Step();
    EXPECT_EQ(PageNames(devUI), (std::vector<std::string>{"Settings", "External", "Console", "Renamed"}));
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "DevUI: Removed Page: Owned"), 1u);
}

TEST_F(DevUIPageTest, TheSelectedPageDrawsInTheWindowAndItsHeaderRemovesIt) {
    DevUI* devUI = Menu();
    Engine::GameObject* owner = Engine::GameObject::Create("Owner");
    DevUI::AddPage(
        "Mine", owner, [](DevUIPage&) { Engine::GUILayout::Label("inside mine"); }, {}, true, true);
    // The page just added is the first after the built-in ones, so its index is 3.
    devUI->SetCurrentPageIndex(3);
    devUI->Show();
    Step();
    const Engine::GUIRecorder::Control* content = Drawn("inside mine", "Label");
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(devUI->WindowRectScreenspace().Contains(content->screenRect.Center()));
    ASSERT_NE(Drawn("Look At", "Button"), nullptr);
    const Engine::Vector2 lookAt = Drawn("Look At", "Button")->screenRect.Center();
    Tap(lookAt.x, lookAt.y);
    EXPECT_EQ(devUI->DebugCameraTarget(), owner->GetTransform());
    // The button is looked up again after the first tap, because that tap may have redrawn the
    // window and moved the controls.
    const Engine::Vector2 remove = Drawn("Remove", "Button")->screenRect.Center();
    Tap(remove.x, remove.y);
    EXPECT_EQ(devUI->Pages().size(), 3u);
    // Page 3 was both selected and last, so removing it moves the selection to 2, the console.
    // That is a built-in page, and its header has no "Remove" button.
    EXPECT_EQ(devUI->CurrentPageIndex(), 2);
    Step();
    EXPECT_EQ(Drawn("Remove", "Button"), nullptr) << "built-in pages cannot be removed";
}

TEST_F(DevUIPageTest, ClientsRunWhileSwitchedOnAndGoWithTheirOwner) {
    DevUI* devUI = Menu();
    // The menu's own statistics windows go before they register, so the list can be seen empty at the end.
    Engine::Object::DestroyImmediate(devUI->GetGameObject()->GetComponent<PelkDebug::MemoryStatsWindow>());
    Engine::Object::DestroyImmediate(devUI->GetGameObject()->GetComponent<PelkDebug::FrameRateStatsWindow>());
    Engine::GameObject* owner = Engine::GameObject::Create("Owner");
    int passes = 0;
    PelkDebug::DebugOnGUIClient* client = DevUI::AddDebugOnGUI(
        "Stats", owner, [&] { ++passes; }, true, true);
    std::vector<bool> changes;
    client->OnEnabledDidChange().Add([&](PelkDebug::DebugOnGUIClient& c) { changes.push_back(c.IsEnabled()); });
    Step();
    EXPECT_EQ(passes, 0) << "clients start switched off";
    client->SetIsEnabled(true);
    // Switching on a client that is already on must not raise the event again, so the recorded
    // changes are one true and one false although the setter was called three times.
    client->SetIsEnabled(true);
    Step();
    // One Step calls the client twice, in the layout and the repaint pass, so the counter reads 2
    // after a single frame.
    EXPECT_EQ(passes, 2) << "a layout and a repaint pass";
    client->SetIsEnabled(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // The "External" page switches it from its toggle.
    devUI->SetCurrentPageIndex(1);
    devUI->Show();
    Step();
    const Engine::GUIRecorder::Control* toggle = Drawn("Stats", "Toggle");
    ASSERT_NE(toggle, nullptr);
    Tap(toggle->screenRect.Center().x, toggle->screenRect.Center().y);
    EXPECT_TRUE(client->IsEnabled());

    Engine::Object::DestroyImmediate(owner);
    // The first Step removes the client, and the one further down draws the page from the emptied
    // list, which is when the notice appears.
    Step();
    EXPECT_TRUE(devUI->Clients().empty());
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "DevUI: Removed Client: Stats"), 1u);
    Step();
    EXPECT_NE(Drawn("There are no debug OnGUI clients added", "Label"), nullptr);
}

TEST_F(DevUIPageTest, AGroupPageListsItsObjectsOrSaysWhyNot) {
    DevUI* devUI = Menu();
    // The group is shared with the page and starts empty. An object added to it later shows up
    // after a Step without the page being added again, because the page reads the group each time
    // it draws.
    auto group = std::make_shared<DevUIPage::ObjectGroup>();
    DevUIPage* page = DevUI::AddGroupPage("Crowd", group, DevUI::DefaultDrawGroupPage, {}, true, true);
    devUI->SetCurrentPageIndex(3);
    devUI->Show();
    Step();
    EXPECT_NE(Drawn("No objects in page group.", "Label"), nullptr);

    Engine::GameObject* bird = Engine::GameObject::Create("Bird");
    bird->GetTransform()->SetPosition({1.5f, -2, 0});
    group->emplace_back(bird);
    Step();
    EXPECT_NE(Drawn("Name (1 total objects)", "Label"), nullptr);
    // The position is written with two decimals, so 1.5 becomes 1.50 and -2 becomes -2.00.
    EXPECT_NE(Drawn("(1.50, -2.00, 0.00)", "Label"), nullptr);
    EXPECT_NE(Drawn("Default", "Label"), nullptr);
    // The row aims the debug camera; its first toggle is the object's own active flag.
    ASSERT_NE(Drawn("Bird", "Label"), nullptr);
    const Engine::Vector2 row = Drawn("Bird", "Label")->screenRect.Center();
    Tap(row.x, row.y);
    EXPECT_EQ(devUI->DebugCameraTarget(), bird->GetTransform());
    // The row works as a switch: a second tap on the object that is already the target clears the
    // debug camera.
    Tap(row.x, row.y);
    EXPECT_EQ(devUI->DebugCameraTarget(), nullptr);
    const Engine::GUIRecorder::Control* active = nullptr;
    // The active flag has no text to look for, so it is recognised as a toggle without text at
    // most 40 pixels wide. The loop runs to the end, so the last match counts.
    for (const auto& control : Engine::GUISubsystem::Current().Recorder().Repainted())
        if (control.kind == "Toggle" && control.text.empty() && control.screenRect.width <= 40.0f) active = &control;
    ASSERT_NE(active, nullptr);
    Tap(active->screenRect.Center().x, active->screenRect.Center().y);
    EXPECT_FALSE(bird->ActiveSelf());

    // The page loses its group but gets a living object as its context, so it stays in the list
    // and says why it has nothing to show.
    page->ContextGroup = nullptr;
    page->ContextObject = devUI;
    Step();
    EXPECT_NE(Drawn("Invalid page group; list of objects destroyed.", "Label"), nullptr);
}

// Content of its own: the build manifest and no skin, which the menu answers with a default one.
class DevUIBuildPageTest : public DevUIPageTest {
protected:
    void SetUp() override {
        DevUIPageTest::SetUp();
        const std::filesystem::path root = DataDir() / "assets";
        std::filesystem::create_directories(root / "Resources");
        // The temporary stream closes at the end of the statement, so the manifest is complete
        // before the asset root points at it. The root must be set before the test calls Menu(),
        // because the menu takes the manifest in when it is made.
        std::ofstream(root / "Resources" / "CloudBuildManifest.json")
            << R"({"scmBranch": "main", "buildNumber": "12", "cleanBuild": false})";
        Engine::AssetDatabase::SetRoot(root.string());
    }
};

TEST_F(DevUIBuildPageTest, TheManifestBecomesARemovableBuildPage) {
    DevUI* devUI = Menu();
    // Each manifest entry becomes a line of key and value in the order of the file. Strings lose
    // their quotes, and false is written as a word.
    EXPECT_EQ(devUI->CloudBuildInfo(), "CloudBuild Info:\nscmBranch: main\nbuildNumber: 12\ncleanBuild: false\n");
    EXPECT_EQ(PageNames(devUI), (std::vector<std::string>{"Settings", "External", "Console", "CloudBuild"}));
    // The asset root holds a manifest and no skin, so the failed load is reported once, and the
    // page still draws below.
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "DevUISkin"), 1u);
    devUI->SetCurrentPageIndex(3);
    devUI->Show();
    Step();
    EXPECT_NE(Drawn(devUI->CloudBuildInfo(), "Label"), nullptr);
    EXPECT_NE(Drawn("Remove", "Button"), nullptr);
}

TEST_F(DevUIPageTest, TheSettingsPopupsOpenOverThePageAndChangeTheMenu) {
    DevUI* devUI = Menu();
    devUI->Show();
    Step();
    ASSERT_NE(Drawn("GUI Scale:", "Label"), nullptr);
    // The popup's button shows its selected entry, "Default", which is a scale of 1. Tapping it
    // opens the list, and choosing "2.0x", entry 5, changes the scale at once.
    const Engine::GUIRecorder::Control* scale = Drawn("Default", "Button");
    ASSERT_NE(scale, nullptr);
    Tap(scale->screenRect.Center().x, scale->screenRect.Center().y);
    EXPECT_TRUE(devUI->ScalePopup().IsOpen());
    const Engine::GUIRecorder::Control* twice = Drawn("2.0x", "GridCell");
    ASSERT_NE(twice, nullptr) << "the open list is drawn outside the page";
    Tap(twice->screenRect.Center().x, twice->screenRect.Center().y);
    EXPECT_EQ(devUI->ScalePopup().SelectedIndex(), 5);
    EXPECT_FLOAT_EQ(devUI->Scale(), 2.0f);
}

// The page lists the groups in group order; their popups' lists are drawn over it in the order the groups came.
TEST_F(DevUIPageTest, TheToastPopupsAreDrawnOverThePageInTheOrderTheGroupsCame) {
    DevUI* devUI = Menu();
    // The groups are added in the reverse of the order in which the page lists them, so the two
    // orders can be told apart.
    devUI->AddConsoleMessageGroup("Zulu", nullptr, 0);
    devUI->AddConsoleMessageGroup("Alpha", nullptr, 0);
    // Entry 4 is "Messages" and entry 2 is "Errors". The other groups start at None, so they do
    // not get into the filtered list below.
    devUI->ToastGroupPopup("Zulu")->SetSelectedIndex(4);
    devUI->ToastGroupPopup("Alpha")->SetSelectedIndex(2);
    devUI->Show();
    Step();
    std::vector<std::string> levels;
    for (const Engine::GUIRecorder::Control& control : Engine::GUISubsystem::Current().Recorder().Repainted())
        if (control.kind == "Button" && (control.text == "Messages" || control.text == "Errors"))
            levels.push_back(control.text);
    // In the page Alpha (Errors) before Zulu (Messages); over it, Zulu first.
    EXPECT_EQ(levels, (std::vector<std::string>{"Errors", "Messages", "Messages", "Errors"}));
}

} // namespace
} // namespace DevUITests
