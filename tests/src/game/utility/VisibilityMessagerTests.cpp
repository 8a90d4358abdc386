/*
 * Checks how a visibility messager passes on what its renderer sees, by two routes: lists of
 * target and method name, and receivers found under an auto-call object. Both kinds of target
 * write to one shared call trace, and Take() returns that trace and empties it, so each comparison
 * covers only what happened since the last one. The fixture puts a camera and a listener in the
 * scene before a messager is made, and the tests step frames to let the reports come.
 */
#include "EngineTest.h"

#include "src/game/utility/IVisibilityReceiver.h"
#include "src/game/utility/VisibilityMessager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <string>
#include <vector>

namespace VisibilityMessagerTests {

// A listener wired into the event lists by method name.
class Listener : public Engine::Behaviour {
public:
    // Prefixes each trace entry, so a test with several listeners can tell which one was called.
    std::string name = "listener";
    void Shown() { Support::CallTrace::Record(name + ".Shown"); }
    void Gone() { Support::CallTrace::Record(name + ".Gone"); }
};

// A receiver the messager calls on its auto-call object.
class Receiver : public Engine::Behaviour, public Aerivo::Utility::IVisibilityReceiver {
public:
    std::string name = "receiver";
    void OnProxyBecameVisible() override { Support::CallTrace::Record(name + ".Visible"); }
    void OnProxyBecameInvisible() override { Support::CallTrace::Record(name + ".Invisible"); }
    Engine::Transform* Transform() override { return GetTransform(); }
};

} // namespace VisibilityMessagerTests

// The call lists look methods up by these registered strings, so a listener method has to be
// listed here to be reached. Receivers need no such entry, as they are called through their
// interface.
ENGINE_TYPE(VisibilityMessagerTests::Listener, "Tests.VisibilityListener") {
    type.Base<Engine::Behaviour>().Method("Shown", &Self::Shown).Method("Gone", &Self::Gone);
}

namespace {

using Aerivo::Utility::VisibilityMessager;
using Engine::GameObject;
using Engine::Vector3;
using VisibilityMessagerTests::Listener;
using VisibilityMessagerTests::Receiver;

class VisibilityMessagerTest : public Support::EngineTest {
public:
    // The trace is cleared last, so every test starts with an empty one whatever the setup
    // recorded.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        cameraObject->AddComponent<Engine::Camera>()->SetOrthographic(true);
        m_Listener = GameObject::Create("Listener")->AddComponent<Listener>();
        Support::CallTrace::Clear();
    }

    // A quad messager at the position (the view spans about x -9..9, y -5..5), its lists wired to the listener.
    VisibilityMessager* Make(const Vector3& position, bool renderer = true) {
        GameObject* object = GameObject::Create("Messager");
        // Kept inactive until its lists are filled, so the messager does not wake before its
        // targets are in place.
        object->SetActive(false);
        object->GetTransform()->SetPosition(position);
        if (renderer) {
            object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(
                Engine::Primitives::SharedMesh(Engine::PrimitiveType::Quad));
            object->AddComponent<Engine::MeshRenderer>();
        }
        auto* messager = object->AddComponent<VisibilityMessager>();
        messager->OnBecameVisibleCalls().push_back({m_Listener, "Shown"});
        messager->OnBecameInvisibleCalls().push_back({m_Listener, "Gone"});
        object->SetActive(true);
        return messager;
    }

    // Made afresh in SetUp and the target of both lists that Make fills.
    Listener* m_Listener = nullptr;
};

// The first report must come even when nothing changes, and it must be the only one: an object in
// view is told "Shown" once, not again when its first render confirms it. Without a renderer
// nothing can be seen, so the messager reports itself gone although it stands in the middle of the
// view.
TEST_F(VisibilityMessagerTest, ItStartsWithOneCallForItsStateThenRelaysEachChange) {
    struct Case {
        const char* name;
        Vector3 position;
        bool renderer;
        std::vector<std::string> first;
    };
    const Case cases[] = {{"off screen", {100, 0, 0}, true, {"listener.Gone"}},
                          {"on screen", {0, 0, 0}, true, {"listener.Shown"}},
                          {"without a mesh renderer", {0, 0, 0}, false, {"listener.Gone"}}};
    for (const Case& c : cases) {
        VisibilityMessager* messager = Make(c.position, c.renderer);
        Step(3);
        EXPECT_EQ(Support::CallTrace::Take(), c.first) << c.name << ": told once, the first render says no more";
        if (!c.renderer) continue;
        // Moves it across the edge of the view, in whichever direction changes its state: from x 0
        // out to 100, or from 100 back to 0. One call, the opposite of the first, is then due.
        messager->Transform()->SetPosition(c.position.x == 0 ? Vector3(100, 0, 0) : Vector3(0, 0, 0));
        Step(2);
        EXPECT_EQ(Support::CallTrace::Take(),
                  (std::vector<std::string>{c.position.x == 0 ? "listener.Gone" : "listener.Shown"}))
            << c.name;
        // Destroy takes effect only as the frame runs, hence the step. Clearing afterwards keeps
        // anything recorded on removal out of the next case.
        Engine::Object::Destroy(messager->GetGameObject());
        Step(1);
        Support::CallTrace::Clear();
    }
}

