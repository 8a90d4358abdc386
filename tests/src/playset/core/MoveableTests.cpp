/*
 * Checks how a moveable converts velocity and position between its parent's space and the world,
 * and how moves, accelerations and parent changes are told through a tree of moveables. The
 * fixture builds trees by name and writes the events it hears as lines of text into one log, so
 * comparing the log checks both who was told and in which order. Taking the log also empties it,
 * so a test takes it once after its setup when only later events matter. The last test covers the
 * helper that reaches a moveable through an interface.
 */
#include "EngineTest.h"

#include "src/playset/core/IMoveable.h"
#include "src/playset/core/Moveable.h"
#include "src/playset/core/MoveableUtil.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"

#include <functional>
#include <string>
#include <vector>

using Engine::GameObject;
using Engine::Vector2;
using PelkPlayset::Core::Moveable;

namespace {

class MoveableTest : public Support::EngineTest {
protected:
    // The transform gets its parent before the component is added, because a moveable looks for
    // its parent moveable when it is enabled. Parented afterwards through the transform, it would
    // stay outside the parent's tree until the next enable. Passing false keeps the local values,
    // so a child starts at its parent's origin.
    Moveable* Make(const std::string& name, Moveable* parent = nullptr) {
        GameObject* object = GameObject::Create(name);
        if (parent) object->GetTransform()->SetParent(parent->Transform(), false);
        return Listen(object->AddComponent<Moveable>());
    }

    // Hands back the same moveable so that creation and listening fit in one expression. Call it
    // once per moveable, since a second call would log its events twice.
    Moveable* Listen(Moveable* moveable) {
        moveable->OnDidMove().Add([this](Moveable* sender, Vector2 delta) { Record("move", sender, delta); });
        moveable->OnDidAccelerate().Add(
            [this](Moveable* sender, Vector2 delta) { Record("accelerate", sender, delta); });
        moveable->OnDidMoveInHierarchy().Add([this](Moveable* sender, Moveable* root) {
            m_Events.push_back("hierarchy " + sender->Name() + " root " + root->Name());
        });
        return moveable;
    }

    // The delta is written with two decimals, so the log shows who was told and roughly how much;
    // exact values are checked on the moveable itself.
    void Record(const char* kind, Moveable* sender, Vector2 delta) {
        m_Events.push_back(std::string(kind) + " " + sender->Name() + " " + delta.ToString());
    }

    // Moves the log out and leaves an empty one, so each call returns just the events since the
    // call before.
    std::vector<std::string> Take() { return std::exchange(m_Events, {}); }

    std::vector<std::string> m_Events;
};

// For values that went through a rotation, where float rounding rules out an exact comparison.
// Both messages print the whole vector, so one failing axis still shows the other.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << actual.ToString();
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << actual.ToString();
}

TEST_F(MoveableTest, WithoutAParentWorldAndLocalAgree) {
    Moveable* moveable = Make("m");
    moveable->SetLocalVelocity({1.5f, -2.0f});
    moveable->SetPosition({3.0f, 4.0f});
    EXPECT_EQ(moveable->Velocity(), moveable->LocalVelocity());
    EXPECT_EQ(moveable->Position(), moveable->LocalPosition());
    EXPECT_EQ(moveable->Parent(), nullptr);
    EXPECT_EQ(moveable->MoveableParent(), nullptr);
}

