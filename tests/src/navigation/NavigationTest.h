/*
 * Supplies the fixture and the recording doubles for the scene navigator tests. NavigationTest
 * writes a scene map and small scenes, then steps the engine frame by frame while the navigator
 * works. The tracing controller, transition and indicator add a text entry to the shared
 * Support::CallTrace for each hook, and Hooks() hands these entries to the test. Reading through
 * Hooks() also empties the trace, so a test calls it once after its preparation to drop entries it
 * does not want to compare.
 */
#pragma once

#include "MapTest.h"

#include "src/navigation/EmptyTransition.h"
#include "src/navigation/LoadingIndicator.h"
#include "src/navigation/SceneController.h"
#include "src/navigation/SceneNavigator.h"

#include "engine/core/Format.h"
#include "engine/core/SceneManager.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace NavTest {

using PelkCore::Scenes::SceneReference;
using PelkNavigation::SceneController;
using PelkNavigation::SceneNavigator;
using PelkNavigation::SceneTransition;

// Declared ahead because RecordHook needs them, while their bodies need the complete tracing
// classes for dynamic_cast.
inline std::string LabelOf(const SceneController* controller);
inline std::string LabelOf(const SceneTransition* transition);

// Hooks as "self.Hook(controller,transition)", "-" for null; lifecycle as "self:Callback".
inline void RecordHook(const std::string& self, const char* hook, const SceneController* controller,
                       const SceneTransition* transition) {
    // For example, self "out", hook "WillOut", controller "boot" and transition "out" give
    // "out.WillOut(boot,out)". The entry must stay free of ':', since Hooks() takes that character
    // as the sign of a lifecycle entry.
    Support::CallTrace::Record(self + "." + hook + "(" + LabelOf(controller) + "," + LabelOf(transition) + ")");
}

// A scene root that records its hooks; not ready while m_Ready is false.
class TracingController : public SceneController {
public:
    // Filled from the scene file before Awake runs, which is why the first entry can already read
    // "boot:Awake".
    std::string m_Label;
    // A test clears this on a live root to hold a navigation at the point where it waits for the
    // new scene.
    bool m_Ready = true;

    bool IsReady() const override { return m_Ready; }
    void OnWillBeDestroyed() override { Support::CallTrace::Record(m_Label + ":WillBeDestroyed"); }
    void OnSceneWillTransitionOut(SceneController* c, SceneTransition* t) override {
        RecordHook(m_Label, "WillOut", c, t);
    }
    void OnSceneDidTransitionOut(SceneController* c, SceneTransition* t) override {
        RecordHook(m_Label, "DidOut", c, t);
    }
    void OnSceneWillTransitionIn(SceneController* c, SceneTransition* t) override {
        RecordHook(m_Label, "WillIn", c, t);
    }
    void OnSceneDidTransitionIn(SceneController* c, SceneTransition* t) override { RecordHook(m_Label, "DidIn", c, t); }

protected:
    void Awake() override {
        // Recorded before the base Awake, because registering the root can call its transition
        // hooks straight away. The trace then reads Awake, WillIn, DidIn.
        Support::CallTrace::Record(m_Label + ":Awake");
        SceneController::Awake();
    }
    void Start() override { Support::CallTrace::Record(m_Label + ":Start"); }
};

// An empty transition (it swaps the roots) that records its hooks and runs.
class TracingTransition : public PelkNavigation::EmptyTransition {
public:
    std::string m_Label;

    Engine::Routine Run() override {
        // A plain function, not a coroutine: the entry is written when Run is called, and the base
        // class's routine is handed on unchanged.
        Support::CallTrace::Record(m_Label + ".Run");
        return EmptyTransition::Run();
    }
    void OnSceneWillTransitionOut(SceneController* c, SceneTransition* t) override {
        RecordHook(m_Label, "WillOut", c, t);
        // The base hooks must still be called, since the empty transition does the swapping of the
        // roots. Recording comes first, so whatever the base call triggers is listed after this
        // entry.
        EmptyTransition::OnSceneWillTransitionOut(c, t);
    }
    void OnSceneDidTransitionOut(SceneController* c, SceneTransition* t) override {
        RecordHook(m_Label, "DidOut", c, t);
        EmptyTransition::OnSceneDidTransitionOut(c, t);
    }
    void OnSceneWillTransitionIn(SceneController* c, SceneTransition* t) override {
        RecordHook(m_Label, "WillIn", c, t);
        EmptyTransition::OnSceneWillTransitionIn(c, t);
    }
    void OnSceneDidTransitionIn(SceneController* c, SceneTransition* t) override {
        RecordHook(m_Label, "DidIn", c, t);
        EmptyTransition::OnSceneDidTransitionIn(c, t);
    }
};

// Records its hooks and the load progress it reads in each.
class TracingIndicator : public PelkNavigation::LoadingIndicator {
public:
    std::string m_Label = "loader";
    // One value per hook call, in call order: the first belongs to WillOut, the last to the latest
    // hook so far.
    std::vector<float> m_Progress;

