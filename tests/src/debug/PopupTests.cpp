/*
 * Exercises the Popup control by drawing it in GUI passes and tapping what the recorder says was
 * drawn. A probe component runs the drawing function that a test sets, a step produces the first
 * recorded frame, and a press taps the centre of a recorded control, after which the popup's state
 * is read. The first two tests skip the drawing and call the popup directly. Popups share a static
 * close request, by which pressing one closes another.
 */
#include "DevUITest.h"

#include "src/debug/Popup.h"

#include "engine/gui/GUI.h"
#include "engine/gui/GUIEvent.h"

#include <functional>

namespace DevUITests {
namespace {

using Engine::Rect;
using PelkDebug::Popup;

Popup::ContentList Entries(std::initializer_list<const char*> names) {
    Popup::ContentList list;
    for (const char* name : names)
        list.push_back(std::make_shared<Engine::GUIContent>(name));
    return list;
}

// The content passed as given stands apart from the entries, so a test can tell that the button
// shows the selected entry instead.
std::unique_ptr<Popup> Make(const Rect& rect, Popup::ContentList list) {
    return Popup::Create(rect, "given", std::move(list), std::nullopt, std::nullopt, std::nullopt);
}

// A behaviour whose GUI pass runs the test's drawing.
class PopupProbe : public Engine::Behaviour {
public:
    // Stays empty until a test sets it, and passes before that draw nothing. The functions capture
    // locals of the test by reference, so they may run only while its body does.
    std::function<void()> draw;

protected:
    void OnGUI() override {
        if (draw) draw();
    }
};

class PopupTest : public DevUITest {
protected:
    void SetUp() override {
        DevUITest::SetUp();
        probe = Engine::GameObject::Create("Probe")->AddComponent<PopupProbe>();
    }
    // The assertion returns from this helper alone: a control that was not drawn marks the test as
    // failed, and the lines after the call still run.
    void Press(const Engine::GUIRecorder::Control* control) {
        ASSERT_NE(control, nullptr);
        Tap(control->screenRect.Center().x, control->screenRect.Center().y);
    }
    PopupProbe* probe = nullptr;
};

TEST_F(PopupTest, TheButtonShowsTheSelectionAndANewListKeepsItInRange) {
    auto popup = Make(Rect(0, 0, 100, 30), Entries({"a", "b", "c", "d"}));
    EXPECT_EQ(popup->ButtonContent()->text, "a") << "never the given content";
    std::vector<std::pair<int, int>> changes;
    popup->OnSelectionDidChange = [&](int from, int to) { changes.emplace_back(from, to); };
    popup->SetSelectedIndex(3);
    // Choosing the selected index again reports no change.
    popup->SetSelectedIndex(3);
    // Index 3 does not exist in a list of two, so the selection drops to the last entry, 1, and
    // that is reported as a change too.
    popup->SetListContent(Entries({"x", "y"}));
    EXPECT_EQ(popup->SelectedIndex(), 1);
    EXPECT_EQ(popup->ButtonContent()->text, "y");
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 3}, {3, 1}}));
    popup->ListContent()[1]->text = "renamed";
    EXPECT_EQ(popup->ButtonContent()->text, "renamed") << "the entry itself";

    for (int outside : {-1, 2, 99})
        EXPECT_THROW(popup->SetSelectedIndex(outside), Engine::ArgumentOutOfRangeException) << outside;
    EXPECT_EQ(popup->SelectedIndex(), 1);

    // With no entries the index rests at 0, though no entry has that index, and the button gets an
    // empty text.
    popup->SetListContent({});
    EXPECT_EQ(popup->SelectedIndex(), 0);
    EXPECT_EQ(popup->ButtonContent()->text, "");
    EXPECT_EQ(changes.back(), (std::pair<int, int>{1, 0}));
}

TEST_F(PopupTest, EnumerationPopupsListTheNamesByValue) {
    auto popup = Popup::Create<PelkDebug::DevUI::WindowLocation>(Rect(), {}, std::nullopt, std::nullopt, std::nullopt);
    std::vector<std::string> names;
    for (const auto& entry : popup->ListContent())
        names.push_back(entry->text);
    EXPECT_EQ(names, (std::vector<std::string>{"Top", "Bottom", "Left", "Right"}));
    // Caught by hand, since the message is checked as well as the type.
    try {
        Popup::Create<int>(Rect(), {}, std::nullopt, std::nullopt, std::nullopt);
        ADD_FAILURE() << "no error";
    } catch (const Engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "EnumType must be an enumerated type");
    }
}

