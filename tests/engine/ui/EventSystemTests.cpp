/*
 * Drives the UI with scripted touches and mouse moves and checks which objects are hit, hovered,
 * pressed and clicked. A test builds canvases, hands over a script and steps frames; the input
 * module turns the script into pointer events, and the event system raycasts to find their
 * targets. Hit order can also be queried directly, without stepping a frame. One event system is
 * current at a time, and both the queries and the scripted input go through it, so each test makes
 * one first.
 */
#include "UIFixture.h"

#include "engine/core/Format.h"
#include "engine/input/TouchScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/Toggle.h"

#include <functional>

using namespace Engine;
using namespace Engine::UI;

namespace {

// Both handlers use the log unchecked, so it must be set before a pointer can reach the object,
// and the vector must outlive that use.
class HoverProbe : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { log->push_back("enter " + Name()); }
    void OnPointerExit(PointerEventData&) override { log->push_back("exit " + Name()); }
};

} // namespace

class EventSystemTest : public UIFixture {
protected:
    // The input module is added first, so it is already on the object when the event system
    // arrives.
    static EventSystem* MakeEventSystem() {
        GameObject* object = GameObject::Create("EventSystem");
        object->AddComponent<PointerInputModule>();
        return object->AddComponent<EventSystem>();
    }

    // Gives the names front to back. Needs a current event system.
    static std::vector<std::string> HitsAt(Vector2 point) {
        PointerEventData data;
        data.position = point;
        std::vector<RaycastResult> results;
        // Brings the canvases up to date at once, so changes made just before the call count
        // without a frame being stepped.
        Canvas::ForceUpdateCanvases();
        EventSystem::Current()->RaycastAll(data, results);
        std::vector<std::string> names;
        for (const RaycastResult& r : results)
            names.push_back(r.gameObject->Name());
        return names;
    }

    // Lines of a touch script, their frames counted from the next frame (1).
    void Script(const std::vector<std::string>& lines) {
        std::string text;
        const int64_t base = Time::FrameCount();
        for (const std::string& line : lines) {
            // Only the first colon ends the frame number; the later ones belong to the JSON
            // fields.
            const size_t colon = line.find(':');
            // Doubled braces come out as single ones. With the frame count at 12, a line starting
            // with 3 gets frame 15, so a script can be written the same way however many frames
            // have already run.
            text +=
                Format("{{\"frame\": {0}, {1}}}\n", base + std::stoll(line.substr(0, colon)), line.substr(colon + 1));
        }
        Host().SetTouchScript(TouchScript::Parse(text));
    }
};

using Strings = std::vector<std::string>;

// Back covers x 0..100, Front x 50..150 and Top x 60..80 up to y 20, so each point picks a known
// stack: (75, 50) lies in the first two and (70, 10) in all three. The sorting order of the canvas
// decides first, then the later drawn element wins.
TEST_F(EventSystemTest, HitsGoBySortingOrderThenDrawOrderAndGroupsLetThemThrough) {
    MakeEventSystem();
    Canvas* lower = MakeCanvas("Lower", 0);
    Image* back = Box(lower->GetGameObject(), "Back", {0, 0, 100, 100});
    Image* front = Box(lower->GetGameObject(), "Front", {50, 0, 100, 100});
    Canvas* upper = MakeCanvas("Upper", 5);
    Box(upper->GetGameObject(), "Top", {60, 0, 20, 20});

    EXPECT_EQ(HitsAt({25, 50}), (Strings{"Back"}));
    EXPECT_EQ(HitsAt({75, 50}), (Strings{"Front", "Back"}));
    EXPECT_EQ(HitsAt({70, 10}), (Strings{"Top", "Front", "Back"}));
    EXPECT_EQ(HitsAt({190, 50}), (Strings{}));

    // Drawn before its sibling now: the order follows the hierarchy.
    front->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(HitsAt({75, 50}), (Strings{"Back", "Front"}));

    auto* group = upper->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitsAt({70, 10}), (Strings{"Back", "Front"}));
    group->SetBlocksRaycasts(true);
    // Interactable only affects whether a control responds; the group's elements are still hit and
    // still cover what is below.
    group->SetInteractable(false); // still in the way
    EXPECT_EQ(HitsAt({70, 10}).front(), "Top");
    // A group that ignores its parents is not let through by them.
    group->SetBlocksRaycasts(false);
    GameObject* island = Element(upper->GetGameObject(), "Island", {0, 80, 20, 20});
    island->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    island->AddComponent<Image>();
    // Island sits in the group that lets hits through, yet is found because its own group ignores
    // the parent. Back lies under it at this point.
    EXPECT_EQ(HitsAt({10, 90}), (Strings{"Island", "Back"}));

    back->SetRaycastTarget(false);
    EXPECT_EQ(HitsAt({25, 50}), (Strings{}));
    // A nested canvas with its own order and raycaster is ranked by that order.
    GameObject* nested = Element(lower->GetGameObject(), "Nested", {0, 0, 200, 100});
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    // The order of 9 is meant to apply to this canvas itself, so it is taken out of its parent's
    // sorting here.
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(9);
    nested->AddComponent<GraphicRaycaster>();
    Box(nested, "Badge", {0, 0, 10, 10});
    EXPECT_EQ(HitsAt({5, 5}), (Strings{"Badge"}));
}