    void OnSceneWillTransitionOut(SceneController* c, SceneTransition* t) override { Hook("WillOut", c, t); }
    void OnSceneDidTransitionOut(SceneController* c, SceneTransition* t) override { Hook("DidOut", c, t); }
    void OnSceneWillTransitionIn(SceneController* c, SceneTransition* t) override { Hook("WillIn", c, t); }
    void OnSceneDidTransitionIn(SceneController* c, SceneTransition* t) override {
        Hook("DidIn", c, t);
        // The one hook passed on to the base class. Progress is read before that, so the base
        // class cannot affect the recorded value.
        LoadingIndicator::OnSceneDidTransitionIn(c, t);
    }

private:
    void Hook(const char* hook, SceneController* c, SceneTransition* t) {
        RecordHook(m_Label, hook, c, t);
        // Read at the moment of the hook, which ties each value to a stage of the navigation.
        m_Progress.push_back(LoadProgress());
    }
};

inline std::string LabelOf(const SceneController* controller) {
    // Null is a normal case: the first root gets its hooks without a transition, as in
    // "boot.WillIn(boot,-)".
    if (!controller) return "-";
    const auto* tracing = dynamic_cast<const TracingController*>(controller);
    return tracing ? tracing->m_Label : controller->GetGameObject()->Name();
}

inline std::string LabelOf(const SceneTransition* transition) {
    if (!transition) return "-";
    const auto* tracing = dynamic_cast<const TracingTransition*>(transition);
    // Transitions of other types show their object name, which is how "EmptyTransitionOut" gets
    // into the expected traces.
    return tracing ? tracing->m_Label : transition->GetGameObject()->Name();
}

// These guids link the map to the scene references: SetUp writes them into the scene map and the
// helpers below build references from the same constants. The scene files carry different guids of
// their own.
constexpr const char* BootGuid = "0000000000000000000000000000b001";
constexpr const char* MeadowGuid = "0000000000000000000000000000b002";
constexpr const char* HillsGuid = "0000000000000000000000000000b003";
// In the map; its scene has no controller.
constexpr const char* BareGuid = "0000000000000000000000000000b004";
// In the map; there is no scene file.
constexpr const char* GhostGuid = "0000000000000000000000000000b005";
// Left out of the map on purpose, for requests that name a scene the navigator cannot know.
constexpr const char* UnknownGuid = "0000000000000000000000000000bfff";

