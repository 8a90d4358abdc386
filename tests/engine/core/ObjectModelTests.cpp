/*
 * Exercises the life of objects in a scene: destruction now or at the end of a frame, refs that
 * read null afterwards, sibling order, cloning, lookups and transform maths. The tests build small
 * trees, change them and call Step where a deferred Destroy has to take effect. Two watcher
 * behaviours write what their own OnDestroy sees into a list owned by the test, which shows the
 * order between two removals of the same frame. Holder and Greeter supply the refs, values and
 * interface that cloning and lookups are checked with.
 */
#include "EngineTest.h"
#include "Probe.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <cctype>

using Engine::Behaviour;
using Engine::Component;
using Engine::GameObject;
using Engine::Object;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;

namespace {

class ObjectModelTest : public Support::EngineTest {};

// Deliberately unrelated to Component, so that lookups and refs are tested with a type that is
// only an interface.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() const = 0;
};

class Greeter : public Behaviour, public IGreeter {
public:
    int Greet() const override { return 7; }
};

// Holds refs of every kind, to check what Instantiate points them at.
class Holder : public Behaviour {
public:
    Ref<GameObject> m_Child;
    Ref<Holder> m_Self;
    Ref<Transform> m_ChildTransform;
    Ref<IGreeter> m_Greeter;
    Ref<GameObject> m_Outside;
    // One ref inside the cloned tree and one outside it are stored here, to check that refs within
    // a container are treated like single ones.
    std::vector<Ref<GameObject>> m_List;
    int m_Value = 0;
};

// Writes the scene's roots, as its own OnDestroy sees them, into a list.
class RootsWatcher : public Behaviour {
public:
    // Must be set before the object is destroyed, since OnDestroy uses it without a check, and the
    // list must outlive the watcher.
    std::vector<std::string>* seen = nullptr;

protected:
    void OnDestroy() override {
        std::string names;
        for (GameObject* root : GetGameObject()->GetScene().GetRootGameObjects())
            names += root->Name();
        // One entry is the object's own name, a colon and all root names in order, as in
        // "b:abcde".
        seen->push_back(GetGameObject()->Name() + ":" + names);
    }
};

// Attaches the child with its local values kept, behind any children the parent already has.
GameObject* MakeChild(GameObject* parent, const std::string& name) {
    GameObject* child = GameObject::Create(name);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
}

// Writes its parent's children, as its own OnDestroy sees them through each way of reading them, into a list.
class SiblingsWatcher : public Behaviour {
public:
    std::vector<std::string>* seen = nullptr;

protected:
    void OnDestroy() override {
        // Used without a null check, so a watched object must still have its parent when it is
        // destroyed.
        const Transform* parent = GetTransform()->Parent();
        std::string byIndex, byList;
        for (int i = 0; i < parent->ChildCount(); ++i)
            byIndex += parent->GetChild(i)->Name();
        for (const Transform* child : parent->Children())
            byList += child->Name();
        // An entry reads "b:abcde:1": name, siblings, own index. If the list and the indexed read
        // disagree, " but " and the second reading are added, so the comparison fails and shows
        // both.
        seen->push_back(Name() + ":" + byIndex + (byList == byIndex ? "" : " but " + byList) + ":" +
                        std::to_string(GetTransform()->GetSiblingIndex()));
    }
};

// The children's names in order, each followed by its sibling index when that differs from its place.
std::string ChildOrder(const Transform* parent) {
    std::string order;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        const Transform* child = parent->GetChild(i);
        order += child->Name();
        // With two children a and b, where b reports index 2 instead of 1, the result is "ab@2",
        // so a stale index fails a plain string comparison.
        if (child->GetSiblingIndex() != i) order += "@" + std::to_string(child->GetSiblingIndex());
    }
    return order;
}