// The parent doubles lengths and turns them by 90 degrees, so local (1, 0) becomes (2, 0) and then
// (0, 2) in the world. Going from world to local undoes both.
TEST_F(MoveableTest, VelocitiesConvertThroughTheParentsRotationAndScale) {
    GameObject* frame = GameObject::Create("frame");
    frame->GetTransform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    frame->GetTransform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    frame->GetTransform()->SetPosition({10.0f, 10.0f, 0.0f}); // the parent's position plays no part
    GameObject* object = GameObject::Create("m");
    object->GetTransform()->SetParent(frame->GetTransform(), false);
    Moveable* moveable = Listen(object->AddComponent<Moveable>());

    ExpectNear(moveable->TransformVector({1.0f, 0.0f}), {0.0f, 2.0f});
    moveable->SetVelocity({0.0f, 2.0f});
    ExpectNear(moveable->LocalVelocity(), {1.0f, 0.0f});
    ExpectNear(moveable->Velocity(), {0.0f, 2.0f});
    // The event carries the world change (0, 2), although the velocity is stored as local (1, 0).
    EXPECT_EQ(Take(), (std::vector<std::string>{"accelerate m (0.00, 2.00)"}));

    moveable->ApplyVelocity(); // one local step of (1, 0) is a world move of (0, 2)
    ExpectNear(moveable->Position(), {10.0f, 12.0f});
    ExpectNear(moveable->LocalPosition(), {1.0f, 0.0f});
    EXPECT_EQ(Take(), (std::vector<std::string>{"move m (0.00, 2.00)"}));
}

// The threshold lies between 0.000001 and 0.00002. Smaller changes must still be added, or a slow
// moveable would never get anywhere; just the event is held back. Setting a velocity, applying it
// and accelerating are each tried.
TEST_F(MoveableTest, AChangeBelowTheZeroThresholdIsAppliedButNotTold) {
    Moveable* moveable = Make("m");
    moveable->SetLocalVelocity({0.000001f, 0.0f});
    EXPECT_FLOAT_EQ(moveable->LocalVelocity().x, 0.000001f);
    moveable->ApplyVelocity();
    EXPECT_FLOAT_EQ(moveable->Position().x, 0.000001f);
    moveable->Accelerate({0.0f, 0.000001f});
    EXPECT_FLOAT_EQ(moveable->LocalVelocity().y, 0.000001f);
    EXPECT_TRUE(Take().empty());
    moveable->Move({0.00002f, 0.0f}); // just above the threshold
    EXPECT_EQ(Take().size(), 1u);
}

TEST_F(MoveableTest, MovesAreToldDownTheTreeRootFirstWithTheSameDelta) {
    Moveable* root = Make("root");
    Moveable* child = Make("child", root);
    Make("grandchild", child);
    root->Move({1.0f, 0.0f});
    EXPECT_EQ(Take(), (std::vector<std::string>{"move root (1.00, 0.00)", "move child (1.00, 0.00)",
                                                "move grandchild (1.00, 0.00)"}));

    // Disabling the middle moveable cuts off everything below it: the grandchild is still enabled
    // but no longer told, because the walk reaches it through the child.
    child->SetEnabled(false);
    root->Move({1.0f, 0.0f});
    EXPECT_EQ(Take(), (std::vector<std::string>{"move root (1.00, 0.00)"}));
    EXPECT_EQ(child->MoveableParent(), nullptr);
    EXPECT_TRUE(root->MoveableChildren().Empty());

    // Enabling the child links it to the root again, and the grandchild is reached through it
    // without being touched itself.
    child->SetEnabled(true);
    root->Accelerate({0.0f, 1.0f});
    EXPECT_EQ(Take(), (std::vector<std::string>{"accelerate root (0.00, 1.00)", "accelerate child (0.00, 1.00)",
                                                "accelerate grandchild (0.00, 1.00)"}));
    EXPECT_EQ(child->LocalVelocity(), Vector2::Zero()); // children keep their velocities relative to the parent
}