TEST_F(PopupTest, APressOpensTheListAChoiceSelectsAndAFreeReleaseCloses) {
    auto popup = Make(Rect(100, 100, 120, 30), Entries({"one", "two", "three"}));
    probe->draw = [&] { popup->Draw(); };
    Step();
    EXPECT_EQ(Drawn("two"), nullptr) << "closed at creation";
    Press(Drawn("one", "Button"));
    EXPECT_TRUE(popup->IsOpen());
    const Engine::GUIRecorder::Control* two = Drawn("two", "GridCell");
    ASSERT_NE(two, nullptr);
    EXPECT_GT(popup->LastRect().height, 30.0f) << "the list is part of the popup's rectangle";
    Press(two);
    EXPECT_EQ(popup->SelectedIndex(), 1);
    EXPECT_NE(Drawn("two", "Button"), nullptr);
    // The entry took that release; the next one that no control takes closes the list.
    EXPECT_TRUE(popup->IsOpen());
    Tap(900, 900);
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(PopupTest, PressingAnotherPopupClosesTheOneOpenBefore) {
    auto first = Make(Rect(100, 100, 120, 30), Entries({"first"}));
    auto second = Make(Rect(600, 100, 120, 30), Entries({"second"}));
    // The first popup is drawn before the second, so a press on the second is seen by the first
    // only in a later draw, when the pending request closes it and is cleared.
    probe->draw = [&] {
        first->Draw();
        second->Draw();
    };
    Step();
    Press(Drawn("first", "Button"));
    EXPECT_TRUE(first->IsOpen());
    Press(Drawn("second", "Button"));
    EXPECT_TRUE(second->IsOpen());
    EXPECT_FALSE(first->IsOpen()) << "the next popup drawn after the press closed";
    EXPECT_FALSE(Popup::ForceClose()) << "and cleared the request";
    Press(Drawn("second", "Button"));
    EXPECT_TRUE(second->IsOpen());
    EXPECT_FALSE(Popup::ForceClose()) << "the same popup again asks nothing";
}

TEST_F(PopupTest, InsideAContainerTheListIsDrawnOutsideAndScrollingTheButtonAwayCloses) {
    auto popup = Make(Rect(0, 0, 120, 30), Entries({"in", "out"}));
    const Rect container(200, 200, 300, 200);
    Engine::Vector2 scroll;
    probe->draw = [&] {
        Engine::GUI::BeginGroup(container);
        // Inside the group the coordinates start at the container's corner; after it they are the
        // screen's again. The list is therefore drawn at 200 + 10 = 210 and is not cut off by the
        // group.
        popup->DrawInsideContainer(Rect(10, 10, 120, 30), container, scroll);
        Engine::GUI::EndGroup();
        popup->DrawOutsideContainer(container, scroll);
    };
    Step();
    Press(Drawn("in", "Button"));
    ASSERT_TRUE(popup->IsOpen());
    const Engine::GUIRecorder::Control* entry = Drawn("out", "GridCell");
    ASSERT_NE(entry, nullptr);
    EXPECT_NEAR(entry->screenRect.x, 210.0f, 1e-3f) << "over the button drawn inside";
    // The button spans 10 to 40 in the container, so scrolling by 100 moves it wholly above the
    // visible part.
    scroll = {0, 100};
    Step();
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(PopupTest, WithoutEntriesTheButtonIsEmptyAndNoListOpens) {
    auto popup = Make(Rect(100, 100, 120, 30), {});
    probe->draw = [&] { popup->Draw(); };
    Step();
    const Engine::GUIRecorder::Control* button = Drawn("", "Button");
    Press(button);
    EXPECT_EQ(popup->SelectedIndex(), 0);
    for (const auto& control : Engine::GUISubsystem::Current().Recorder().Repainted())
        EXPECT_NE(control.kind, "SelectionGrid");
}

} // namespace
} // namespace DevUITests