TEST_F(ObjectModelTest, RefsReadNullAfterTheEndOfFrameDestroyAndNotBefore) {
    GameObject* object = GameObject::Create("Doomed");
    auto* probe = Support::AddProbe(object, "p");
    Ref<GameObject> objectRef(object);
    Ref<Support::Probe> probeRef(probe);
    // A ref converted to a base type has to follow the same object and go null with it.
    Ref<Behaviour> asBase(probeRef);
    Step();

    // Only marks the object: it stays alive, and can be found, until the frame ends in the Step
    // below.
    Object::Destroy(object);
    EXPECT_TRUE(objectRef);
    EXPECT_TRUE(object->IsDestroyPending());
    EXPECT_EQ(Object::FindObjectOfType<Support::Probe>(), probe) << "a pending destroy is still found";
    Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(asBase);
    // A ref that lost its target reads null but still reports that it once had one.
    EXPECT_TRUE(objectRef.WasSet());
    EXPECT_EQ(Object::FindObjectOfType<Support::Probe>(), nullptr);

    // A new object may take the freed memory and slot; the old refs still read null.
    for (int i = 0; i < 8; ++i)
        GameObject::Create("Reuse")->AddComponent<Support::Probe>();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
}

TEST_F(ObjectModelTest, DestroyImmediateAndDelayedDestroy) {
    GameObject* now = GameObject::Create("Now");
    Ref<GameObject> nowRef(now);
    // No Step follows, so the ref has to read null as soon as the call returns.
    Object::DestroyImmediate(now);
    EXPECT_FALSE(nowRef);

    GameObject* later = GameObject::Create("Later");
    Ref<GameObject> laterRef(later);
    Object::Destroy(later, 0.5f); // 30 frames of 1/60 s
    // 29 frames make about 0.483 s and the two further ones about 0.517 s. The frame at 0.5 s
    // itself is not checked, so rounding in the summed time cannot upset the test.
    Step(29);
    EXPECT_TRUE(laterRef);
    Step(2);
    EXPECT_FALSE(laterRef);
}

// Roots destroyed in one frame leave holes that the next read closes: whoever reads the roots in between (an
// OnDestroy, a sibling index) sees them in order without the destroyed ones.
TEST_F(ObjectModelTest, RootsDestroyedInOneFrameLeaveTheOthersInOrder) {
    std::vector<std::string> seen;
    std::vector<GameObject*> roots;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        roots.push_back(GameObject::Create(name));
        // The watcher keeps a pointer to a local list, so all of these objects have to be
        // destroyed before the test returns.
        roots.back()->AddComponent<RootsWatcher>()->seen = &seen;
    }
    Object::Destroy(roots[1]);
    Object::Destroy(roots[3]);
    Object::Destroy(roots[0]);
    Step(1);
    // The objects go in the order Destroy was called, not in root order. Each still sees itself: b
    // sees all five, d misses b, and a misses b and d.
    EXPECT_EQ(seen, (std::vector<std::string>{"b:abcde", "d:acde", "a:ace"}));
    const std::vector<GameObject*> left = Engine::SceneManager::GetActiveScene().GetRootGameObjects();
    ASSERT_EQ(left, (std::vector<GameObject*>{roots[2], roots[4]}));
    // The holes are closed in the indices too: c moves from 2 to 0 and e from 4 to 1.
    EXPECT_EQ(roots[2]->GetTransform()->GetSiblingIndex(), 0);
    EXPECT_EQ(roots[4]->GetTransform()->GetSiblingIndex(), 1);
    roots[4]->GetTransform()->SetAsFirstSibling();
    GameObject* f = GameObject::Create("f");
    // Moving e to the front gives e, c, and the new root is appended behind them.
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().GetRootGameObjects(),
              (std::vector<GameObject*>{roots[4], roots[2], f}));
    EXPECT_EQ(f->GetTransform()->GetSiblingIndex(), 2);
    // Gone before `seen` is.
    Object::DestroyImmediate(roots[2]);
    Object::DestroyImmediate(roots[4]);
}