// The trigger sends the event down the tree without going through a velocity change, so the zero
// threshold does not apply. A null root is accepted and tells nobody.
TEST_F(MoveableTest, TriggeredAccelerationIsToldEvenWhenZeroAndChangesNoVelocity) {
    Moveable* root = Make("root");
    Moveable* child = Make("child", root);
    Moveable* grandchild = Make("grandchild", child);
    root->SetLocalVelocity({1.0f, 1.0f});
    // Drops the acceleration event that setting the root's velocity has just caused.
    Take();
    Moveable::TriggerAccelerationEvent(root, Vector2::Zero());
    EXPECT_EQ(Take(), (std::vector<std::string>{"accelerate root (0.00, 0.00)", "accelerate child (0.00, 0.00)",
                                                "accelerate grandchild (0.00, 0.00)"}));
    EXPECT_EQ(root->LocalVelocity(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(grandchild->LocalVelocity(), Vector2::Zero());
    Moveable::TriggerAccelerationEvent(nullptr, {1.0f, 0.0f});
    EXPECT_TRUE(Take().empty());
}

// The event names the top of the moved subtree as root, not the top of the tree it joins: both
// piece and part hear "root piece", although piece now hangs under second.
TEST_F(MoveableTest, ReparentingTellsTheMovedSubtreeAndKeepsTheLocalVelocityNumbers) {
    Moveable* first = Make("first");
    Moveable* second = Make("second");
    second->Transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    Moveable* piece = Make("piece", first);
    Make("part", piece);
    piece->SetLocalVelocity({1.0f, 0.0f});
    Take();

    // Setting the parent it already has is no change, so nothing is told.
    piece->SetParent(first->Transform());
    EXPECT_TRUE(Take().empty());

    piece->SetParent(second->Transform());
    EXPECT_EQ(Take(), (std::vector<std::string>{"hierarchy piece root piece", "hierarchy part root piece"}));
    EXPECT_EQ(piece->Parent(), second->Transform());
    EXPECT_EQ(piece->MoveableParent(), second);
    EXPECT_TRUE(first->MoveableChildren().Empty());
    EXPECT_TRUE(second->MoveableChildren().Contains(piece));
    EXPECT_EQ(piece->LocalVelocity(), Vector2(1.0f, 0.0f));
    ExpectNear(piece->Velocity(), {0.0f, 1.0f}); // the same numbers, read in the turned parent's space

    // Without a parent it must also leave the old parent's list, or second would go on telling it
    // of moves.
    piece->SetParent(nullptr);
    EXPECT_EQ(piece->MoveableParent(), nullptr);
    EXPECT_TRUE(second->MoveableChildren().Empty());
}

// A moveable keeps the parent it found when it was enabled. A change made directly on the
// transform goes unnoticed, so piece still follows first and still reports first's transform as
// its parent.
TEST_F(MoveableTest, AParentChangeOutsideSetParentCountsFromTheNextEnable) {
    Moveable* first = Make("first");
    Moveable* second = Make("second");
    Moveable* piece = Make("piece", first);
    piece->Transform()->SetParent(second->Transform());
    Take();
    first->Move({1.0f, 0.0f});
    EXPECT_EQ(Take(), (std::vector<std::string>{"move first (1.00, 0.00)", "move piece (1.00, 0.00)"}));
    EXPECT_EQ(piece->Parent(), first->Transform());

    // Disabling and enabling makes piece read its transform's parent again, which moves it from
    // first to second.
    piece->SetEnabled(false);
    piece->SetEnabled(true);
    second->Move({1.0f, 0.0f});
    EXPECT_EQ(Take(), (std::vector<std::string>{"move second (1.00, 0.00)", "move piece (1.00, 0.00)"}));
}

// Leaving and coming back puts a moveable at the end of its parent's list, so the order a, b, c
// becomes b, c, a.
TEST_F(MoveableTest, ChildrenAreToldInTheOrderTheyJoined) {
    Moveable* root = Make("root");
    Moveable* a = Make("a", root);
    Make("b", root);
    Make("c", root);
    a->SetEnabled(false);
    a->SetEnabled(true);
    root->Move({0.0f, 1.0f});
    EXPECT_EQ(Take(), (std::vector<std::string>{"move root (0.00, 1.00)", "move b (0.00, 1.00)", "move c (0.00, 1.00)",
                                                "move a (0.00, 1.00)"}));
}

// Listeners that change the tree while it is being told: a member that leaves is not told after it left, one
// that joins is told from the next walk on, and the walk goes on with the others.
TEST_F(MoveableTest, ListenersMayChangeTheTreeWhileItIsTold) {
    // The change runs inside a's move event. The first list holds the events of the walk it
    // interrupts, the second those of the next walk, when the tree is quiet again.
    struct Case {
        const char* name;
        std::function<void(Moveable* root, Moveable* b, Moveable* late)> change;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    // The children stand in the order a, b, c, and late joins at the end. Events caused by the
    // change appear right after "move a", because they are told before the walk goes on to b.
    const std::vector<Case> cases = {
        {"disable a later sibling",
         [](Moveable*, Moveable* b, Moveable*) { b->SetEnabled(false); },
         {"move root", "move a", "move c"},
         {"move root", "move a", "move c"}},
        {"deactivate a later sibling",
         [](Moveable*, Moveable* b, Moveable*) { b->GetGameObject()->SetActive(false); },
         {"move root", "move a", "move c"},
         {"move root", "move a", "move c"}},
        {"re-parent a later sibling away",
         [](Moveable*, Moveable* b, Moveable*) { b->SetParent(nullptr); },
         {"move root", "move a", "hierarchy b root b", "move c"},
         {"move root", "move a", "move c"}},
        {"enable a new sibling",
         [](Moveable*, Moveable*, Moveable* late) { late->SetEnabled(true); },
         {"move root", "move a", "move b", "move c"},
         {"move root", "move a", "move b", "move c", "move late"}},
        {"re-parent a new child in",
         [](Moveable* root, Moveable*, Moveable* late) {
             // Enabling puts late under root, where its transform already is. It has to leave
             // first, since setting the same parent again would tell nothing. Leaving and
             // returning give one hierarchy event each, both naming late as root.
             late->SetEnabled(true);
             late->SetParent(nullptr);
             late->SetParent(root->Transform());
         },
         {"move root", "move a", "hierarchy late root late", "hierarchy late root late", "move b", "move c"},
         {"move root", "move a", "move b", "move c", "move late"}},
    };
    for (const Case& c : cases) {
        Moveable* root = Make("root");
        Moveable* a = Make("a", root);
        Moveable* b = Make("b", root);
        Make("c", root);
        Moveable* late = Make("late", root);
        // Made under root and then disabled, late has its transform in place but is not in root's
        // list when the walk starts.
        late->SetEnabled(false);
        bool changed = false;
        // This listener is added after the logging one, so "move a" is in the log before the
        // change happens. The flag limits the change to the first walk; the second must find the
        // tree as the first left it.
        a->OnDidMove().Add([&](Moveable*, Vector2) {
            if (!std::exchange(changed, true)) c.change(root, b, late);
        });
        Take();
        root->Move({1.0f, 0.0f});
        std::vector<std::string> first;
        // Cuts the delta off, so "move root (1.00, 0.00)" becomes "move root". A hierarchy line
        // has no " (", find returns npos and the line stays whole.
        for (const std::string& event : Take())
            first.push_back(event.substr(0, event.find(" (")));
        EXPECT_EQ(first, c.first) << c.name;
        root->Move({1.0f, 0.0f});
        std::vector<std::string> second;
        for (const std::string& event : Take())
            second.push_back(event.substr(0, event.find(" (")));
        EXPECT_EQ(second, c.second) << c.name;
        // A case may have moved b out of root's tree, so destroying root alone could leave it
        // behind for the next case. The references are taken before anything is destroyed, and the
        // check skips an object that already went with root.
        for (Engine::Ref<GameObject> object :
             {Engine::Ref<GameObject>(root->GetGameObject()), Engine::Ref<GameObject>(b->GetGameObject()),
              Engine::Ref<GameObject>(late->GetGameObject())})
            if (object) Engine::Object::DestroyImmediate(object.Get());
    }
}

// The new parent is stored and the hierarchy event told even while disabled, but joining the
// parent's list takes an enabled moveable.
TEST_F(MoveableTest, ADisabledMoveableReparentedStaysOutOfEveryTree) {
    Moveable* root = Make("root");
    Moveable* piece = Make("piece");
    piece->SetEnabled(false);
    piece->SetParent(root->Transform());
    EXPECT_EQ(Take(), (std::vector<std::string>{"hierarchy piece root piece"}));
    EXPECT_EQ(piece->Parent(), root->Transform());
    EXPECT_EQ(piece->MoveableParent(), nullptr);
    EXPECT_TRUE(root->MoveableChildren().Empty());
    Engine::Object::DestroyImmediate(piece); // no member left behind to be told
    root->Move({1.0f, 0.0f});
    EXPECT_EQ(Take(), (std::vector<std::string>{"move root (1.00, 0.00)"}));
    // The holder is placed under root before the component is added, so the new moveable joins
    // root at once.
    GameObject* holder = GameObject::Create("holder");
    holder->GetTransform()->SetParent(root->Transform());
    Moveable* joined = Listen(holder->AddComponent<Moveable>());
    EXPECT_EQ(joined->MoveableParent(), root);
}

// The copied child must link to the copied root, not to the source's root, whose list still counts
// one child. The listeners are added to the copies separately. Only the top object's name gets
// "(Clone)", so the copied child logs as "child".
TEST_F(MoveableTest, ACopiedTreeIsToldOfItsOwnMoves) {
    Moveable* root = Make("root");
    Moveable* child = Make("child", root);
    child->SetLocalVelocity({0.5f, 0.0f});
    GameObject* copy = Engine::Object::Instantiate(root->GetGameObject());
    Moveable* copiedRoot = Listen(copy->GetComponent<Moveable>());
    Moveable* copiedChild = Listen(copy->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Moveable>());
    EXPECT_EQ(copiedChild->MoveableParent(), copiedRoot);
    EXPECT_EQ(copiedChild->LocalVelocity(), Vector2(0.5f, 0.0f));
    EXPECT_EQ(root->MoveableChildren().Count(), 1u);
    Take();
    copiedRoot->Move({1.0f, 0.0f});
    EXPECT_EQ(Take(), (std::vector<std::string>{"move root(Clone) (1.00, 0.00)", "move child (1.00, 0.00)"}));
}

// Looks the component up on each call instead of keeping a pointer, so it returns null once the
// moveable is destroyed. The return type is written in full because inside this class the plain
// name means the method.
class Carrier : public Engine::Behaviour, public PelkPlayset::Core::IMoveable {
public:
    PelkPlayset::Core::Moveable* Moveable() override { return GetComponent<PelkPlayset::Core::Moveable>(); }
};

TEST_F(MoveableTest, MoveableUtilFindsTheMoveableOfAnItemThatHasOne) {
    GameObject* object = GameObject::Create("carrier");
    Moveable* moveable = object->AddComponent<Moveable>();
    Carrier* carrier = object->AddComponent<Carrier>();
    using PelkPlayset::Core::MoveableUtil;
    EXPECT_EQ(MoveableUtil::GetMoveable(carrier), moveable);
    // A component pointer does not show the interface in its type, so here it has to be found at
    // run time.
    EXPECT_EQ(MoveableUtil::GetMoveable(static_cast<Engine::Component*>(carrier)), moveable);
    EXPECT_EQ(MoveableUtil::GetTransform(carrier), object->GetTransform());
    EXPECT_EQ(MoveableUtil::GetMoveable(moveable), nullptr); // a moveable is not an IMoveable
    EXPECT_EQ(MoveableUtil::GetMoveable(static_cast<Carrier*>(nullptr)), nullptr);
    EXPECT_EQ(MoveableUtil::GetTransform(object), nullptr);
    // Destroys the component and leaves the object. The carrier still has a transform of its own,
    // but the helper gets there through the moveable and so returns null.
    Engine::Object::DestroyImmediate(moveable);
    EXPECT_EQ(MoveableUtil::GetTransform(carrier), nullptr);
}

} // namespace