// The button covers 20..80 in both directions, so x 150 is outside it. A click needs press and
// release on the button by the same finger: a small move in between is allowed, and two
// overlapping taps by different fingers count separately.
TEST_F(EventSystemTest, AButtonTappedByATouchScriptFiresOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> script;
        std::function<void(Button&)> prepare;
        int clicks;
    } cases[] = {
        {"a tap on it",
         {"1: \"finger\": 0, \"phase\": \"began\", \"x\": 50, \"y\": 50",
          "2: \"finger\": 0, \"phase\": \"moved\", \"x\": 53, \"y\": 48",
          "3: \"finger\": 0, \"phase\": \"ended\", \"x\": 53, \"y\": 48"},
         {},
         1},
        {"released outside",
         {"1: \"finger\": 0, \"phase\": \"began\", \"x\": 50, \"y\": 50",
          "3: \"finger\": 0, \"phase\": \"ended\", \"x\": 150, \"y\": 50"},
         {},
         0},
        {"pressed outside",
         {"1: \"finger\": 0, \"phase\": \"began\", \"x\": 150, \"y\": 50",
          "3: \"finger\": 0, \"phase\": \"ended\", \"x\": 50, \"y\": 50"},
         {},
         0},
        {"cancelled",
         {"1: \"finger\": 0, \"phase\": \"began\", \"x\": 50, \"y\": 50", "3: \"finger\": 0, \"phase\": \"cancelled\""},
         {},
         0},
        {"not interactable",
         {"1: \"finger\": 0, \"phase\": \"began\", \"x\": 50, \"y\": 50",
          "3: \"finger\": 0, \"phase\": \"ended\", \"x\": 50, \"y\": 50"},
         [](Button& b) { b.SetInteractable(false); },
         0},
        {"below a group that is not interactable",
         {"1: \"finger\": 0, \"phase\": \"began\", \"x\": 50, \"y\": 50",
          "3: \"finger\": 0, \"phase\": \"ended\", \"x\": 50, \"y\": 50"},
         [](Button& b) {
             // The group goes on the canvas object, the button's parent, so the button has to look
             // up the hierarchy to learn that it is blocked.
             b.GetTransform()->Parent()->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
         },
         0},
        {"two fingers, each a tap",
         {"1: \"finger\": 0, \"phase\": \"began\", \"x\": 40, \"y\": 50",
          "2: \"finger\": 1, \"phase\": \"began\", \"x\": 60, \"y\": 50",
          "3: \"finger\": 0, \"phase\": \"ended\", \"x\": 40, \"y\": 50",
          "4: \"finger\": 1, \"phase\": \"ended\", \"x\": 60, \"y\": 50"},
         {},
         2},
    };
    // Made once for all cases, because a second event system would not become current.
    MakeEventSystem();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas* canvas = MakeCanvas();
        Image* face = Box(canvas->GetGameObject(), "Button", {20, 20, 60, 60});
        auto* button = face->GetGameObject()->AddComponent<Button>();
        int clicks = 0;
        button->OnClick().Add([&clicks] { ++clicks; });
        // Cases that need no preparation leave the function empty, and calling an empty one would
        // throw.
        if (c.prepare) c.prepare(*button);
        Script(c.script);
        // The longest script ends in frame 4, so six frames see each one through.
        Step(6);
        EXPECT_EQ(clicks, c.clicks);
        // Removed at once, not at the end of a frame, so the old button cannot cover the next one.
        // It also goes before the counter that its click handler refers to.
        Object::DestroyImmediate(canvas->GetGameObject());
    }
}