// The same for children of one parent: a read between removals, by count and index, by list or by sibling index,
// sees the others in order.
TEST_F(ObjectModelTest, ChildrenDestroyedInOneFrameLeaveTheOthersInOrder) {
    std::vector<std::string> seen;
    GameObject* parent = GameObject::Create("parent");
    std::vector<GameObject*> children;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        children.push_back(MakeChild(parent, name));
        children.back()->AddComponent<SiblingsWatcher>()->seen = &seen;
    }
    Object::Destroy(children[1]);
    Object::Destroy(children[3]);
    Object::Destroy(children[0]);
    Object::Destroy(children[4]);
    // Removal runs b, d, a, e, and the indices shrink with it: d began at 3 but reads 2 once b is
    // gone, and e began at 4 but reads 1 after b, d and a have left.
    Step(1);
    // Each is still among the children in its own OnDestroy; the earlier ones are gone.
    EXPECT_EQ(seen, (std::vector<std::string>{"b:abcde:1", "d:acde:2", "a:ace:0", "e:ce:1"}));
    Transform* p = parent->GetTransform();
    EXPECT_EQ(ChildOrder(p), "c");
    GameObject* f = MakeChild(parent, "f");
    // Changes the order right after the removals: f is appended behind c and then moved before it.
    f->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(ChildOrder(p), "fc");
    EXPECT_EQ(p->Find("c"), children[2]->GetTransform());
    // Drops the four earlier entries, so that only what the parent's own destruction adds is
    // compared.
    seen.clear();
    Object::DestroyImmediate(parent);
    // When a parent is destroyed, its child still finds it and the full list: c sees f and itself,
    // at index 1. The child f has no watcher and writes nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"c:fc:1"}));
}

// Children leave without a read between (immediate destroys, moves to another parent), then the hierarchy is read
// or changed: the order is the one the changes make, one by one.
TEST_F(ObjectModelTest, ChildOrderAfterRemovalsWithoutReadsBetween) {
    struct Case {
        const char* steps; // per letter, lower case: that child leaves; upper case: that child moves to the front
        const char* expected;
    };
    // In "bdE", b and d leave acef, then e moves to the front: eacf. In "bdeA" the moved child is
    // already first, so acf stays as it is. "acebdf" removes all six and expects an empty order.
    const Case cases[] = {
        {"bd", "acef"},  {"fe", "abcd"},  {"bf", "acde"},  {"acebdf", ""},
        {"bdE", "eacf"}, {"bdC", "caef"}, {"bdeA", "acf"}, {"cF", "fabde"},
    };
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("parent");
        GameObject* elsewhere = GameObject::Create("elsewhere");
        std::vector<GameObject*> children;
        for (const char* name : {"a", "b", "c", "d", "e", "f"})
            children.push_back(MakeChild(parent, name));
        // Starts false for each case, so the first child to leave is destroyed, the second is
        // moved, and so on. Moves to the front do not change the turn.
        bool moveOut = false;
        for (const char* step = c.steps; *step; ++step) {
            // The cast is needed because isupper is undefined for negative char values.
            if (std::isupper(static_cast<unsigned char>(*step))) {
                // The letter's distance from 'A' is the child's place at creation: 'E' gives 4,
                // the child e. The vector is never reordered, so this holds after any number of
                // moves.
                children[static_cast<size_t>(*step - 'A')]->GetTransform()->SetAsFirstSibling();
                continue;
            }
            GameObject* child = children[static_cast<size_t>(*step - 'a')];
            // Leaving by turns: destroyed now, or moved under another parent.
            if (moveOut)
                child->GetTransform()->SetParent(elsewhere->GetTransform(), false);
            else
                Object::DestroyImmediate(child);
            moveOut = !moveOut;
        }
        EXPECT_EQ(ChildOrder(parent->GetTransform()), c.expected) << c.steps;
        Object::DestroyImmediate(parent);
        // Takes the children that were moved out with it, so no case leaves objects behind for the
        // next.
        Object::DestroyImmediate(elsewhere);
    }
}