// Three entries stand in one list: a destroyed target, a live target without the named method, and
// a good one. The good one comes last, so its call shows that the two before it did not stop the
// list.
TEST_F(VisibilityMessagerTest, AMissingTargetOrMethodIsWarnedAndSkipped) {
    GameObject* gone = GameObject::Create("Gone");
    auto* goneListener = gone->AddComponent<Listener>();
    GameObject* object = GameObject::Create("Messager");
    object->SetActive(false);
    auto* messager = object->AddComponent<VisibilityMessager>();
    auto* second = GameObject::Create("Second")->AddComponent<Listener>();
    second->name = "second";
    messager->OnBecameInvisibleCalls() = {{goneListener, "Gone"}, {m_Listener, "Vanish"}, {second, "Gone"}};
    // The entry was made while the listener lived and now refers to a destroyed object. This has
    // to happen before the messager is activated and runs its list.
    Engine::Object::DestroyImmediate(gone);
    object->SetActive(true);
    Step(1);
    EXPECT_EQ(Support::CallTrace::Take(), (std::vector<std::string>{"second.Gone"}));
    // One warning for each bad entry; the next check shows that just one of them names the missing
    // method.
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Visibility Messager"), 2u);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "\"Vanish\""), 1u);
}

// The listed calls come first, then the receivers from the root downwards. The inactive child is
// placed ahead of the active one, so a search that took in inactive objects would show up between
// "root" and "child".
TEST_F(VisibilityMessagerTest, ReceiversOnTheAutoCallObjectAndItsActiveDescendantsHearInHierarchyOrder) {
    GameObject* root = GameObject::Create("Receivers");
    root->AddComponent<Receiver>()->name = "root";
    GameObject* inactive = GameObject::Create("Inactive");
    inactive->GetTransform()->SetParent(root->GetTransform());
    inactive->AddComponent<Receiver>()->name = "inactive";
    inactive->SetActive(false);
    GameObject* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(root->GetTransform());
    child->AddComponent<Receiver>()->name = "child";
    VisibilityMessager* messager = Make({100, 0, 0});
    // Set after Make has activated the messager and still in time, as the receivers are first
    // called during the step that follows.
    messager->SetAutoCallObject(root->GetTransform());
    Step(1);
    EXPECT_EQ(Support::CallTrace::Take(),
              (std::vector<std::string>{"listener.Gone", "root.Invisible", "child.Invisible"}));
}

// Reset renames an object that has no name of its own, empties the call lists, looks for a
// receiver nearby and adds what is needed to render a quad.
TEST_F(VisibilityMessagerTest, TheAuthoringDefaultsNameItFindAReceiverAndGiveItAQuad) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* sibling = GameObject::Create("Sibling");
    sibling->GetTransform()->SetParent(parent->GetTransform());
    // The receiver sits on a sibling, so the search has to go through the shared parent to find
    // it.
    sibling->AddComponent<Receiver>();
    GameObject* object = GameObject::Create();
    object->GetTransform()->SetParent(parent->GetTransform());
    auto* messager = object->AddComponent<VisibilityMessager>();
    // Gives Reset an entry to throw away.
    messager->OnBecameVisibleCalls().push_back({m_Listener, "Shown"});
    messager->Reset();
    EXPECT_EQ(object->Name(), "Visibility Messager");
    EXPECT_TRUE(messager->OnBecameVisibleCalls().empty());
    EXPECT_EQ(messager->AutoCallObject(), sibling->GetTransform());
    auto* filter = object->GetComponent<Engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->SharedMesh(), Engine::Primitives::SharedMesh(Engine::PrimitiveType::Quad));
    EXPECT_NE(object->GetComponent<Engine::MeshRenderer>(), nullptr);

    GameObject* named = GameObject::Create("Named");
    // This object has a name, no parent and no receiver near it, so the name stays and the
    // auto-call object is null.
    auto* alone = named->AddComponent<VisibilityMessager>();
    alone->Reset();
    EXPECT_EQ(named->Name(), "Named");
    EXPECT_EQ(alone->AutoCallObject(), nullptr);
    // A second Reset must find the renderer made by the first and not add another.
    alone->Reset();
    EXPECT_EQ(named->GetComponents<Engine::MeshRenderer>().size(), 1u);
}

} // namespace