TEST_F(EventSystemTest, PointersEnterAndLeaveAndSelectablesTintWhilePressed) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    // Clear of the corner, where the headless mouse rests.
    Image* panel = Box(canvas->GetGameObject(), "Panel", {100, 0, 100, 100});
    // Positions are relative to the panel, so Face covers x 110..140 and Other x 160..190 on the
    // screen. The scripted touches at 120 and 170 fall inside them.
    Image* face = Box(panel->GetGameObject(), "Face", {10, 10, 30, 30});
    Image* other = Box(panel->GetGameObject(), "Other", {60, 10, 30, 30});
    std::vector<std::string> log;
    for (Image* image : {panel, face, other})
        image->GetGameObject()->AddComponent<HoverProbe>()->log = &log;
    auto* button = face->GetGameObject()->AddComponent<Button>();

    Script({"1: \"finger\": 0, \"phase\": \"began\", \"x\": 120, \"y\": 20",
            "3: \"finger\": 0, \"phase\": \"moved\", \"x\": 170, \"y\": 20",
            "5: \"finger\": 0, \"phase\": \"ended\", \"x\": 170, \"y\": 20"});
    Step(2);
    // The innermost object is entered first, then its parent.
    EXPECT_EQ(log, (Strings{"enter Face", "enter Panel"}));
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(face->CanvasRendererColor(), button->Colors().pressedColor);
    Step(2);
    // Panel contains both children, so moving from one to the other neither leaves nor enters it
    // again.
    EXPECT_EQ(log, (Strings{"enter Face", "enter Panel", "exit Face", "enter Other"}));
    Step(2);
    // A lifted finger is over nothing any more, so whatever it was still over is left, in the
    // order it was entered.
    EXPECT_EQ(log, (Strings{"enter Face", "enter Panel", "exit Face", "enter Other", "exit Panel", "exit Other"}));
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Normal);
    EXPECT_EQ(face->CanvasRendererColor(), button->Colors().normalColor);

    // No frame is stepped before the next check, so the tint has to change within this call.
    button->SetInteractable(false);
    EXPECT_EQ(face->CanvasRendererColor(), button->Colors().disabledColor);
}

TEST_F(EventSystemTest, TogglesFlipAndOnlyTheFirstEventSystemWorks) {
    EventSystem* first = MakeEventSystem();
    EventSystem* second = MakeEventSystem();
    EXPECT_EQ(CountLogs(LogType::Warning, "another event system"), 1u);
    EXPECT_EQ(EventSystem::Current(), first);

    Canvas* canvas = MakeCanvas();
    Image* box = Box(canvas->GetGameObject(), "Toggle", {0, 0, 50, 50});
    Image* check = Box(box->GetGameObject(), "Check", {10, 10, 30, 30});
    auto* toggle = box->GetGameObject()->AddComponent<Toggle>();
    toggle->SetGraphic(check);
    std::vector<bool> changes;
    toggle->OnValueChanged().Add([&changes](bool on) { changes.push_back(on); });
    // Check lies on top of the box at this point, so the click has to climb to the toggle on its
    // parent.
    Script({"1: \"finger\": 0, \"phase\": \"began\", \"x\": 25, \"y\": 25",
            "2: \"finger\": 0, \"phase\": \"ended\", \"x\": 25, \"y\": 25"});
    Step(3);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(check->CanvasRendererColor().a, 0.0f);
    // Exactly one change: had both event systems handled the tap, the toggle would have flipped
    // twice. The toggle starts switched on, so the first tap turns it off.
    EXPECT_EQ(changes, (std::vector<bool>{false}));

    // Disabling the current system hands over to the waiting one, which must then handle the same
    // tap.
    first->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), second);
    Script({"1: \"finger\": 0, \"phase\": \"began\", \"x\": 25, \"y\": 25",
            "2: \"finger\": 0, \"phase\": \"ended\", \"x\": 25, \"y\": 25"});
    Step(3);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    // The finger was lifted in the script's second frame, so its pointer is no longer over
    // anything.
    EXPECT_FALSE(second->IsPointerOverGameObject(0));
}