// A parent whose children left without a read since: a clone has the children in order, a new child goes last,
// and detaching the children leaves none.
TEST_F(ObjectModelTest, HierarchyOperationsAfterRemovalsSeeTheChildrenInOrder) {
    GameObject* parent = GameObject::Create("parent");
    std::vector<GameObject*> children;
    for (const char* name : {"a", "b", "c", "d"})
        children.push_back(MakeChild(parent, name));
    Object::DestroyImmediate(children[1]);
    // Cloned straight after a removal, with no read between, so the copy must not inherit the gap
    // that b left.
    GameObject* clone = Object::Instantiate(parent);
    EXPECT_EQ(ChildOrder(clone->GetTransform()), "acd");
    Object::DestroyImmediate(children[2]);
    GameObject* e = MakeChild(parent, "e");
    // Of a, b, c and d only a and d remain, so the new child gets index 2, not the 4 that the
    // original count would give.
    EXPECT_EQ(e->GetTransform()->GetSiblingIndex(), 2);
    EXPECT_EQ(ChildOrder(parent->GetTransform()), "ade");
    Object::DestroyImmediate(children[0]);
    // Only d and e are left by now; both end up without a parent.
    parent->GetTransform()->DetachChildren();
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(children[3]->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(e->GetTransform()->Parent(), nullptr);
}

TEST_F(ObjectModelTest, DestroyingATransformIsRefused) {
    GameObject* object = GameObject::Create("Kept");
    Object::Destroy(object->GetTransform());
    // Had the request been accepted, the object or its transform would be gone after this frame.
    Step();
    // The object survives, and the refusal is reported as one logged error, not as an exception.
    EXPECT_EQ(GameObject::Find("Kept"), object);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "transform"), 1u);
}

TEST_F(ObjectModelTest, InstantiateRetargetsReferencesInsideTheTree) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    GameObject* child = MakeChild(root, "Child");
    auto* greeter = child->AddComponent<Greeter>();
    auto* holder = root->AddComponent<Holder>();
    holder->m_Child = child;
    holder->m_Self = holder;
    holder->m_ChildTransform = child->GetTransform();
    holder->m_Greeter = greeter;
    holder->m_Outside = outside;
    // Mixes a target inside the tree with one outside, so a rule applied to the list as a whole
    // would get one of them wrong.
    holder->m_List = {child, outside};
    holder->m_Value = 42;
    root->GetTransform()->SetPosition(Vector3(1, 2, 3));

    GameObject* clone = Object::Instantiate(root);
    ASSERT_NE(clone, nullptr);
    // Only the root of the copy gets the suffix; the child below keeps its name, which is why it
    // can be looked up as "Child".
    EXPECT_EQ(clone->Name(), "Root(Clone)");
    auto* copy = clone->GetComponent<Holder>();
    ASSERT_NE(copy, nullptr);
    GameObject* cloneChild = clone->GetTransform()->Find("Child")->GetGameObject();
    EXPECT_NE(cloneChild, child);
    EXPECT_EQ(cloneChild->Name(), "Child");

    EXPECT_EQ(copy->m_Value, 42);
    // A ref to something within the copied tree has to point at its counterpart in the clone.
    // Otherwise the clone would go on using the original's child.
    EXPECT_EQ(copy->m_Child.Get(), cloneChild);
    EXPECT_EQ(copy->m_Self.Get(), copy);
    EXPECT_EQ(copy->m_ChildTransform.Get(), cloneChild->GetTransform());
    // The same through an interface: the ref must lead to the IGreeter part of the copied Greeter,
    // which the call to Greet then confirms.
    EXPECT_EQ(copy->m_Greeter.Get(), cloneChild->GetComponent<Greeter>());
    ASSERT_NE(copy->m_Greeter.Get(), nullptr);
    EXPECT_EQ(copy->m_Greeter->Greet(), 7);
    EXPECT_EQ(copy->m_Outside.Get(), outside) << "refs out of the tree keep their target";
    EXPECT_EQ(copy->m_List[0].Get(), cloneChild);
    EXPECT_EQ(copy->m_List[1].Get(), outside);
    EXPECT_TRUE(Engine::Mathf::Approximately(clone->GetTransform()->Position().y, 2.0f));

    // The original is untouched.
    EXPECT_EQ(holder->m_Child.Get(), child);
    EXPECT_EQ(holder->m_Self.Get(), holder);
}

