/*
 * Checks how layers stack their children along z and keep that stack correct as the tree changes.
 * A layer takes one slot of 0.125 for itself plus the thickness of its children, and a child's
 * depth is its parent's own slot plus the thickness of the siblings before it. A change therefore
 * moves later siblings and travels up to the ancestors. Rank counts slots from the root and drives
 * touch priority. A static flag, shared by all layers, suspends registration until it is cleared
 * and the tree is refreshed.
 */
#include "EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/data/Type.h"
#include "src/touch/TouchArea.h"
#include "src/utils/depth/Layer.h"
#include "src/utils/depth/LayerRankedTouchPriority.h"

#include <map>

using Engine::GameObject;
using Engine::Vector3;
using PelkUtils::Depth::Layer;

namespace {

class DepthLayerTest : public Support::EngineTest {
protected:
    // The registration flag is static, so a test that left it set would stop layers from
    // registering in the tests that follow.
    void TearDown() override {
        EXPECT_FALSE(Layer::IsLayerRegistrationDisabled());
        EngineTest::TearDown();
    }

    // A layer on a new object, under parent's object when given (registering with it on waking).
    static Layer* MakeLayer(const std::string& name, Layer* parent = nullptr) {
        GameObject* object = GameObject::Create(name);
        // Parenting comes before AddComponent because the layer registers while it wakes, and it
        // needs its parent in place by then.
        if (parent) object->GetTransform()->SetParent(parent->GetTransform(), false);
        return object->AddComponent<Layer>();
    }

    // Children are placed towards negative z, so the sign is flipped to give positive depths. The
    // value is relative to the direct parent, not to the root.
    static float Depth(const Layer* layer) { return -layer->GetTransform()->LocalPosition().z; }