// The event system raycasts through the raycasters' own list, not a search of the scene: it must follow every
// raycaster through enable, disable, deactivation, sibling moves, destruction and new ones, in hierarchy order
// (which ranks hits that tie on everything else).
TEST_F(EventSystemTest, TheRaycastersListFollowsEveryChangeInHierarchyOrder) {
    MakeEventSystem();
    Canvas* a = MakeCanvas("A");
    Box(a->GetGameObject(), "a", {0, 0, 50, 50});
    Canvas* b = MakeCanvas("B");
    Box(b->GetGameObject(), "b", {0, 0, 50, 50});
    auto* raycasterA = a->GetGameObject()->GetComponent<GraphicRaycaster>();
    // The rows build on each other and cannot be reordered: the move to the end still holds when
    // the object is activated again, giving b before a. After b is destroyed, later rows must not
    // touch it.
    struct Change {
        const char* what;
        std::function<void()> apply;
        Strings hits;
    } changes[] = {
        {"both, in hierarchy order", [] {}, {"a", "b"}},
        {"disabled", [&] { raycasterA->SetEnabled(false); }, {"b"}},
        {"enabled again", [&] { raycasterA->SetEnabled(true); }, {"a", "b"}},
        {"moved after the other", [&] { a->GetTransform()->SetAsLastSibling(); }, {"b", "a"}},
        {"its object deactivated", [&] { a->GetGameObject()->SetActive(false); }, {"b"}},
        {"activated again", [&] { a->GetGameObject()->SetActive(true); }, {"b", "a"}},
        {"the other destroyed", [&] { Object::DestroyImmediate(b->GetGameObject()); }, {"a"}},
        {"a new one",
         [&] {
             // Made last, so it comes after the remaining canvas in the hierarchy.
             Canvas* c = MakeCanvas("C");
             Box(c->GetGameObject(), "c", {0, 0, 50, 50});
         },
         {"a", "c"}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        // No frame is stepped between the change and the query, so the list has to be correct
        // immediately.
        EXPECT_EQ(HitsAt({25, 25}), change.hits);
    }
}

// Headless, the mouse rests in the bottom-left corner from the start. It used to count as present there and cost a
// raycast (and a hover) every frame; a mouse that has not moved and has no button down now costs nothing.
TEST_F(EventSystemTest, ARestingMouseWithNoButtonDownIsNotProcessed) {
    EventSystem* system = MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    Image* corner = Box(canvas->GetGameObject(), "Corner", {0, 0, 50, 50});
    std::vector<std::string> log;
    corner->GetGameObject()->AddComponent<HoverProbe>()->log = &log;
    Step(3);
    EXPECT_EQ(log, (Strings{}));
    // The mouse has the pointer id -1; fingers use their own numbers from 0.
    EXPECT_FALSE(system->IsPointerOverGameObject(-1));

    Script({"1: \"mouse\": 0, \"phase\": \"move\", \"x\": 10, \"y\": 10"});
    Step(2);
    EXPECT_EQ(log, (Strings{"enter Corner"}));
    // The mouse moved only in the first of the two frames. Skipping it while it rests must keep
    // the hover, not clear it.
    EXPECT_TRUE(system->IsPointerOverGameObject(-1));
    Script({"1: \"mouse\": 0, \"phase\": \"move\", \"x\": 100, \"y\": 100"});
    Step(2);
    EXPECT_EQ(log, (Strings{"enter Corner", "exit Corner"}));
}
