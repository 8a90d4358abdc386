/*
 * Checks how a mesh set keys the animators below it by object path, which of them it leaves shown,
 * and how play, stop, jump and activate switch between them. The fixture builds a small tree of
 * looping three-frame animators before each test and adds the set last. Tests then act through
 * string keys and read the outcome from the animators themselves. The last test clones the tree to
 * show that a copied set drives the cloned animators.
 */
#include "EngineTest.h"

#include "src/mesh/legacy/MeshAnimationAsset.h"
#include "src/mesh/legacy/MeshAnimator.h"
#include "src/mesh/legacy/MeshSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using PelkEngine::MeshAnimator;
using PelkEngine::MeshSet;
using PelkEngine::MeshSetElement;

namespace {

Engine::Asset<PelkEngine::MeshAnimationAsset> ThreeFrames() {
    auto animation = std::make_shared<PelkEngine::MeshAnimationAsset>();
    std::vector<Engine::Asset<PelkEngine::MeshAsset>> meshes;
    for (int i = 0; i < 3; ++i) {
        auto frame = std::make_shared<PelkEngine::MeshAsset>();
        // The frames share one triangle, so tests tell them apart by index and not by shape.
        frame->SetMesh(Engine::Mesh::Create({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}));
        meshes.push_back(frame);
    }
    animation->SetMeshes(std::move(meshes));
    animation->SetDuration(0.3f);
    return animation;
}

// Set -> A (animator) -> B (animator), and Set -> C (an inactive object with an animator).
class MeshSetTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        m_Root = Engine::GameObject::Create("Set");
        m_A = AddAnimator("A", m_Root);
        m_B = AddAnimator("B", m_A->GetGameObject());
        m_C = AddAnimator("C", m_Root);
        // C goes inactive before the set exists, which lets the tests check that inactive objects
        // still get a key.
        m_C->GetGameObject()->SetActive(false);
        // Added last, so the tree is complete whenever the set looks for its animators.
        m_Set = m_Root->AddComponent<MeshSet>();
    }

    MeshAnimator* AddAnimator(const std::string& name, Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->GetTransform()->SetParent(parent->GetTransform());
        auto* animator = object->AddComponent<MeshAnimator>();
        animator->SetAnimation(ThreeFrames());
        animator->SetLoop(-1);
        return animator;
    }

    // Reads the renderer's switch, not the object's active state. B can therefore count as shown
    // while its parent A is hidden.
    static bool Shown(MeshAnimator* animator) { return animator->MeshRenderer()->Enabled(); }

protected:
    Engine::GameObject* m_Root = nullptr;
    MeshAnimator* m_A = nullptr;
    MeshAnimator* m_B = nullptr;
    MeshAnimator* m_C = nullptr;
    MeshSet* m_Set = nullptr;
};

TEST_F(MeshSetTest, KeysArePathsBelowTheSetAndOnlyTheFirstActiveElementStaysShown) {
    std::vector<std::string> keys;
    m_Set->Each([&](const MeshSetElement& element) { keys.push_back(element.Key()); });
    // Parents come before their children, and the inactive C is listed too.
    EXPECT_THAT(keys, ::testing::ElementsAre("A", "A/B", "C"));
    EXPECT_EQ(m_Set->GetKey(m_B), "A/B");
    // The set's own object has the empty path, yet Find("") below returns null: the set is not one
    // of its own elements.
    EXPECT_EQ(m_Set->GetKey(m_Set), "");
    EXPECT_EQ(m_Set->FindAnimator("A/B"), m_B);
    EXPECT_EQ(m_Set->Find("A/B")->Renderer(), m_B->MeshRenderer());
    EXPECT_EQ(m_Set->Find(""), nullptr);
    // A key is the whole path, so the bare name of a nested object finds nothing.
    EXPECT_EQ(m_Set->Find("B"), nullptr);
    EXPECT_EQ(m_Set->FindAnimator("nowhere"), nullptr);

    EXPECT_TRUE(Shown(m_A));
    EXPECT_FALSE(Shown(m_B));
    EXPECT_FALSE(Shown(m_C));
    // A is shown at first without being the active element; that is set by playing a key.
    EXPECT_EQ(m_Set->ActiveElement(), nullptr);
}

TEST_F(MeshSetTest, PlayingAKeyShowsAndPlaysItAndStopsAndHidesTheOthers) {
    // Started directly on the animator, so the set has to stop something it did not start itself.
    m_A->Play();
    m_Set->Play("A/B");
    EXPECT_TRUE(Shown(m_B));
    EXPECT_TRUE(m_B->IsPlaying());
    EXPECT_FALSE(Shown(m_A));
    EXPECT_FALSE(m_A->IsPlaying());
    // Hiding A must leave its object active: B is a child of A and would become inactive with it.
    EXPECT_TRUE(m_A->GetGameObject()->ActiveSelf());
    ASSERT_NE(m_Set->ActiveElement(), nullptr);
    EXPECT_EQ(m_Set->ActiveElement()->Key(), "A/B");

    // Stop keeps the element shown; a jump goes to the frame.
    m_Set->Stop("A/B");
    EXPECT_FALSE(m_B->IsPlaying());
    EXPECT_TRUE(Shown(m_B));
    m_Set->Play("A", 1);
    EXPECT_EQ(m_A->CurrentFrame(), 1);
    EXPECT_TRUE(m_A->IsPlaying());
    m_Set->Jump("A/B", 1);
    EXPECT_EQ(m_B->CurrentFrame(), 1);
    EXPECT_FALSE(m_A->IsPlaying());

    // An unknown key hides and stops everything and keeps the previous active element.
    m_Set->Play("A");
    m_Set->Play("nowhere");
    EXPECT_FALSE(Shown(m_A));
    EXPECT_FALSE(Shown(m_B));
    EXPECT_FALSE(m_A->IsPlaying());
    EXPECT_EQ(m_Set->ActiveElement()->Key(), "A");
}

TEST_F(MeshSetTest, CustomBlocksRunOnlyForElementsWhoseAnimatorLives) {
    // Removes the animator but leaves object C in place, so neither block may run for "C" below.
    // The off block runs before the on block.
    Engine::Object::DestroyImmediate(m_C);
    std::vector<std::string> calls;
    m_Set->Activate(
        "A", [&](const MeshSetElement& element) { calls.push_back("on " + element.Key()); },
        [&](const MeshSetElement& element) { calls.push_back("off " + element.Key()); });
    EXPECT_THAT(calls, ::testing::ElementsAre("off A/B", "on A"));
}

} // namespace

namespace {

TEST_F(MeshSetTest, ACopyOfTheSetWorksOnItsOwnAnimators) {
    m_Set->Play("A");
    Engine::GameObject* copy = Engine::Object::Instantiate(m_Root);
    auto* set = copy->GetComponent<MeshSet>();
    ASSERT_NE(set, nullptr);
    // The original has A active at this point; the copy does not take that over.
    EXPECT_EQ(set->ActiveElement(), nullptr);
    MeshAnimator* b = set->FindAnimator("A/B");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, m_B);
    EXPECT_EQ(b->GetGameObject()->GetTransform()->Parent()->Parent(), copy->GetTransform());
    set->Play("A/B");
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_FALSE(m_B->IsPlaying());
    EXPECT_EQ(m_Set->ActiveElement()->Key(), "A");
}

} // namespace
