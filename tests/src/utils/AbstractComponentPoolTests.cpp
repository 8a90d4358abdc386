/*
 * Drives a component pool whose spare elements are child objects of the pool. MakePool builds a
 * stage with the pool and its children beneath it, and Depools takes elements in a row, checking
 * that each one knows its pool and now hangs under the stage. The last remaining child is cloned
 * rather than handed out, so a pool that starts with a child keeps a template. The tests follow
 * Count through clones, returns and destruction, since it decides when cloning is refused.
 */
#include "EngineTest.h"

#include "src/utils/AbstractComponentPool.h"
#include "src/utils/AbstractComponentPoolElement.h"

#include "engine/core/GameObject.h"

using Engine::GameObject;
using Engine::Vector3;

namespace {

// Note's base class names its pool type, so NotePool has to be declared before it is defined.
class NotePool;

// The element type comes first: the pool's Depool returns it.
class Note : public PelkUtils::AbstractComponentPoolElement<NotePool> {};

class NotePool : public PelkUtils::AbstractComponentPool<Note> {};

// Implements the element interface without being a Note, so it can reach the pool through
// IComponentPool but does not fit its element type.
class Stranger : public Engine::Behaviour, public PelkUtils::IComponentPoolElement {
public:
    void OnDepool(PelkUtils::IComponentPool*) override {}
    void OnRepool(PelkUtils::IComponentPool*) override {}
};

class AbstractComponentPoolTest : public Support::EngineTest {
protected:
    // A pool object under "stage" with `children` notes named n0, n1, ...
    NotePool* MakePool(int children, int maximum) {
        // Each call replaces m_Stage, so Depools must be used on the pool made last.
        m_Stage = GameObject::Create("stage");
        GameObject* object = GameObject::Create("notes");
        object->GetTransform()->SetParent(m_Stage->GetTransform());
        // The pool sits away from the origin so that local and world positions differ: n1 has
        // local (0, 1, 0) and world (1, 1, 0).
        object->GetTransform()->SetPosition(Vector3(1.0f, 0.0f, 0.0f));
        for (int i = 0; i < children; ++i) {
            GameObject* child = GameObject::Create("n" + std::to_string(i));
            child->GetTransform()->SetParent(object->GetTransform());
            child->GetTransform()->SetLocalPosition(Vector3(0.0f, static_cast<float>(i), 0.0f));
            child->AddComponent<Note>();
        }
        auto* pool = object->AddComponent<NotePool>();
        // A maximum of 0 means no limit.
        pool->m_Maximum = maximum;
        return pool;
    }
    std::vector<std::string> Depools(NotePool* pool, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            Note* note = pool->Depool();
            names.push_back(note ? note->Name() : "none");
            if (note) {
                EXPECT_EQ(note->Pool(), pool);
                EXPECT_EQ(note->GetTransform()->Parent(), m_Stage->GetTransform());
            }
        }
        return names;
    }

    GameObject* m_Stage = nullptr;
};

using Names = std::vector<std::string>;

// Cloning is refused only once Count exceeds Maximum, so a pool may make one clone more than its Maximum.
TEST_F(AbstractComponentPoolTest, TheFirstChildIsTheTemplateAndClonesStopOnceCountExceedsMaximum) {
    struct Case {
        const char* name;
        int children;
        int maximum;
        Names expected;
        int count; // afterwards
    };
    const Case cases[] = {
        {"no limit clones every time", 1, 0, {"n0", "n0", "n0"}, 3},
        {"a maximum of one: the third depool is refused", 1, 1, {"n0", "n0", "none", "none"}, 2},
        {"a maximum of two: the fourth depool is refused", 1, 2, {"n0", "n0", "n0", "none"}, 3},
        {"existing children go first", 3, 0, {"n0", "n1", "n2", "n2"}, 4},
        {"existing children count against the maximum", 3, 2, {"n0", "n1", "n2", "none"}, 3},
        {"no child yields none", 0, 0, {"none"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotePool* pool = MakePool(c.children, c.maximum);
        // One child serves as the template and is not counted, so three children give 2; the max
        // keeps an empty pool at 0.
        EXPECT_EQ(pool->Count(), std::max(c.children - 1, 0));
        // With three children and a maximum of two, n0 and n1 leave while Count stays 2. 2 does
        // not exceed 2, so n2 is cloned and Count becomes 3, which refuses the fourth call.
        EXPECT_EQ(Depools(pool, static_cast<int>(c.expected.size())), c.expected);
        EXPECT_EQ(pool->Count(), c.count);
        // The template stays in the pool.
        EXPECT_EQ(pool->GetTransform()->ChildCount(), c.children == 0 ? 0 : 1);
    }
}

TEST_F(AbstractComponentPoolTest, ClonesTakeTheTemplatesNameAndWorldPosition) {
    NotePool* pool = MakePool(1, 0);
    Note* clone = pool->Depool();
    ASSERT_NE(clone, nullptr);
    // The clone has already moved to the stage, so child 0 is still the template.
    Note* original = pool->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Note>();
    EXPECT_NE(clone, original);
    EXPECT_EQ(clone->Name(), "n0");
    EXPECT_EQ(clone->GetTransform()->Position(), original->GetTransform()->Position());
}

TEST_F(AbstractComponentPoolTest, RepoolPutsTheElementBackLastAndForgetsThePool) {
    NotePool* pool = MakePool(2, 0);
    Note* first = pool->Depool();
    // Read while the element hangs under the stage; Repool must keep this world position although
    // the parent changes.
    const Vector3 where = first->GetTransform()->Position();
    pool->Repool(first);
    EXPECT_EQ(first->Pool(), nullptr);
    EXPECT_EQ(first->GetTransform()->Parent(), pool->GetTransform());
    // n1 moved up to index 0 when n0 left, so the returned element lands behind it at 1.
    EXPECT_EQ(first->GetTransform()->GetSiblingIndex(), 1);
    EXPECT_EQ(first->GetTransform()->Position(), where);
    EXPECT_EQ(pool->Count(), 1);

    // Through the interface, elements of another type are left alone.
    Stranger* stranger = GameObject::Create("stranger")->AddComponent<Stranger>();
    // The cast selects the interface overload, which accepts an element of another type.
    static_cast<PelkUtils::IComponentPool*>(pool)->Repool(stranger);
    EXPECT_EQ(stranger->GetTransform()->Parent(), nullptr);
    pool->Repool(static_cast<Note*>(nullptr));
    // These are n1 and the returned n0; neither the stranger nor the null added a child.
    EXPECT_EQ(pool->GetTransform()->ChildCount(), 2);
}

TEST_F(AbstractComponentPoolTest, AnElementDestroyedWhileTakenIsNoLongerCounted) {
    NotePool* pool = MakePool(1, 1);
    Note* a = pool->Depool();
    Note* b = pool->Depool();
    // Two clones brought Count to 2, which exceeds the maximum of 1.
    EXPECT_EQ(pool->Depool(), nullptr);
    GameObject::DestroyImmediate(a->GetGameObject());
    EXPECT_EQ(pool->Count(), 1);
    pool->Repool(b);
    // A pooled element that goes is not taken, so not counted off.
    GameObject::DestroyImmediate(b->GetGameObject());
    EXPECT_EQ(pool->Count(), 1);
    // Count is 1 and does not exceed the maximum of 1, so the template may be cloned once more.
    EXPECT_NE(pool->Depool(), nullptr);
    EXPECT_EQ(pool->Count(), 2);
}

} // namespace