    // Outlives the engine: layers still notify while the scene is torn down.
    std::map<std::string, int> m_Notified;
};

TEST_F(DepthLayerTest, ThicknessAndDepthsOfAddedChildren) {
    Layer* parent = MakeLayer("Parent");
    EXPECT_EQ(parent->Thickness(), 0.125f) << "an empty layer is one slot";
    Layer* a = MakeLayer("A");
    Layer* b = MakeLayer("B");
    a->GetTransform()->SetPosition({3, 4, 0});
    parent->Add(a);
    parent->Add(b);

    // One slot for the parent and one for each child: 3 * 0.125 = 0.375.
    EXPECT_EQ(parent->Thickness(), 0.375f);
    EXPECT_EQ(Depth(a), 0.125f);
    EXPECT_EQ(Depth(b), 0.25f);
    EXPECT_EQ(a->Rank(), 1);
    EXPECT_EQ(b->Rank(), 2);
    EXPECT_EQ(a->Parent(), parent);
    EXPECT_EQ(b->Root(), parent);
    EXPECT_EQ(parent->GetChildren(), (std::vector<Layer*>{a, b}));
    EXPECT_EQ(a->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(a->GetTransform()->Position().x, 3) << "world x and y are kept";
    EXPECT_EQ(parent->IndexOf(b), 1);
}

TEST_F(DepthLayerTest, HierarchyRegistrationMatchesAdding) {
    // Grandparent G: P (with A and B), then Q; built by waking layers in hierarchy order.
    Layer* g = MakeLayer("G");
    Layer* p = MakeLayer("P", g);
    Layer* a = MakeLayer("A", p);
    Layer* b = MakeLayer("B", p);
    Layer* q = MakeLayer("Q", g);
    struct Row {
        Layer* layer;
        float depth, thickness;
        int rank;
    };
    // Depth is local while rank adds up from the root: A is 0.125 inside P, which is 0.125 inside
    // G, so A's rank is 0.25 / 0.125 = 2. Q starts after G's own slot and all of P, 0.125 + 0.375
    // = 0.5, giving rank 4. G's thickness includes B, which joined P after P had registered.
    const Row rows[] = {
        {g, 0, 0.625f, 0}, {p, 0.125f, 0.375f, 1}, {a, 0.125f, 0.125f, 2}, {b, 0.25f, 0.125f, 3}, {q, 0.5f, 0.125f, 4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.layer->Name());
        EXPECT_EQ(Depth(row.layer), row.depth);
        EXPECT_EQ(row.layer->Thickness(), row.thickness);
        EXPECT_EQ(row.layer->Rank(), row.rank);
    }
}

TEST_F(DepthLayerTest, InsertAtAnIndexShiftsSiblingsAndLaterSlabs) {
    Layer* g = MakeLayer("G");
    Layer* p = MakeLayer("P", g);
    Layer* a = MakeLayer("A", p);
    Layer* b = MakeLayer("B", p);
    Layer* q = MakeLayer("Q", g);
    for (Layer* layer : {g, p, a, b, q})
        layer->OnDepthDidChange().Add([this](Layer* changed) { ++m_Notified[changed->Name()]; });

    Layer* c = MakeLayer("C");
    p->Insert(0, c);
    EXPECT_EQ(p->GetChildren(), (std::vector<Layer*>{c, a, b}));
    EXPECT_EQ(c->GetTransform()->GetSiblingIndex(), 0) << "the transform follows the list";
    EXPECT_EQ(Depth(c), 0.125f);
    EXPECT_EQ(Depth(a), 0.25f);
    EXPECT_EQ(Depth(b), 0.375f);
    EXPECT_EQ(p->Thickness(), 0.5f);
    EXPECT_EQ(Depth(q), 0.625f) << "the grandparent's later child moves too";
    EXPECT_EQ(g->Thickness(), 0.75f);
    // A, B and Q each move once and report once. G and P grow thicker but stay at their own depth,
    // so they have no entry; C was created after the listeners were attached.
    EXPECT_EQ((std::map<std::string, int>{{"A", 1}, {"B", 1}, {"Q", 1}}), m_Notified);
    EXPECT_EQ(p->IndexOf(a), 1);
    EXPECT_EQ(p->IndexOf(b), 2);
}

TEST_F(DepthLayerTest, InsertIndexIsNormalised) {
    struct Case {
        int index;
        // A negative index n stands for position -n - 1, so -1 gives 0 and -2 gives 1. An index
        // past the end appends: 100 becomes 2 with two children present.
        int expected;
    } cases[] = {{-1, 0}, {-2, 1}, {1, 1}, {100, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Layer* parent = MakeLayer("Parent");
        MakeLayer("A", parent);
        MakeLayer("B", parent);
        Layer* added = MakeLayer("New");
        parent->Insert(c.index, added);
        EXPECT_EQ(parent->IndexOf(added), c.expected);
        EXPECT_EQ(added->GetTransform()->GetSiblingIndex(), c.expected);
        // Every sibling here is one slot thick, so position i lies at (i + 1) * 0.125. The
        // parent's thickness is four slots wherever the new layer goes.
        EXPECT_EQ(Depth(added), 0.125f * (c.expected + 1));
        EXPECT_EQ(parent->Thickness(), 0.5f);
    }
}

TEST_F(DepthLayerTest, InsertMovesALayerOutOfItsFormerParent) {
    Layer* first = MakeLayer("First");
    Layer* a = MakeLayer("A", first);
    Layer* b = MakeLayer("B", first);
    Layer* second = MakeLayer("Second");
    // Adding to a new parent also removes the layer from its old one, so no explicit Remove is
    // needed. First shrinks from three slots to two, and B moves up from 0.25 to 0.125.
    second->Add(a);
    EXPECT_FALSE(first->Contains(a));
    EXPECT_EQ(first->Thickness(), 0.25f);
    EXPECT_EQ(Depth(b), 0.125f) << "the former parent closes the gap";
    EXPECT_EQ(a->Parent(), second);

    second->Insert(0, second);
    second->Insert(0, nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 2u) << "self and null are refused";
    EXPECT_EQ(second->ChildCount(), 1);
}

TEST_F(DepthLayerTest, RemoveDetachesOnlyItsOwnChildren) {
    Layer* parent = MakeLayer("Parent");
    Layer* a = MakeLayer("A", parent);
    Layer* b = MakeLayer("B", parent);
    Layer* stranger = MakeLayer("Stranger");
    parent->Remove(stranger);
    // A and B are siblings, so asking B to remove A must leave their shared parent's list alone.
    b->Remove(a);
    EXPECT_EQ(parent->ChildCount(), 2) << "removing a non-child does nothing";

    // Taken before the removal, since detaching changes the local position to keep the world
    // position the same.
    const Vector3 world = a->GetTransform()->Position();
    parent->Remove(a);
    EXPECT_EQ(a->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(a->GetTransform()->Position(), world) << "a removed layer keeps its position";
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(Depth(b), 0.125f);
    EXPECT_EQ(parent->Thickness(), 0.25f);
}

TEST_F(DepthLayerTest, DisablingAndDestroyingUnregister) {
    Layer* parent = MakeLayer("Parent");
    Layer* a = MakeLayer("A", parent);
    Layer* b = MakeLayer("B", parent);
    Layer* c = MakeLayer("C", parent);
    // Disabling takes the layer out of the list but leaves its transform under the parent. On
    // enabling, its sibling index therefore still tells where it belongs, and it returns to the
    // front, not the end.
    a->SetEnabled(false);
    EXPECT_EQ(parent->GetChildren(), (std::vector<Layer*>{b, c}));
    EXPECT_EQ(Depth(b), 0.125f);
    EXPECT_EQ(Depth(c), 0.25f);
    a->SetEnabled(true);
    EXPECT_EQ(parent->GetChildren(), (std::vector<Layer*>{a, b, c})) << "back at its sibling place";
    EXPECT_EQ(Depth(c), 0.375f);
    // The immediate form is used because the checks follow without a Step.
    Engine::Object::DestroyImmediate(b->GetGameObject());
    EXPECT_EQ(parent->GetChildren(), (std::vector<Layer*>{a, c}));
    EXPECT_EQ(Depth(c), 0.25f);
    EXPECT_EQ(parent->Thickness(), 0.375f);
}

TEST_F(DepthLayerTest, OnlyTheDirectParentObjectMakesAParent) {
    Layer* top = MakeLayer("Top");
    GameObject* plain = GameObject::Create("Plain");
    // A plain object between two layers breaks the link: the lower layer becomes a root of its
    // own, with rank 0, and the upper one gains no child.
    plain->GetTransform()->SetParent(top->GetTransform());
    GameObject* object = GameObject::Create("Below plain");
    object->GetTransform()->SetParent(plain->GetTransform());
    Layer* below = object->AddComponent<Layer>();
    EXPECT_EQ(below->Parent(), nullptr);
    EXPECT_EQ(below->Root(), below);
    EXPECT_EQ(below->Rank(), 0);
    EXPECT_EQ(top->ChildCount(), 0);
}

TEST_F(DepthLayerTest, RankRoundsHalvesToEven) {
    Layer* root = MakeLayer("Root");
    // The root is moved away from z = 0 to show that rank is measured from the root and not from
    // the world origin.
    root->GetTransform()->SetPosition({0, 0, 2});
    Layer* layer = MakeLayer("Layer", root);
    struct Case {
        float steps;
        // Halves go to the nearest even number, so 1.5 and 2.5 both give 2, and -2.5 gives -2.
        // Positions are set directly on the transform, so rank has to be worked out from where the
        // layer stands now.
        int rank;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {3.4f, 3}, {-2.5f, -2}};
    for (const Case& c : cases) {
        layer->GetTransform()->SetLocalPosition({0, 0, -c.steps * Layer::Spacing});
        EXPECT_EQ(layer->Rank(), c.rank) << c.steps;
    }
}

TEST_F(DepthLayerTest, RegistrationFlagDefersChangesUntilTheTreeIsRefreshed) {
    Layer* root = MakeLayer("Root");
    Layer* a = MakeLayer("A", root);
    Layer::SetIsLayerRegistrationDisabled(true);
    Layer* b = MakeLayer("B", root);
    GameObject* plain = GameObject::Create("Plain");
    plain->GetTransform()->SetParent(root->GetTransform(), false);
    plain->GetTransform()->SetLocalPosition({1, 2, 5});
    Layer* c = MakeLayer("C", root);
    // With the flag set, disabling does not unregister A and enabling does not add it a second
    // time, so it stays in the list exactly once.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(root->GetChildren(), (std::vector<Layer*>{a})) << "nothing registered while the flag is set";
    EXPECT_EQ(Depth(b), 0.0f);
    EXPECT_EQ(root->Thickness(), 0.25f);

    Layer::SetIsLayerRegistrationDisabled(false);
    // The refresh rebuilds the list from the hierarchy, picking up B and C, which woke
    // unregistered. The plain object between them takes no slot: C comes right after B at 0.375,
    // and the plain object loses only its z.
    Layer::RefreshTree(root);
    EXPECT_EQ(root->GetChildren(), (std::vector<Layer*>{a, b, c}));
    EXPECT_EQ(Depth(a), 0.125f);
    EXPECT_EQ(Depth(b), 0.25f);
    EXPECT_EQ(Depth(c), 0.375f);
    EXPECT_EQ(root->Thickness(), 0.5f);
    EXPECT_EQ(plain->GetTransform()->LocalPosition(), Vector3(1, 2, 0)) << "plain objects are flattened";
}

TEST_F(DepthLayerTest, RefreshTreeEqualsInsertingInHierarchyOrder) {
    Layer::SetIsLayerRegistrationDisabled(true);
    Layer* g = MakeLayer("G");
    Layer* p = MakeLayer("P", g);
    Layer* a = MakeLayer("A", p);
    Layer* q = MakeLayer("Q", g);
    Layer* b = MakeLayer("B", q);
    Layer* c = MakeLayer("C", q);
    Layer::SetIsLayerRegistrationDisabled(false);
    Layer::RefreshTree(g);
    // Six layers make 6 * 0.125 = 0.75. Ranks follow a depth-first walk: P and A fill two slots,
    // so Q starts at 0.125 + 0.25 = 0.375, rank 3, with B and C after it.
    EXPECT_EQ(g->Thickness(), 0.75f);
    EXPECT_EQ((std::vector<int>{p->Rank(), a->Rank(), q->Rank(), b->Rank(), c->Rank()}),
              (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(DepthLayerTest, CopiesRegisterAfresh) {
    Layer* root = MakeLayer("Root");
    Layer* p = MakeLayer("P", root);
    MakeLayer("A", p);
    MakeLayer("B", p);
    GameObject* copy = Engine::Object::Instantiate(p->GetGameObject(), root->GetTransform());
    auto* clone = copy->GetComponent<Layer>();
    // The clone has its own two children and is three slots thick like P. It starts after P at
    // 0.125 + 0.375 = 0.5, and the root grows to 0.125 + 2 * 0.375 = 0.875. A child count of
    // exactly 2 shows that no entries were carried over from P's list.
    EXPECT_EQ(root->GetChildren(), (std::vector<Layer*>{p, clone}));
    EXPECT_EQ(clone->Thickness(), 0.375f);
    EXPECT_EQ(Depth(clone), 0.5f);
    EXPECT_EQ(root->Thickness(), 0.875f);
    EXPECT_EQ(clone->GetChildren().size(), 2u);
}

TEST_F(DepthLayerTest, TouchPriorityFollowsRank) {
    Layer* root = MakeLayer("Root");
    Layer* first = MakeLayer("First", root);
    GameObject* button = GameObject::Create("Button");
    button->GetTransform()->SetParent(root->GetTransform(), false);
    Layer* layer = button->AddComponent<Layer>();
    auto* area = button->AddComponent<PelkTouch::TouchArea>();
    // Added last, so the layer and the touch area it works with are already on the object. First
    // has rank 1 and the button rank 2, which becomes the priority.
    auto* ranked = button->AddComponent<PelkUtils::Depth::LayerRankedTouchPriority>();
    EXPECT_EQ(ranked->GetLayer(), layer);
    EXPECT_EQ(area->Priority(), 2) << "applied at once";

    root->Insert(0, MakeLayer("Front"));
    EXPECT_EQ(area->Priority(), 3);
    root->Remove(first);
    EXPECT_EQ(area->Priority(), 2);

    ranked->SetEnabled(false);
    // The layer's rank does rise to 3 here, but the priority stays at 2 until the component is
    // enabled again.
    root->Insert(0, MakeLayer("Another"));
    EXPECT_EQ(area->Priority(), 2) << "disabled: no longer listening";
    ranked->SetEnabled(true);
    EXPECT_EQ(area->Priority(), 3) << "enabled again: the rank applies at once";
    // A value set by hand lasts until the layer's depth next changes. Inserting a child only
    // thickens the button's layer, so 7 survives.
    area->SetPriority(7);
    layer->Insert(0, MakeLayer("Child")); // the button's own depth stays
    EXPECT_EQ(area->Priority(), 7) << "only a depth change of its layer applies the rank";

    auto* lonely = GameObject::Create("No area")->AddComponent<PelkUtils::Depth::LayerRankedTouchPriority>();
    EXPECT_EQ(lonely->TouchArea(), nullptr);
    EXPECT_NE(Engine::Type::Find("PelkUtils.Depth.LayerRankedTouchPriority"), nullptr);
    EXPECT_NE(Engine::Type::Find("PelkUtils.Depth.Layer"), nullptr);
}

} // namespace