// Three small scenes with a tracing root each ("boot", "meadow", "hills": a root object "<Label>Root" with a child
// "Prop"), a scene without a controller and a map entry without a scene.
class NavigationTest : public Support::MapTest {
public:
    void SetUp() override {
        MapTest::SetUp();
        // The trace is static and shared, so entries of an earlier test would otherwise show up in
        // this one.
        Support::CallTrace::Clear();
        // The map has to exist before the first root wakes, because registration depends on it. In
        // the format string doubled braces stand for single ones, and {0} to {4} take the guids in
        // argument order.
        WriteSettings("Resources/SceneMap.settings", "0000000000000000000000000000f0b0", "PelkCore.Scenes.SceneMap",
                      Engine::Format(R"("Values": [
            {{"AssetPath": "Assets/Scenes/Boot.scene", "Guid": "{0}"}},
            {{"AssetPath": "Assets/Scenes/Meadow.scene", "Guid": "{1}"}},
            {{"AssetPath": "Assets/Scenes/Hills.scene", "Guid": "{2}"}},
            {{"AssetPath": "Assets/Scenes/Bare.scene", "Guid": "{3}"}},
            {{"AssetPath": "Assets/Scenes/Ghost.scene", "Guid": "{4}"}}])",
                                     BootGuid, MeadowGuid, HillsGuid, BareGuid, GhostGuid));
        WriteScene("Boot", "boot", "0000000000000000000000000000c001");
        WriteScene("Meadow", "meadow", "0000000000000000000000000000c002");
        WriteScene("Hills", "hills", "0000000000000000000000000000c003");
        // Written without Format, so its braces are single. The root has no components, hence no
        // controller can register for this scene.
        Write("Scenes/Bare.scene", R"({"guid": "0000000000000000000000000000c004", "roots": [{"name": "BareRoot"}]})");
    }

    // WriteScene("Meadow", "meadow", ...) gives a root "MeadowRoot" whose controller has the label
    // "meadow". The component's type name must match the one registered with ENGINE_TYPE, or the
    // loader cannot create it.
    void WriteScene(const std::string& name, const std::string& label, const std::string& guid) {
        Write("Scenes/" + name + ".scene", Engine::Format(R"({{"guid": "{0}", "roots": [{{"name": "{1}Root",
                  "components": [{{"type": "NavTest.TracingController", "fields": {{"m_Label": "{2}"}}}}],
                  "children": [{{"name": "Prop"}}]}}]}})",
                                                          guid, name, label));
    }

    static SceneReference Boot() { return SceneReference(BootGuid); }
    static SceneReference Meadow() { return SceneReference(MeadowGuid); }
    static SceneReference Hills() { return SceneReference(HillsGuid); }

    // Makes the navigator on demand, so the first call in a test also decides when it comes to
    // life. After the application quits it can return null, and the helpers that use it do not
    // check for that.
    SceneNavigator* Navigator() { return SceneNavigator::Instance(); }

    // Loads the boot scene as the app's first scene (its root registers while no scene is current).
    TracingController* LoadBoot() {
        Engine::SceneManager::LoadScene("Scenes/Boot", Engine::LoadSceneMode::Single);
        // Works without a step because the root registers during the load call itself.
        return Controller(Boot());
    }

    TracingController* Controller(const SceneReference& reference) {
        // Null if the navigator has no controller for the scene or one of another type; callers
        // that depend on it assert first.
        return dynamic_cast<TracingController*>(Navigator()->GetSceneController(reference));
    }

    // Steps until the predicate holds; false after `limit` frames.
    bool StepUntil(const std::function<bool()>& predicate, int limit = 120) {
        for (int frame = 0; frame < limit; ++frame) {
            // Tested before stepping, so a condition that already holds costs no frame. With a
            // limit of 120 there are at most 120 steps and 121 checks, the last one after the
            // final step.
            if (predicate()) return true;
            Step();
        }
        return predicate();
    }

    bool Preload(const SceneReference& reference) {
        Navigator()->LoadScene(reference);
        // Both conditions are needed: a root registers while its load operation is still
        // unfinished, and a test that starts from here expects no load in flight.
        return StepUntil([&] { return Navigator()->SceneIsLoaded(reference) && !Navigator()->LoadOperation(); });
    }

    bool NavigateAndWait(const SceneReference& reference, SceneTransition* out = nullptr, SceneTransition* in = nullptr,
                         PelkNavigation::LoadingIndicator* loader = nullptr, bool unloadCurrentScene = true) {
        Navigator()->NavigateToScene(reference, out, in, loader, unloadCurrentScene, false);
        // Ready does not mean arrived. A refused or failed navigation also ends with a ready
        // navigator and gives true, so tests check CurrentScene() as well.
        return StepUntil([&] { return Navigator()->IsReady(); });
    }

    // Makes a new object for each call, because the navigator destroys the elements it was given
    // once it is done with them or refuses the request.
    static TracingTransition* MakeTransition(const std::string& label) {
        auto* transition = Engine::GameObject::Create("Tracing")->AddComponent<TracingTransition>();
        transition->m_Label = label;
        return transition;
    }

    static TracingIndicator* MakeIndicator() {
        return Engine::GameObject::Create("TracingIndicator")->AddComponent<TracingIndicator>();
    }

    // The navigator's children by name.
    std::vector<std::string> NavigatorChildren() {
        std::vector<std::string> names;
        Engine::Transform* transform = Navigator()->GetTransform();
        // Direct children only, in sibling order, so tests can compare the list as it stands.
        for (int i = 0; i < transform->ChildCount(); ++i)
            names.push_back(transform->GetChild(i)->GetGameObject()->Name());
        return names;
    }

    // Trace entries, without lifecycle entries (those with ':') unless asked for.
    static std::vector<std::string> Hooks(bool withLifecycle = false) {
        std::vector<std::string> hooks;
        // Take() empties the trace, so entries filtered out here are gone too. "boot:Start" is
        // dropped by default, while "boot.DidOut(boot,out)" is kept.
        for (std::string& entry : Support::CallTrace::Take())
            if (withLifecycle || entry.find(':') == std::string::npos) hooks.push_back(std::move(entry));
        return hooks;
    }
};

// Records the navigator's six events into the trace.
inline void TraceEvents(SceneNavigator* navigator) {
    navigator->OnWillNavigateToScene().Add(
        [](SceneController* c) { Support::CallTrace::Record("event.WillNavigate(" + LabelOf(c) + ")"); });
    navigator->OnDidNavigateToScene().Add(
        [](SceneController* c) { Support::CallTrace::Record("event.DidNavigate(" + LabelOf(c) + ")"); });
    navigator->OnSceneWillTransitionOut().Add(
        [](SceneController* c, SceneTransition* t) { RecordHook("event", "WillOut", c, t); });
    navigator->OnSceneDidTransitionOut().Add(
        [](SceneController* c, SceneTransition* t) { RecordHook("event", "DidOut", c, t); });
    navigator->OnSceneWillTransitionIn().Add(
        [](SceneController* c, SceneTransition* t) { RecordHook("event", "WillIn", c, t); });
    // Asks for the state inside the handler, so the entry shows whether the navigator is already
    // ready when it raises this event. The captured pointer is that of the navigator raising the
    // event.
    navigator->OnSceneDidTransitionIn().Add([navigator](SceneController* c, SceneTransition* t) {
        RecordHook("event", navigator->IsReady() ? "DidIn[Ready]" : "DidIn[Busy]", c, t);
    });
}

} // namespace NavTest

namespace PelkCore::Scenes {
// Placed in the namespace of SceneReference so that GoogleTest finds it by argument-dependent
// lookup and prints the guid when a comparison fails.
inline void PrintTo(const SceneReference& reference, std::ostream* out) {
    *out << "SceneReference(\"" << reference.Guid() << "\")";
}
} // namespace PelkCore::Scenes