TEST_F(ObjectModelTest, InstantiateUnderParentAndOfAComponent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition(Vector3(10, 0, 0));
    GameObject* original = GameObject::Create("Original");
    original->GetTransform()->SetLocalPosition(Vector3(1, 0, 0));
    auto* greeter = original->AddComponent<Greeter>();

    // The local position 1 is now read relative to the parent at 10, which puts the copy at 11 in
    // the world.
    GameObject* local = Object::Instantiate(original, parent->GetTransform());
    EXPECT_EQ(local->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_FLOAT_EQ(local->GetTransform()->Position().x, 11.0f) << "local values are kept";
    // With the flag set, the world position stays at 1, so the local x has to become 1 - 10 = -9.
    GameObject* world = Object::Instantiate(original, parent->GetTransform(), true);
    EXPECT_FLOAT_EQ(world->GetTransform()->Position().x, 1.0f) << "world placement is kept";

    // Copying a component copies its whole game object, as the name below shows, and returns the
    // matching component of the copy.
    Greeter* copy = Object::Instantiate(greeter);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, greeter);
    EXPECT_EQ(copy->GetGameObject()->Name(), "Original(Clone)");
    // The cast selects the GameObject overload, which a bare nullptr would not.
    EXPECT_THROW(Object::Instantiate(static_cast<GameObject*>(nullptr)), Engine::ArgumentException);
}

TEST_F(ObjectModelTest, ComponentLookups) {
    // The tree is Root with children A and B, and A1 under A. Greeters sit on Root, A1 and B but
    // not on A, so searches from A have to travel.
    GameObject* root = GameObject::Create("Root");
    GameObject* a = MakeChild(root, "A");
    GameObject* a1 = MakeChild(a, "A1");
    GameObject* b = MakeChild(root, "B");
    auto* onA1 = a1->AddComponent<Greeter>();
    auto* onB = b->AddComponent<Greeter>();
    auto* disabled = root->AddComponent<Greeter>();
    disabled->SetEnabled(false);

    EXPECT_EQ(root->GetComponent<Greeter>(), disabled) << "disabled components are found on the object";
    // IGreeter is the second base of Greeter, so its address can differ from the object's; the
    // cast gives the pointer the lookup has to return.
    EXPECT_EQ(root->GetComponent<IGreeter>(), static_cast<IGreeter*>(disabled)) << "by interface";
    EXPECT_EQ(a->GetComponentInChildren<Greeter>(), onA1);
    EXPECT_EQ(root->GetComponentsInChildren<Greeter>(), (std::vector<Greeter*>{disabled, onA1, onB}))
        << "this object first, then depth-first in hierarchy order";
    // Switching A off hides A1 beneath it as well, although A1 itself was not touched. The
    // disabled component on Root is still listed, so a disabled component and an inactive object
    // are treated differently.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Greeter>(), (std::vector<Greeter*>{disabled, onB}));
    EXPECT_EQ(root->GetComponentsInChildren<Greeter>(true), (std::vector<Greeter*>{disabled, onA1, onB}));
    // Restored so that the searches through the parents below start from an active A1.
    a->SetActive(true);
    EXPECT_EQ(a1->GetComponentInParent<Greeter>(), onA1);
    // Nearest first: the object itself, then up to Root, passing A, which has none.
    EXPECT_EQ(a1->GetComponentsInParent<Greeter>(), (std::vector<Greeter*>{onA1, disabled}));
    EXPECT_EQ(a->GetComponentInParent<Greeter>(), disabled);
    EXPECT_EQ(b->GetComponent<Holder>(), nullptr);
}

TEST_F(ObjectModelTest, FindsSeeActiveObjectsOfEveryLoadedSceneAndKeptObjects) {
    GameObject* first = GameObject::Create("First");
    first->AddComponent<Greeter>();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<Greeter>();
    hidden->SetActive(false);
    Engine::Scene second = Engine::SceneManager::CreateScene("Second", "Scenes/Second");
    GameObject* other = GameObject::Create("Other");
    Engine::SceneManager::MoveGameObjectToScene(other, second);
    other->AddComponent<Greeter>();
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<Greeter>();
    Object::DontDestroyOnLoad(kept);

    // Four greeters exist, one of them on an inactive object: 3 are found by default, and 4 when
    // inactive ones are asked for.
    EXPECT_EQ(Object::FindObjectsOfType<Greeter>().size(), 3u);
    EXPECT_EQ(Object::FindObjectsOfType<Greeter>(true).size(), 4u);
    EXPECT_EQ(Object::FindObjectOfType<Greeter>(), first->GetComponent<Greeter>());
    EXPECT_EQ(kept->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_EQ(other->GetScene(), second);
    EXPECT_EQ(GameObject::Find("Other"), other);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    // Created without naming a scene, the child ends up in the second scene only through its
    // parent.
    GameObject* deep = MakeChild(other, "Deep");
    EXPECT_EQ(deep->GetScene(), second) << "children follow their root's scene";
    // A slash walks down the hierarchy, so this finds Deep below Other and not a root with that
    // whole name.
    EXPECT_EQ(GameObject::Find("Other/Deep"), deep);
    deep->SetTag("Player");
    EXPECT_EQ(GameObject::FindWithTag("Player"), deep);
}

TEST_F(ObjectModelTest, TransformHierarchy) {
    GameObject* parent = GameObject::Create("Parent");
    Transform* p = parent->GetTransform();
    // Position, scale and rotation all differ from the identity, so that a step left out or taken
    // in the wrong order changes the results below.
    p->SetPosition(Vector3(5, 0, 0));
    p->SetLocalScale(Vector3(2, 2, 2));
    p->SetRotation(Engine::Quaternion::Euler(0, 0, 90));
    GameObject* child = GameObject::Create("Child");
    Transform* c = child->GetTransform();
    c->SetPosition(Vector3(5, 2, 0));
    c->SetParent(p, true);
    EXPECT_TRUE(Vector3::Distance(c->Position(), Vector3(5, 2, 0)) < 1e-4f) << "world position kept";
    // The world offset from the parent is (0, 2, 0); turning it back by 90 degrees gives (2, 0,
    // 0), and dividing by the scale of 2 gives (1, 0, 0).
    EXPECT_TRUE(Vector3::Distance(c->LocalPosition(), Vector3(1, 0, 0)) < 1e-4f);
    // The same numbers forwards: (1, 0, 0) is scaled to (2, 0, 0), rotated to (0, 2, 0) and moved
    // by 5 to (5, 2, 0).
    EXPECT_TRUE(Vector3::Distance(p->TransformPoint(Vector3(1, 0, 0)), Vector3(5, 2, 0)) < 1e-4f);
    EXPECT_TRUE(Vector3::Distance(p->InverseTransformPoint(Vector3(5, 2, 0)), Vector3(1, 0, 0)) < 1e-4f);

    GameObject* second = MakeChild(parent, "Second");
    EXPECT_EQ(second->GetTransform()->GetSiblingIndex(), 1);
    // Moving the second child to the front pushes the first one from index 0 to 1.
    second->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), second->GetTransform());
    EXPECT_EQ(c->GetSiblingIndex(), 1);

    p->SetParent(c); // would make a cycle
    // The refused call changes nothing: the parent remains a root, the child stays below it, and
    // one error is logged.
    EXPECT_EQ(p->Parent(), nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "child of itself"), 1u);
    EXPECT_TRUE(c->IsChildOf(p));
    EXPECT_EQ(c->Root(), p);
}

} // namespace
